#include "engine/platform/platform.h"

#include <gmock/gmock.h>

#include "engine/platform/device_clock.h"

#include "support/runtime_test.h"

namespace {

namespace Platform = engine::Platform;
using testing::ElementsAre;
using PlatformTest = RuntimeTest;

TEST_F(PlatformTest, TheShippedSettingsNeedNoNetwork) {
    EXPECT_EQ(Platform::TimeServiceAddress(), "");
    EXPECT_TRUE(Platform::IsNetworkReachable());
}

TEST_F(PlatformTest, FollowsItsSettingsFile) {
    engine::Files::Override("platform.json", R"({"timeService": "https://time.example", "reachability": "never"})");
    EXPECT_EQ(Platform::TimeServiceAddress(), "https://time.example");
    EXPECT_FALSE(Platform::IsNetworkReachable());
}

TEST_F(PlatformTest, ABadSettingIsReportedWithItsPlace) {
    engine::Files::Override("platform.json", "{\n\"reachability\": \"sometimes\"}");
    EXPECT_TRUE(Platform::IsNetworkReachable());
    EXPECT_THAT(engine::Faults::Take(), ElementsAre(testing::HasSubstr("platform.json:2")));
}

TEST_F(PlatformTest, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    Platform::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"file:///bin/sh", "--help", "/etc/passwd", ""}) EXPECT_FALSE(Platform::OpenUrl(url)) << url;
    EXPECT_TRUE(Platform::OpenUrl("https://example.org/?a=1&b=$(id)"));
    EXPECT_THAT(opened, ElementsAre("https://example.org/?a=1&b=$(id)"));
}

TEST_F(PlatformTest, KnowsTheLanguageOfALocale) {
    const std::pair<const char*, const char*> cases[] = {{"pt_BR.UTF-8", "pt"}, {"de:en", "de"},
                                                         {"C.UTF-8", "en"},     {"", "en"},
                                                         {"zh_CN", "zh-Hans"},  {"zh_TW.UTF-8", "zh-Hant"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(Platform::LanguageOfLocale(locale), language) << locale;
}

TEST_F(PlatformTest, ASetClockRunsOnThroughAPause) {
    engine::DeviceClock::Set({2030, 12, 31, 23, 59, 59});
    engine::Time::SetScale(0);
    RunSeconds(2.5f);
    EXPECT_EQ(engine::DeviceClock::Now().ToString(), "01/01/2031 00:00:01");
}

}  // namespace
