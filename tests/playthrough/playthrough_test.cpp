#include <gmock/gmock.h>

#include "core/m.h"
#include "core/main_manager.h"
#include "profile/player_profile.h"
#include "support/game/player/newcomer.h"
#include "tutorials/tutorials_sheet.h"

namespace {

class Playthrough : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, Playthrough, kBothEditions, testing::PrintToStringParamName());

TEST_P(Playthrough, ANewcomerReachesTheCreditsWithRestartsInBetween) {
    Game game({.edition = GetParam(), .showSplash = true, .askConsent = true});
    for (const char* level : {"1_2", "2_1", "2_5", "3_4"}) {
        Newcomer(game).PlayUntil([&] { return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == level; });
        EXPECT_THAT(game.TakeProblems(), testing::IsEmpty()) << "before " << level;
        game.Restart();
    }
    Newcomer(game).PlayUntil([] { return M::MM()->GetContentType() == ContentType::CutsceneCredits; });
    game.RunUntilContent(ContentType::MainMenu);

    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
    EXPECT_THAT(game.DiagnosticLog(), testing::Contains(testing::HasSubstr("Credits Finished")));
    EXPECT_TRUE(M::PP()->GetLevelData("3_8")->completed);

    // The seen list holds the steps of the tutorials table and the sequences of the menus alike.
    const auto& steps = M::MM()->TutorialsSheet()->rows;
    const std::vector<std::string> seen = M::PP()->GetSeenUITutorials();
    const auto isStep = [&](const std::string& id) { return steps.contains(id); };
    // Every step but the snail's, which this newcomer finds before it is pointed out, and in the premium edition,
    // which has no boosters, the booster slot's.
    const int stepsMet = GetParam() == Edition::FreeToPlay ? 31 : 30;
    EXPECT_GE(std::ranges::count_if(seen, isStep), stepsMet) << engine::Join(seen, " ");
    EXPECT_GE(std::ranges::count_if(seen, std::not_fn(isStep)), 5) << engine::Join(seen, " ");
}

}  // namespace
