#include "engine/platform/web_request.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/host/headless_host.h"

#include "support/loopback_server.h"

namespace {

using engine::WebRequest;

WebRequest& Finish(WebRequest&& request) {
    while (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request;
}

TEST(WebRequest, PollingASilentServerReturnsUntilItAnswers) {
    LoopbackServer server("hello");
    server.Hold(true);
    WebRequest request(server.Address());
    for (int frame = 0; frame < 50; ++frame) ASSERT_FALSE(request.IsDone());
    server.Hold(false);
    EXPECT_EQ(Finish(std::move(request)).Text(), "hello");
    EXPECT_FALSE(request.Failed());
    EXPECT_EQ(request.Progress(), 1);
}

TEST(WebRequest, FailsWithoutText) {
    LoopbackServer broken("2024-05-17", 500);
    LoopbackServer silent;
    silent.Hold(true);
    for (const std::string& address :
         {broken.Address(), silent.Address(), LoopbackServer::RefusingAddress(), std::string("ftp://127.0.0.1/file"),
          std::string("/no/such/file"), std::string("/")}) {
        WebRequest request(address, 0.2f);
        EXPECT_TRUE(Finish(std::move(request)).Failed()) << address;
        EXPECT_EQ(request.Text(), "") << address;
    }
}

TEST(WebRequest, ReadsFiles) {
    const engine::TemporaryFolder folder;
    const std::string path = std::filesystem::path(folder.Path()) / "Intro 1.json";
    std::ofstream(path) << "{}";
    EXPECT_EQ(Finish(WebRequest(path)).Text(), "{}");
    EXPECT_EQ(Finish(WebRequest("file://" + path)).Text(), "{}");
}

}  // namespace
