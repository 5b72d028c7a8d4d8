/*
 * Checks how the view is fitted to the shape of the window and how the camera manager moves,
 * limits and resizes it. The ViewFitting tests call FitView directly with a configuration and an
 * aspect, without a game. The Cameras tests run on the main menu, where moves take game time, a
 * location can override the configuration and the window itself is kept within a range of shapes.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"

#include "support/game/main_menu_test.h"
#include "ui/camera/camera_config.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/view_fitting.h"

namespace {

constexpr Vec2 kReferenceSize{2048, 1152};

FittedView FitGameplay(const CameraConfig& config, float aspect) {
    return FitView(config, AspectRange::Gameplay(config), aspect, kReferenceSize);
}

}  // namespace

TEST(ViewFitting, BlendsBetweenTheReferenceShapes) {
    struct Case {
        float aspect, size;
        Vec2 centre, extraHud;
    };
    // The step at 16 / 10.1 is deliberate: that very aspect still belongs to the wider shape, and
    // the next smaller float gets size 6.1 instead of 6.6. Below 4:3 the size grows to keep the
    // width, 7.1 * (4/3) / 1.25 = 7.573, and the HUD gains height.
    const Case cases[] = {
        {2.4f, 5.1f, {-0.77f, 0.41f}, {90, 0}},      {2, 5.277f, {-0.771f, 0.568f}, {0, 0}},
        {16 / 10.1f, 6.6f, {-0.78f, 1.75f}, {0, 0}}, {std::nextafter(16 / 10.1f, 0.f), 6.1f, {0, 0.19f}, {0, 0}},
        {4 / 3.f, 7.1f, {0, 0.5f}, {0, 0}},          {1.25f, 7.573f, {0, 0.5f - 103 / 200.f}, {0, 103}},
    };
    CameraConfig config;
    // The fraction is there to show that the HUD gets whole units: 90.7 becomes 90.
    config.maxGameplayAspect.additionalHudWidth = 90.7f;
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.aspect);
        const FittedView view = FitGameplay(config, expected.aspect);
        EXPECT_NEAR(view.size, expected.size, 0.001f);
        EXPECT_NEAR(glm::distance(view.position, expected.centre), 0, 0.001f);
        EXPECT_EQ(view.extraHud, expected.extraHud);
    }
}

TEST(ViewFitting, ShiftingGivesTheSpareWidthToTheHud) {
    CameraConfig config;
    config.useShiftingHorizontallyCameraAndHUD = true;
    const FittedView view = FitGameplay(config, 2.2f);
    EXPECT_EQ(view.extraHud, Vec2(167, 0));
    // The centre moves left by 167 / 200 = 0.835, from -0.77 to -1.605.
    EXPECT_NEAR(view.position.x, -0.77f - 167 / 200.f, 0.001f);
}

class Cameras : public MainMenuTest {
protected:
    // Arrivals are appended to one string, so it shows their order and any callback that runs
    // twice.
    Action Note(const std::string& name) {
        return {&game, [this, name] { arrivals += name; }};
    }

    CameraManager& cameras = *M::CM();
    engine::Camera& camera = *cameras.gameplayCamera;
    std::string arrivals;
};

TEST_F(Cameras, ALaterMoveTakesOverAndRunsEveryCallbackAtItsEnd) {
    // A move of no duration arrives, and calls back, before RawMoveCamera returns.
    cameras.RawMoveCamera({0, 0}, 4, 0, Note("a"));
    EXPECT_EQ(arrivals, "a");
    cameras.RawMoveCamera({-9, 0}, 4, 0.1f, Note("b"));
    // Replaces the move to -9 before it has run a frame. Its callback "b" is not lost but waits
    // for the end of this move and runs ahead of "c".
    cameras.RawMoveCamera({4, 2}, 2, 2, Note("c"));
    game.RunSeconds(1);
    M::MM()->TimeScaleGameplayPause(true);
    // The pause holds the move at half its 2 s, so the size stays midway between 4 and 2, at 3.
    game.RunSeconds(3);
    EXPECT_EQ(arrivals, "a");
    EXPECT_NEAR(camera.orthographicSize, 3, 0.05f);
    EXPECT_EQ(cameras.onTopCamera->orthographicSize, camera.orthographicSize);

    M::MM()->TimeScaleGameplayPause(false);
    game.RunSeconds(1.1f);
    EXPECT_EQ(arrivals, "abc");
    EXPECT_EQ(Vec2(camera.Position()), Vec2(4, 2));
    EXPECT_FALSE(cameras.isMoving());
}

TEST_F(Cameras, ALocationsConfigurationHoldsWhileItIsActive) {
    const auto global = cameras.CameraConfig();
    LoadObjects(R"({"name": "Room", "components": {"LocationCameraConfig": {"useUpperLimit": true, "upperLimit": 3,
                    "minMenuAspect": {"cameraSize": 99}}}})");
    // The location's 99 is not taken over: this field still comes from the global configuration.
    EXPECT_EQ(cameras.CameraConfig()->minMenuAspect.cameraSize, global->minMenuAspect.cameraSize);
    cameras.RawMoveCamera({1, 5}, 2, 0);
    // The limit applies to the upper edge of the view, not its centre: 3 less the size 2 leaves y
    // at 1, though 5 was asked for.
    EXPECT_EQ(Vec2(camera.Position()), Vec2(1, 1));

    Placed("Room")->SetActive(false);
    EXPECT_EQ(cameras.CameraConfig(), global);
}

TEST_F(Cameras, WindowsFromFourToThreeToUltraWideAreLeftAloneAndOthersAreResized) {
    // 800x800 is too narrow and loses height down to 4:3; 3000x500 is too wide and loses width
    // down to 2.4.
    const std::pair<Vec2, Vec2> cases[] = {
        {{1024, 768}, {1024, 768}}, {{2560, 1080}, {2560, 1080}}, {{800, 800}, {800, 600}}, {{3000, 500}, {1200, 500}}};
    for (const auto& [asked, kept] : cases) {
        engine::Screen::SetResolution(static_cast<int>(asked.x), static_cast<int>(asked.y), false);
        game.RunFrames(3);
        EXPECT_EQ(engine::Screen::Size(), kept);
        EXPECT_EQ(cameras.CurrentAspect(), kept.x / kept.y);
    }
}
