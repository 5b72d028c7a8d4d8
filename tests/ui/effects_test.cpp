/*
 * Checks the moving decorations of the interface: pictures flying over the canvas, pulses, and the
 * components that set an animator's speed or fire its triggers. Each test starts an effect, lets
 * the game run and reads positions, scales or animator states along the way. Flights report their
 * landing through Note, whose names gather in `calls`. Positions are given in the canvas's own
 * coordinates, with the origin at its centre, and turned into world points by At.
 */
#include "engine/animation/animator.h"
#include "engine/widgets/image.h"

#include "interface_test.h"
#include "ui/effects/flying_canvas.h"
#include "ui/effects/vfx_manager.h"

using testing::ElementsAre;

namespace {

class Effects : public InterfaceTest {
protected:
    /// The world position of a point of the flying canvas.
    Vec3 At(float x, float y) const { return canvas->GetObject()->TransformPoint({x, y, 0}); }

    // These can be set up here because the constructor of InterfaceTest has already brought the
    // game to its main menu.
    const Handle<FlyingCanvas> canvas = M::UI()->flyingCanvasOnTop;
    const Asset<engine::Sprite> coin = engine::Resources::Load<engine::Sprite>("ui/coin");
};

}  // namespace

TEST_F(Effects, FlightsArcToTheirTargetInRealTimeAndCallBackOnce) {
    // Stops scaled time, so a flight that depended on it would never land.
    engine::Time::SetScale(0);
    // A negative duration selects the one belonging to the type, 0.5 s for an item and 1 s for a
    // coin; 0.3 is used as given.
    const std::tuple<FlyingObjectType, float, float> cases[] = {
        {FlyingObjectType::Item, -1, 0.5f}, {FlyingObjectType::Coin, -1, 1}, {FlyingObjectType::Coin, 0.3f, 0.3f}};
    for (const auto& [type, given, expected] : cases) {
        calls.clear();
        const auto flier = canvas->FlyItem(nullptr, type, At(-300, -100), At(300, 0), coin, Note("landed"),
                                           FadeType::FadeOut, true, false, true, given, FlyingAnimationType::PURCHASE);
        float highest = -1000;
        const float seconds = game.RunUntil([&] {
            highest = std::max(highest, flier->GetObject()->LocalPosition().y);
            return !calls.empty();
        });
        EXPECT_NEAR(seconds, expected, 0.04f);
        // The arc rises 100 above the higher of its two ends, which is the target at y = 0.
        EXPECT_NEAR(highest, 100, 10);
        EXPECT_NEAR(flier->GetObject()->LocalPosition().x, 300, 0.5f);
        // Gives the flier time to be destroyed after landing, and a second callback time to show
        // up.
        game.RunFrames(2);
        EXPECT_FALSE(flier);
        EXPECT_THAT(calls, ElementsAre("landed"));
    }
}

TEST_F(Effects, AnArcIsFlattenedAtTheCanvasEdge) {
    const auto upwards =
        canvas->FlyItem(nullptr, FlyingObjectType::Coin, At(0, 0), At(100, 280), coin, {}, FadeType::None, true);
    // The third point of the path carries the bend. It is held a full picture height below the top
    // edge at 360, whereas the sideways flight below stops half a picture width short of the edge
    // at 640.
    EXPECT_FLOAT_EQ(upwards->ComputePath()[2].y, 360 - coin->PixelSize().y);
    const auto sideways =
        canvas->FlyItem(nullptr, FlyingObjectType::Item, At(0, 0), At(600, 0), coin, {}, FadeType::None, false, true);
    EXPECT_FLOAT_EQ(sideways->ComputePath()[2].x, 640 - coin->PixelSize().x / 2);
}

TEST_F(Effects, AStarWaitsForItsEntrance) {
    const auto star =
        canvas->FlyItem(canvas->starPrefab, FlyingObjectType::Star, At(0, 0), At(200, 200), nullptr, Note("landed"));
    // The star is already visible but has not left its start after 0.4 s.
    game.RunSeconds(0.4f);
    EXPECT_NEAR(star->GetObject()->LocalPosition().x, 0, 0.5f);
    EXPECT_TRUE(star->GetObject()->FindDescendant("Picture")->GetComponent<engine::Image>()->IsEnabled());
    game.RunUntil([&] { return !calls.empty(); }, 2);
}

TEST_F(Effects, PulsesRestartInsteadOfAddingUp) {
    const auto station = engine::Object::Create("Station");
    M::VFX()->DoPulse(station);
    game.RunSeconds(0.1f);
    EXPECT_NE(station->LocalScale(), Vec2(1));
    // The second pulse begins while the first has the object off its normal size. The scale goes
    // back to 1 at once, since starting from the current scale would leave the object permanently
    // changed.
    M::VFX()->DoPulse(station);
    EXPECT_EQ(station->LocalScale(), Vec2(1));
    game.RunSeconds(1.2f);
    EXPECT_EQ(station->LocalScale(), Vec2(1));
}

TEST_F(Effects, AFaderTakesItsOnlyUsableDuration) {
    // Speed is 1 divided by the duration: 2 s gives 0.5. A minimum of 8 above the maximum of 4
    // yields to the maximum, so 1 / 4 = 0.25, and with neither field the speed stays 1.
    const std::pair<std::string, float> cases[] = {
        {R"("minTime": 2)", 0.5f}, {R"("minTime": 8, "maxTime": 4)", 0.25f}, {"", 1}};
    for (const auto& [fields, speed] : cases) {
        const auto object =
            Add(R"({"components": {"Animator": {"controller": "ui/spin"}, "Fader": {)" + fields + "}}}");
        EXPECT_EQ(object->GetComponent<engine::Animator>()->Speed(), speed) << fields;
    }
}

TEST_F(Effects, ASequencerFiresItsTriggersOneDelayApart) {
    const auto animator = Add(R"({"template": "ui/badge", "components": {"AnimatorSequencer": {"delay": 0.5,
        "animatorTriggers": [{"animator": ".", "trigger": "notify"}, {"animator": ".", "trigger": "stop"}]}}})")
                              ->GetComponent<engine::Animator>();
    for (const char* state : {"Hop", "Still"}) {
        // Each wait is measured from the end of the one before, so both come to one delay. The
        // tolerance also covers the two frames that Add runs before the first measurement.
        EXPECT_NEAR(game.RunUntil([&] { return animator->CurrentState().name == state; }, 2), 0.5f, 0.06f);
    }
}
