/*
 * Spoils each fuzz target's sample texts with a few random edits and feeds them back, expecting no
 * exception. One generator with a fixed seed serves all targets in turn, so adding a target shifts
 * the inputs of those after it.
 */
#include <random>

#include "support/game/fuzz_targets.h"
#include "support/game/game.h"

namespace {

std::string Mangled(std::string text, std::mt19937& dice) {
    constexpr const char* kPieces[] = {"\"", ",", "(", ")",  "[",    "{",           "}",    "=",
                                       "@",  "<", "#", "-1", "1e99", "99999999999", "null", "\xFF"};
    for (unsigned edits = 1 + dice() % 4; edits > 0; --edits) {
        const size_t at = dice() % (text.size() + 1);
        // An edit takes out up to three characters, or none at the very end of the text, and puts
        // in a listed piece two times in three, otherwise up to nine characters copied from the
        // text itself.
        text.replace(at, dice() % 4,
                     dice() % 3 ? kPieces[dice() % std::size(kPieces)] : text.substr(dice() % (text.size() + 1), 9));
    }
    return text;
}

// The short form of the fuzzing that tools/soak does.
TEST(MangledInput, IsSurvivedByEveryReader) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    std::mt19937 dice(1);
    for (const FuzzTarget& target : FuzzTarget::All()) {
        const std::vector<std::string> seeds = target.seeds();
        for (int round = 0; round < 200; ++round) {
            const std::string input = Mangled(seeds.at(round % seeds.size()), dice);
            EXPECT_NO_THROW(target.Feed(input)) << target.name << ": " << input;
        }
    }
}

}  // namespace
