/*
 * Checks easing curves and splines as plain functions, then runs tweens on simulated time and
 * reads back what they did. The fixture supplies an owner component, a target object and a
 * callback that counts completions. A test starts its tweens, runs frames or seconds, and compares
 * the ball's state and the count.
 */
#include "engine/animation/tween.h"

#include "engine/animation/spline.h"

#include "support/runtime_test.h"

namespace engine {
namespace {

class TweenTest : public RuntimeTest {
protected:
    Handle<Component> owner = Make<Component>("Owner");
    Handle<Object> ball = Object::Create("Ball");
    int completions = 0;
    Action count{this, [this] { ++completions; }};
};

TEST(Ease, EveryCurveIsContinuousAndNamed) {
    for (Ease ease : EnumValues<Ease>()) {
        std::string name = EnumName(ease);
        name[0] = static_cast<char>(std::tolower(name[0]));
        EXPECT_EQ(ParseEase(name), ease);
        if (ease == Ease::Step) continue;
        // Neighbouring samples are 0.001 apart, so a limit of 0.03 lets steep curves pass but
        // catches a jump. Step jumps by design and is skipped above.
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.03f) << name;
    }
    EXPECT_GT(Eased(Ease::OutBack, 0.7f), 1);
}

TEST(Spline, PassesThroughItsPointsAtAnEvenPace) {
    // The middle point is at x = 1, yet halfway gives about 5: the parameter measures distance
    // along the line, not the number of points passed.
    const Spline line({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(line.At(0.5f).x, 5, 0.2f);
    const Spline arch({{0, 0, 0}, {5, 3, 0}, {10, 0, 0}});
    EXPECT_NEAR(arch.At(0.5f).y, 3, 0.01f);
    EXPECT_EQ(arch.At(1), Vec3(10, 0, 0));
    // A path of no length must give its point, not the result of dividing by zero.
    EXPECT_EQ(Spline({{2, 2, 2}, {2, 2, 2}}).At(0.5f), Vec3(2));
}

TEST_F(TweenTest, StartsAfterItsDelayFromWhereTheObjectIsAndLandsExactly) {
    Tween::MoveTo(owner, ball, {0.3f, 0, 0}, 1).WithEase(Ease::Linear).WithDelay(1).OnComplete(count);
    RunSeconds(0.5f);
    // The move falls inside the delay, so the tween must start from 10.3. At 1.5 s it is half
    // done: 10.3 - 10 * 0.5 = 5.3.
    ball->SetPosition({10.3f, 0, 0});
    RunSeconds(1);
    EXPECT_NEAR(ball->Position().x, 5.3f, 0.2f);
    RunSeconds(2);
    EXPECT_EQ(ball->Position().x, 0.3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, APauseHoldsOnlyGameTimeTweens) {
    float game = 0, real = 0;
    Time::SetScale(0);
    Tween::Value(owner.Get(), 0, 1, 1, [&](float value) { game = value; });
    Tween::Value(owner.Get(), 0, 1, 1, [&](float value) { real = value; }).InRealTime();
    RunSeconds(2);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, StoppedReplacedAndOrphanedTweensNeverComplete) {
    // The four counted tweens end in different ways: replaced by the next ScaleTo, stopped by
    // name, left without an owner, and left without a target. The uncounted ScaleTo belongs to the
    // test itself, so it survives and reaches 3.
    Tween::ScaleTo(owner, ball, {2, 2}, 1).OnComplete(count);
    Tween::ScaleTo(this, ball, {3, 3}, 1);
    Tween::RotateBy(this, ball, 90, 1).Named("turn").OnComplete(count);
    Tween::MoveTo(owner, ball, {1, 0, 0}, 1).OnComplete(count);
    const Handle<Object> doomed = Object::Create("Doomed");
    Tween::MoveTo(this, doomed, {1, 0, 0}, 1).OnComplete(count);
    RunSeconds(0.2f);

    EXPECT_TRUE(Tween::IsRunning(ball, "turn"));
    Tween::Stop(ball, "turn");
    Destroy(owner->GetObject());
    Destroy(doomed);
    RunSeconds(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ball->LocalScale(), Vec2(3));
}

TEST_F(TweenTest, PunchesAndShakesLeaveNoDrift) {
    ball->SetLocalPosition({1, 2, 3});
    const Tween shake = Tween::Shake(owner, ball, {1, 1, 0}, 0.5f, 0.08f).Looping();
    for (int i = 0; i < 5; ++i) {
        // A new punch must not take the swollen scale of the one before as its resting scale, or
        // the final scale would miss 1.
        Tween::PunchScale(owner, ball, {0.5f, 0.5f}, 1);
        RunFrames(4);
        EXPECT_GT(ball->LocalScale().x, 1.1f);
    }
    RunSeconds(2);
    EXPECT_TRUE(shake.IsRunning());
    shake.Stop();
    EXPECT_EQ(ball->LocalScale(), Vec2(1));
    EXPECT_EQ(ball->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, PingPongComesBackAndACompletionMayStartMore) {
    float value = 0;
    Tween::Value(owner.Get(), 0, 1, 1, [&](float next) { value = next; }).PingPong();
    // The tween of no duration completes and, from its own callback, stops the ball's tweens and
    // adds a hundred, so the running list changes while it is in use.
    Tween::MoveLocalTo(owner, ball, {1, 0, 0}, 0).OnComplete([&] {
        Tween::Stop(ball);
        for (int i = 0; i < 100; ++i) Tween::MoveLocalTo(owner, ball, {2, 0, 0}, 0.1f);
    });
    RunSeconds(1.75f);
    EXPECT_NEAR(value, 0.25f, 0.03f);
    EXPECT_EQ(ball->LocalPosition().x, 2);
}

}  // namespace
}  // namespace engine
