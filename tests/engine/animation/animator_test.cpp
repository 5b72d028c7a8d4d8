/*
 * Drives an Animator with small JSON controllers and checks what it writes into a lamp object and
 * its child Shade. Use stores the JSON as a file, loads it and hands it to the animator. Advance
 * then moves time by an exact amount, while RunFrames and RunSeconds go through the game loop,
 * where enabling, activity and time scale count. In a track key the part before the colon names
 * the object, and nothing there means the animator's own.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/animator_controller.h"

#include "support/runtime_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Lamp : Component {
    // Tracks and events find fields and methods by the names given here, as in ":Lamp.glow" or
    // "React".
    void Describe(Fields& fields) override {
        fields("glow", glow);
        fields("tint", tint);
        fields("label", label);
        fields.Method("Note", this, &Lamp::Note);
        fields.Method("React", this, &Lamp::React);
    }
    void Note(const std::string& text) { notes.push_back(text); }
    // An empty std::function throws when called, so reaction must be set before an event can reach
    // this.
    void React() { reaction(); }

    float glow = 0;
    Color tint;
    std::string label;
    std::vector<std::string> notes;
    std::function<void()> reaction;
};

class AnimatorTest : public RuntimeTest {
protected:
    AnimatorTest() {
        Service<Registry>().Add<Lamp>("Lamp");
        lamp = Make<Lamp>();
        shade = Object::Create("Shade", lamp->GetObject());
        animator = lamp->GetObject()->AddComponent<Animator>();
    }

    // Without a name each call gets a file of its own: test1, test2 and so on. A fixed name is for
    // a controller that another one extends.
    Asset<AnimatorController> Controller(const std::string& json, std::string name = "") {
        if (name.empty()) name = "test" + std::to_string(++files);
        Files::Override("animators/" + name + ".json", json);
        return Resources::Load<AnimatorController>(name);
    }
    void Use(const std::string& json) { animator->SetController(Controller(json)); }
    std::string StateAfter(float seconds, int layer = 0) {
        animator->Advance(seconds);
        return animator->CurrentState(layer).name;
    }

    Handle<Lamp> lamp;
    Handle<Object> shade;
    Handle<Animator> animator;
    int files = 0;
};

TEST_F(AnimatorTest, TracksDriveTransformsFlagsAndFields) {
    shade->SetLocalPosition({0, 0, 7});
    Use(R"({"states": {"On": {"tracks": {
        "Shade:position": [[0, [0, 0]], [1, [4, 2]]], "Shade:scale": [[0, 0], [1, 1, "inQuad"]],
        "Shade:active": [[0, true], [0.75, false]], ":Lamp.tint.a": [[0, 1], [1, 0]],
        ":Lamp.label": [[0, "dim"], [0.5, "bright"]], ":Lamp.glow": 3, "?Absent:scale": 2}}}})");
    // Halfway, position is half of (4, 2) with z left at 7, and inQuad gives 0.5 * 0.5 = 0.25.
    // Flags and texts keep the last key reached. The "?" lets the absent object pass without a
    // fault.
    animator->Advance(0.5f);
    EXPECT_EQ(shade->LocalPosition(), Vec3(2, 1, 7));
    EXPECT_EQ(shade->LocalScale(), Vec2(0.25f));
    EXPECT_EQ(lamp->tint, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(lamp->label, "bright");
    EXPECT_EQ(lamp->glow, 3);
    EXPECT_TRUE(shade->IsActiveSelf());

    animator->Advance(5);
    EXPECT_EQ(shade->LocalPosition(), Vec3(4, 2, 7));
    EXPECT_FALSE(shade->IsActiveSelf());
    lamp->glow = 9;
    animator->Advance(1);
    EXPECT_EQ(lamp->glow, 9) << "a clip that has played out writes nothing more";
    // The time counts on past the end of the 1 s clip: 0.5 + 5 + 1 = 6.5.
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 6.5f);
}

TEST_F(AnimatorTest, OffsetFollowsAnObjectThatOthersMove) {
    shade->SetLocalPosition({10, 10, 0});
    Use(R"({"states": {"Rise": {"tracks": {"Shade:offset.y": [[0, 0], [1, 4]]}}}})");
    animator->Advance(0.25f);
    animator->Advance(0.25f);
    EXPECT_EQ(shade->LocalPosition(), Vec3(10, 12, 0));
    // A position set from outside becomes the new base: at 0.75 s the offset is 3, so y is 20 + 3.
    // Removing the controller takes the offset off again.
    shade->SetLocalPosition({20, 20, 0});
    animator->Advance(0.25f);
    EXPECT_EQ(shade->LocalPosition(), Vec3(20, 23, 0));
    animator->SetController(nullptr);
    EXPECT_EQ(shade->LocalPosition(), Vec3(20, 20, 0));
}

TEST_F(AnimatorTest, TriggersWaitForATransitionAndGoInTheOrderSet) {
    Use(R"({"states": {"Idle": {}, "A": {"on": "a"}, "B": {"on": "b"}, "Late": {"on": "late", "from": "A"}},
            "layers": {"Echo": {"Quiet": {}, "Heard": {"on": "b"}}}})");
    // Late can be entered only from A, so its trigger stays set through Idle and B.
    animator->SetTrigger("late");
    EXPECT_EQ(StateAfter(1), "Idle");
    EXPECT_TRUE(animator->GetBool("late"));

    // Each Advance below takes one transition per layer. B comes first because b was set first,
    // though A is declared earlier, and the same b also moves the Echo layer.
    animator->SetTrigger("b");
    animator->SetTrigger("a");
    EXPECT_EQ(StateAfter(1), "B");
    EXPECT_EQ(animator->CurrentState(animator->LayerIndex("Echo")).name, "Heard");
    EXPECT_EQ(StateAfter(1), "A");
    EXPECT_EQ(StateAfter(1), "Late");
    EXPECT_FALSE(animator->GetBool("late"));
}

TEST_F(AnimatorTest, ConditionsEndsAndSpeedParameters) {
    Use(R"({"parameters": {"busy": false, "stage": 0, "pace": 2},
            "states": {"Idle": {"when": "stage >= 2"},
                       "Work": {"when": "busy", "loop": true, "length": 1, "speed": "pace",
                                "transitions": [{"to": "Rest", "when": "!busy", "atEnd": true}]},
                       "Rest": {"length": 1, "next": "Done"}, "Done": {"clip": "done_clip"}}})");
    animator->SetBool("busy", true);
    // The transition comes before the time is added: Work is entered at once and both steps count,
    // 2 * 0.25 s = 0.5 of its length.
    animator->Advance(0.125f);
    animator->Advance(0.125f);
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 0.5f);
    animator->SetBool("busy", false);
    // Work passes its end here, at 0.5 + 2 * 0.3 = 1.1, but only the next call takes the
    // transition. Rest likewise needs the step of zero seconds to hand over to Done.
    EXPECT_EQ(StateAfter(0.3f), "Work");
    EXPECT_EQ(StateAfter(1), "Rest");
    EXPECT_EQ(StateAfter(0), "Done");
    EXPECT_EQ(animator->CurrentState().clip, "done_clip");
    animator->SetInteger("stage", 3);
    EXPECT_EQ(StateAfter(0), "Idle");
}

TEST_F(AnimatorTest, EventsFireOncePerLapHoweverLongTheFrame) {
    Use(R"({"states": {"Tick": {"loop": true, "events": [[0, "Note", "start"], [1, "Note", "end"]]}}})");
    animator->Advance(0);
    animator->Advance(0);
    EXPECT_THAT(lamp->notes, ElementsAre("start"));
    // By 2.5 s two laps of 1 s have ended and a third has begun; the long step must not swallow
    // the events of the laps it jumps over.
    animator->Advance(2);
    animator->Advance(0.5f);
    EXPECT_THAT(lamp->notes, ElementsAre("start", "end", "start", "end", "start"));
}

TEST_F(AnimatorTest, AnEventMayReplaceResetOrDestroyItsAnimator) {
    const std::string json = R"({"states": {"Go": {"events": [[0, "React"], [0, "Note", "after"]]}}})";
    const std::function<void()> reactions[] = {[&] { animator->SetController(nullptr); }, [&] { animator->Rebind(); },
                                               [&] { Destroy(animator.Get()); }};
    // React strikes in the middle of the events due; the Note behind it must still come, and only
    // once. Destroying the animator has to stay last, since each round begins with Use.
    for (const auto& reaction : reactions) {
        Use(json);
        lamp->reaction = reaction;
        lamp->notes.clear();
        RunFrames();
        EXPECT_THAT(lamp->notes, ElementsAre("after"));
    }
    EXPECT_FALSE(animator);
}

TEST_F(AnimatorTest, DisablingHoldsItAndReactivatingResetsIt) {
    Use(R"({"states": {"Off": {"tracks": {":Lamp.glow": 0}}, "On": {"on": "light", "tracks": {":Lamp.glow": [[0, 0], [1, 1]]}}}})");
    animator->SetTrigger("light");
    RunSeconds(0.5f);
    animator->SetEnabled(false);
    RunSeconds(1);
    animator->SetEnabled(true);
    RunFrames();
    // The second spent disabled does not count; the tolerance leaves room for the frame run after
    // enabling.
    EXPECT_NEAR(lamp->glow, 0.5f, 0.05f);

    // Unlike disabling, this starts the animator over in Off, the first state, which writes 0.
    lamp->SetActive(false);
    lamp->SetActive(true);
    RunFrames();
    EXPECT_EQ(lamp->glow, 0);
}

TEST_F(AnimatorTest, OnlyAnUnscaledAnimatorRunsInAPause) {
    Use(R"({"states": {"On": {"tracks": {":Lamp.glow": [[0, 0], [1, 1]]}}}})");
    Time::SetScale(0);
    RunSeconds(2);
    EXPECT_EQ(lamp->glow, 0);
    animator->SetUnscaledTime(true);
    // The 2 s outlast the 1 s clip, so glow stops exactly at its last key.
    RunSeconds(2);
    EXPECT_EQ(lamp->glow, 1);
}

TEST_F(AnimatorTest, ExtendsLikeAndBlend) {
    Controller(
        R"({"states": {"Off": {"tracks": {":Lamp.glow": 2}}, "On": {"on": "light", "tracks": {":Lamp.glow": 4}}}})",
        "base");
    Use(R"({"extends": "base", "states": {"Soft": {"on": "soft", "like": "On", "blend": 1, "tracks": {":Lamp.label": "soft"}}}})");
    animator->SetTrigger("soft");
    // Soft takes glow 4 from On and blends over 1 s from the 2 of Off, so halfway gives 3. A text
    // cannot be blended and is already the new one.
    animator->Advance(0.5f);
    EXPECT_EQ(lamp->glow, 3);
    EXPECT_EQ(lamp->label, "soft");
    EXPECT_TRUE(animator->HasTrigger("light"));
}

TEST_F(AnimatorTest, MistakesAreReported) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tracks": {"Nowhere:scale": 1}})", "no object \"Nowhere\""},
        {R"({"tracks": {":Lamp.wattage": 1}})", "no such field"},
        {R"({"tracks": {"Shade:Lamp.glow": 1}})", "no such component"},
        {R"({"tracks": {":scale.z": 1}})", "no such channel"},
        {R"({"tracks": {":Lamp.glow": "high"}})", "no number"},
        {R"({"tracks": {":Lamp.label": [[0, "a"], [9, 5]]}})", "clip \"S\""},
        {R"({"tracks": {":scale": [[1, 1], [0, 1]]}})", "order of time"},
        {R"({"tracks": {":scale": [[0, 1, "wobbly"]]}})", "no ease"},
        {R"({"events": [[1, "Explode"]]})", "method \"Explode\""},
        {R"({"next": "Gone"})", "no state \"Gone\""},
        {R"({"when": "mood == 1"})", "no parameter \"mood\""},
    };
    for (const auto& [state, message] : cases) {
        // Doubled braces are literal to fmt, while those inside the inserted state stay as they
        // are. ElementsAre with one matcher demands exactly one fault for each case.
        Use(fmt::format(R"({{"states": {{"S": {}}}}})", state));
        animator->Bind();
        EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr(message))) << state;
    }

    // Even a controller without states or parameters must report unknown names, in the order of
    // the calls.
    Use("{}");
    animator->SetTrigger("nothing");
    animator->Play("Nothing");
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("\"nothing\""), HasSubstr("\"Nothing\"")));
}

TEST_F(AnimatorTest, EveryShippedControllerLoads) {
    for (const std::string& path : AnimatorController::List("")) {
        EXPECT_TRUE(Resources::Load<AnimatorController>(path)) << path;
    }
}

}  // namespace
}  // namespace engine
