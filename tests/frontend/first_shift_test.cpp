#include <gmock/gmock.h>

#include "frontend/briefing/briefing_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "ui/ui_manager.h"

namespace {

class FirstShift : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, FirstShift, kBothEditions, testing::PrintToStringParamName());

// The opening can be left for the title; the next Play then leads to the map, where nothing is open yet.
TEST_P(FirstShift, ANewcomerWhoLeavesTheOpeningFindsItAtTheDiningCar) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    if (GetParam() == Edition::Premium) game.Tap("NewProfilePopup/Body/Window/Page/Accept");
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
    ASSERT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), "9_1");
    game.Screenshot("first_shift_briefing_" + std::string(engine::EnumName(GetParam())));
    game.Tap("Start");
    game.RunUntilContent(ContentType::GamePlay, 20);
    EXPECT_EQ(M::LM()->LevelID(), "9_1");
    EXPECT_TRUE(M::PP()->IsLevelUnlocked("9_1"));
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace
