#include <gmock/gmock.h>

#include "engine/widgets/rect_transform.h"

#include "frontend/briefing/briefing_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "support/game/bare_levels.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "ui/ui_manager.h"

namespace {

/// A newcomer who has left the opening for the title and gone on to the map, where nothing is open yet, and then
/// tapped the dining car.
void LeaveTheOpeningAndTapTheDiningCar(Game& game, Edition edition) {
    game.RunUntilContent(ContentType::MainMenu);
    if (edition == Edition::Premium) game.Tap("NewProfilePopup/Body/Window/Page/Accept");
    game.RunSeconds(1);
    game.Tap("Play");
    game.RunUntilContent(ContentType::CutsceneIntro);
    game.PressKey(engine::Key::Escape);
    game.RunUntilContent(ContentType::MainMenu);
    game.Tap("Play");
    game.RunUntilContent(ContentType::MapMenu);
    ASSERT_FALSE(M::PP()->IsLevelUnlocked("9_1"));
    EXPECT_TRUE(Game::Find("DiningCarMarker")->Find("Tap")->IsActive()) << "the way on is shown";
    game.Tap("DiningCarMarker/Sign");
    game.RunSeconds(1.5f);
}

/// Whether the middle of the briefing's goal lies in its tray of goals.
bool InTray(const std::string& goal) {
    const Handle<engine::Object> goals = Game::Find("BriefingPopup/Body/Window/Page/Goals");
    const engine::Rect tray = engine::RectTransform::Of(goals->Children().front())->ScreenBounds();
    return tray.Contains(Game::ScreenPointOf(goals->FindDescendant(goal)));
}

class FirstShift : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, FirstShift, kBothEditions, testing::PrintToStringParamName());

TEST_P(FirstShift, ANewcomerWhoLeavesTheOpeningFindsItAtTheDiningCar) {
    Game game({.edition = GetParam()});
    LeaveTheOpeningAndTapTheDiningCar(game, GetParam());
    ASSERT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), "9_1");
    game.Screenshot("first_shift_briefing_" + std::string(engine::EnumName(GetParam())));

    game.Tap("Start");
    game.RunUntilContent(ContentType::GamePlay, 20);
    EXPECT_EQ(M::LM()->LevelID(), "9_1");
    EXPECT_TRUE(M::PP()->IsLevelUnlocked("9_1"));

    // Won from the map, the first shift leads on as it does from the opening: the free-to-play edition goes straight
    // into the next shift, which has no map step yet, and the premium edition back to the map with that shift open.
    LevelPlayer player(game);
    ASSERT_TRUE(player.PlayToResult().won);
    player.LeaveSummary();
    EXPECT_TRUE(M::PP()->IsLevelUnlocked("1_1"));
    if (GetParam() == Edition::FreeToPlay) {
        EXPECT_EQ(M::MM()->GetContentType(), ContentType::GamePlay);
        EXPECT_EQ(M::LM()->LevelID(), "1_1");
    } else {
        EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    }
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// The free-to-play briefing puts the goals of the star played for in one tray under the stars. The first shift has a
// single star, which stands in the middle; the next shift's first star stands at the left of three again.
TEST(FirstShiftGoals, StandInTheTrayUnderALoneStarAndUnderTheNextBriefingsFirstOfThree) {
    // Without lessons, which would hold the map between the two briefings.
    Game game({.edition = Edition::FreeToPlay, .beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    LeaveTheOpeningAndTapTheDiningCar(game, Edition::FreeToPlay);
    ASSERT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), "9_1");
    EXPECT_TRUE(InTray("Points")) << "the score is the goal of a star without a critter or an objective";

    game.PressKey(engine::Key::Escape);
    PlayerProfile& profile = *M::PP();
    LevelRecord& first = *profile.GetLevelData("9_1");
    first.completed = true;
    first.stars[0] = 0;
    profile.GetLevelData("1_1")->unlocked = profile.GetLevelData("1_1")->unlockAnimationPlayed = true;
    profile.SetCurrentLevel("1_1");
    profile.SetCurrentEpisode("episode_1");
    game.GoTo(ContentType::MapMenu);
    game.Tap("CafeMarker/Sign");
    game.RunSeconds(1.5f);
    game.Tap("1_1");
    game.RunSeconds(1.5f);
    ASSERT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), "1_1");
    game.Screenshot("first_shift_next_briefing");
    EXPECT_TRUE(InTray("Objective"));
}

}  // namespace
