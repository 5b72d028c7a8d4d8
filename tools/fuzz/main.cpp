// libFuzzer's way into the game's readers. CLOUDBERRY_FUZZ names the target, and the last argument is the corpus
// folder, which gets the target's seeds.

#include <cstdlib>
#include <fstream>

#include "support/game/fuzz_targets.h"
#include "support/game/game.h"

namespace {

Game* game = nullptr;
const FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const char* name = std::getenv("CLOUDBERRY_FUZZ");
    for (const FuzzTarget& each : FuzzTarget::All()) {
        if (name && std::string_view(name) == each.name) target = &each;
    }
    if (!target) {
        engine::Log::Error("set CLOUDBERRY_FUZZ to save, table, timeline, scene or text");
        std::exit(EXIT_FAILURE);
    }
    game = new Game({.edition = Edition::FreeToPlay});
    game->RunUntilContent(ContentType::MainMenu);

    const std::filesystem::path corpus = (*arguments)[*count - 1];
    int number = 0;
    if (std::filesystem::is_directory(corpus)) {
        for (const std::string& seed : target->seeds()) std::ofstream(corpus / fmt::format("seed{}", ++number)) << seed;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    target->Feed(std::string(data, data + size));
    return 0;
}
