/*
 * Checks when components receive their calls and what becomes of objects, events and scenes once
 * something is destroyed, moved or unloaded. Probes write their calls as "object.call" into one
 * shared log; a test builds objects from JSON or in code, runs frames and compares what TakeCalls
 * hands over and clears. Hooks let a test act from within such a call. The event tests raise
 * events directly and look at what the listeners did.
 */
#include <gmock/gmock.h>

#include "engine/animation/tween.h"

#include "support/probe.h"
#include "support/runtime_test.h"

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class SpecialProbe : public Probe {};

class LifeCycle : public RuntimeTest {
protected:
    LifeCycle() { Service<Registry>().Add<Probe>("Probe"); }
};

TEST_F(LifeCycle, CallsComeInOrderAndWaitForActivation) {
    LoadObjects(R"({"name": "A", "components": {"Probe": {}}, "children": [
                     {"name": "Off", "components": {"Probe": {"enabled": false}}},
                     {"name": "Hidden", "active": false, "components": {"Probe": {}}}]})");
    EXPECT_THAT(Probe::TakeCalls(), ElementsAre("A.Create", "Off.Create", "A.Enable"));
    Time::SetScale(0);
    RunFrames();
    EXPECT_THAT(Probe::TakeCalls(), ElementsAre("A.Start", "A.Update", "A.Late"));

    const auto a = FindByName("A");
    // Hidden is created and enabled at once, but A is switched off before a frame runs, so Start
    // does not come. It comes after the next activation, while A, already started, is not started
    // again.
    a->Find("Hidden")->SetActive(true);
    a->SetActive(false);
    RunFrames();
    EXPECT_THAT(Probe::TakeCalls(), ElementsAre("Hidden.Create", "Hidden.Enable", "A.Disable", "Hidden.Disable"));

    a->SetActive(true);
    RunFrames();
    EXPECT_THAT(Probe::TakeCalls(), ElementsAre("A.Enable", "Hidden.Enable", "Hidden.Start", "A.Update",
                                                "Hidden.Update", "A.Late", "Hidden.Late"));
}

TEST_F(LifeCycle, AnObjectDestroyedInItsOwnCallLivesUntilTheFrameEnds) {
    const auto probe = Make<Probe>("A");
    const auto child = Object::Create("Child", probe->GetObject());
    // Destruction is deferred: Late still comes in this frame, then Disable and Destroy, and the
    // child is still attached during Destroy.
    probe->hooks["Update"] = [&] { Destroy(probe->GetObject()); };
    probe->hooks["Destroy"] = [&] { EXPECT_EQ(child->Parent()->Name(), "A"); };
    Probe::TakeCalls();
    RunFrames();
    EXPECT_THAT(Probe::TakeCalls(), ElementsAre("A.Start", "A.Update", "A.Late", "A.Disable", "A.Destroy"));

    Make<Probe>("Successor");
    EXPECT_FALSE(probe);
    EXPECT_TRUE(child == nullptr);
    EXPECT_THROW(probe->Name(), MissingReference);
}

TEST_F(LifeCycle, AReplacedComponentIsHiddenAtOnce) {
    const auto old = Make<Probe>();
    Destroy(old);
    // The old probe can be reached through its handle until the frame ends, though look-ups by
    // type already pass over it.
    const auto replacement = old->GetObject()->AddComponent<SpecialProbe>();
    EXPECT_EQ(old->GetComponent<Probe>(), replacement);
    EXPECT_EQ(FindOfType<Probe>(), replacement);
    RunFrames();
    EXPECT_FALSE(old);
}

TEST_F(LifeCycle, LookUpsSeeSubclassesOfActiveObjectsOldestFirst) {
    const std::vector<Handle<Probe>> made{Make<SpecialProbe>("A"), Make<Probe>("B"), Make<SpecialProbe>("C"),
                                          Make<Probe>("D")};
    made[1]->SetActive(false);
    EXPECT_THAT(FindAllOfType<Probe>(), ElementsAre(made[0], made[2], made[3]));
    EXPECT_FALSE(FindByName("B"));
    EXPECT_LT(made[0]->GetObject()->InstanceId(), -999'999);
}

TEST_F(LifeCycle, AnExceptionIsReportedAndOthersGoOn) {
    Make<Probe>("Kettle")->hooks["Update"] = [] { Handle<Probe>()->Name(); };
    Make<Probe>("Oven");
    RunFrames();
    EXPECT_THAT(Faults::Take(), ElementsAre(AllOf(HasSubstr("Probe on Kettle"), HasSubstr("Update"))));
    EXPECT_THAT(Probe::TakeCalls(), testing::Contains("Oven.Update"));
}

TEST_F(LifeCycle, ReparentingKeepsTheWorldPlacement) {
    const auto parent = Object::Create("Parent");
    parent->SetLocalPosition({3.3f, 1.7f, 2});
    parent->SetLocalRotation(-270);
    parent->SetLocalScale({2, 2});
    const auto child = Object::Create("Child");
    // The offset from the parent is (0, 4, -2). Turning it back by 90 degrees gives (4, 0, -2),
    // and halving x and y for the scale gives the local (2, 0, -2).
    child->SetPosition({3.3f, 5.7f, 0});
    child->SetParent(parent);
    EXPECT_EQ(parent->LocalRotation(), 90);
    EXPECT_NEAR(glm::distance(child->LocalPosition(), Vec3(2, 0, -2)), 0, 1e-5);
    EXPECT_EQ(child->WorldScale(), Vec2(1, 1));

    child->SetPosition({0.1f, 0.7f, 0.3f});
    EXPECT_EQ(child->Position(), Vec3(0.1f, 0.7f, 0.3f));
    parent->SetLocalPosition({4.3f, 1.7f, 2});
    EXPECT_NEAR(child->Position().x, 1.1f, 1e-5);
    EXPECT_THROW(parent->SetParent(child), std::invalid_argument);
}

TEST_F(LifeCycle, EventsWalkASnapshotAndSkipDeadOwners) {
    Event<float> event;
    const auto removed = Make<Probe>();
    std::vector<std::string> heard;
    auto mortal = std::make_unique<Tracked>();
    // Runs first in Raise(5) and changes the list under way. The removed probe still gets its 5,
    // the late listener is not called, and the listener whose owner just died is skipped. Raise(6)
    // no longer reaches the probe, so its number stays 5.
    event.Subscribe(this, [&] {
        heard.push_back("first");
        event.Unsubscribe(removed, &Probe::SetNumber);
        event.Subscribe(this, [&] { heard.push_back("late"); });
        mortal.reset();
    });
    event.Subscribe(removed, &Probe::SetNumber);
    event.Subscribe(mortal.get(), [&] { heard.push_back("dead"); });

    event.Raise(5);
    EXPECT_THAT(heard, ElementsAre("first"));
    event.Raise(6);
    EXPECT_EQ(removed->number, 5);
}

TEST_F(LifeCycle, AnExceptionEndsTheRaiseAndReachesTheRaiser) {
    Event<float> event;
    std::vector<std::string> heard;
    event.Subscribe(this, [&] { heard.push_back("first"); });
    event.Subscribe(this, [&](float heat) {
        if (heat > 100) throw std::runtime_error("boiled over");
    });
    event.Subscribe(this, [&] { heard.push_back("last"); });
    // 120 stops the walk before the last listener. The event stays usable, and 20 then reaches all
    // three.
    EXPECT_THROW(event.Raise(120), std::runtime_error);
    EXPECT_THAT(heard, ElementsAre("first"));
    event.Raise(20);
    EXPECT_THAT(heard, ElementsAre("first", "first", "last"));
}

TEST_F(LifeCycle, UnsubscribingRemovesTheLastOfEqualSubscriptions) {
    Event<float> event;
    const auto probe = Make<Probe>();
    event.Subscribe(probe, &Probe::SetNumber);
    event.Subscribe(this, [&] { probe->number *= 2; });
    event.Subscribe(probe, &Probe::SetNumber);
    // Leaves set, double: 4 is stored and becomes 8. Removing the first subscription instead would
    // leave double, set and end at 4.
    event.Unsubscribe(probe, &Probe::SetNumber);
    event.Raise(4);
    EXPECT_EQ(probe->number, 8);
}

TEST_F(LifeCycle, AHeldSceneAppearsWhenReleasedAndTakesItsObjectsAlong) {
    Scenes::CreateEmpty("first");
    Files::Override("scenes/held.json", R"({"objects": [{"name": "A", "components": {"Probe": {}}}]})");
    const Operation load = Scenes::LoadAsync("held");
    load->allowActivation = false;
    RunFrames(3);
    EXPECT_EQ(load->Progress(), AsyncOperation::kReadyToActivate);
    EXPECT_THAT(Probe::TakeCalls(), IsEmpty());

    load->allowActivation = true;
    RunFrames();
    ASSERT_TRUE(load->IsDone());
    Scenes::SetActive(Scenes::Find("held"));
    const auto stays = Object::Create("Stays"), goes = Object::Create("Goes");
    // New objects go into the active scene, so both start out in held, and only the moved one
    // survives its unloading.
    Scenes::MoveTo(stays, Scenes::Find("first"));
    const Operation unload = Scenes::UnloadAsync("held");
    RunFrames();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_TRUE(stays);
    EXPECT_FALSE(goes);
    EXPECT_FALSE(Scenes::UnloadAsync("held"));
}

TEST_F(LifeCycle, AnUnloadedSceneLeavesNothingPending) {
    const auto stays = Make<Probe>("Stays");
    const auto scene = LoadObjects(R"({"name": "Goes", "components": {"Probe": {}}})");
    const auto goes = scene->Roots().front()->GetComponent<Probe>();
    int calls = 0;
    // Takes the counter as a parameter, which is copied into the coroutine's frame; a capture
    // would live in the lambda object instead.
    const auto waiter = [](int* count) -> Routine {
        co_await Seconds(0.5f);
        ++*count;
    };
    goes->StartRoutine(waiter(&calls));
    Tween::ScaleTo(goes, goes->GetObject(), {2, 2}, 0.5f).OnComplete(Action(this, [&] { ++calls; }));
    Tween::ScaleTo(stays, goes->GetObject(), {3, 3}, 0.5f);
    stays->onPoke.Subscribe(goes.Get(), [&] { ++calls; });
    RunFrames(2);

    // Only two frames have passed, so the waits of 0.5 seconds are still open here and would end
    // within the second that follows.
    Scenes::UnloadAsync(scene->Name());
    RunSeconds(1);
    ASSERT_TRUE(stays && !goes);
    stays->onPoke.Raise(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
