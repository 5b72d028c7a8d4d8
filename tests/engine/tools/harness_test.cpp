/*
 * Puts the test harness itself to the test: which objects it agrees to tap, and what outlives a
 * restart of the game. The first test loads an overridden scene, taps in it and reads the reason
 * given for each object out of reach. The second sends a stored value and a reported fault through
 * a restart.
 */
#include "support/harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/platform/key_value_store.h"
#include "engine/widgets/button.h"

namespace {

using namespace engine;
using testing::HasSubstr;

constexpr const char* kScene = R"({"objects": [
    {"name": "Camera", "components": {"Camera": {"hiddenLayers": ["StoryPopup"]}, "EventSystem": {}, "StandardInputModule": {}}},
    {"name": "Urn", "position": [3, 1]},
    {"name": "Unseen", "layer": "StoryPopup"},
    {"name": "Far", "position": [30, 0]},
    {"name": "Canvas", "rect": {}, "components": {"Canvas": {"renderMode": "ScreenSpaceOverlay"}}, "children": [
        {"name": "Ok", "rect": {"size": [100, 60]}, "components": {"Image": {}, "Button": {}}},
        {"name": "Dim", "active": false, "rect": {"anchor": "stretch"}, "components": {"Image": {}}}]}]})";

TEST(Harness, TapsOnlyWhatAPlayerCouldReach) {
    Harness game;
    Files::Override("scenes/test.json", kScene);
    Scenes::Load("test");
    game.RunFrames();
    int clicks = 0;
    game.Find<Button>("Ok")->onClick.Subscribe(&game, [&] { ++clicks; });

    game.Tap("Ok");
    EXPECT_EQ(clicks, 1);
    // Urn at (3, 1) lands 300 right of and 100 above the middle (640, 360): a unit is 100 pixels
    // here, so Far at x 30 is well off the screen.
    EXPECT_LT(glm::distance(game.ScreenPointOf(game.Find("Urn")), Vec2(940, 460)), 0.01f);
    EXPECT_EQ(game.WhyUntappable(game.Find("Urn")), "");
    EXPECT_THAT(game.WhyUntappable(game.Find("Far")), HasSubstr("off the screen"));
    EXPECT_EQ(game.WhyUntappable(game.Find("Unseen")), "no camera shows it");
    EXPECT_THROW(game.Tap("Unseen"), std::runtime_error);

    game.Find("Canvas")->Find("Dim")->SetActive(true);
    EXPECT_THAT(game.WhyUntappable(game.Find("Urn")), HasSubstr("covered by Canvas/Dim"));
    EXPECT_THROW(game.Tap("Ok"), std::runtime_error);
    // The refused tap left clicks at 1, so this wait runs out and throws.
    EXPECT_THROW(game.RunUntil([&] { return clicks == 2; }, 1), std::runtime_error);
}

TEST(Harness, ARestartKeepsTheStoreAndAFaultFailsTheTest) {
    Harness game;
    Store().SetInt("kept", 7);
    Store().Save();
    Faults::Report("the kettle leaks");
    // The fault is held until the restart, which turns it into the failure that the macro expects.
    EXPECT_NONFATAL_FAILURE(game.KillAndRestart(), "the kettle leaks");
    EXPECT_EQ(Store().GetInt("kept"), 7);
}

}  // namespace
