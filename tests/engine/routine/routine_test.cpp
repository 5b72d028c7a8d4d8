/*
 * Checks how coroutines run by a component progress with the frames, and what ends them: stops,
 * deactivation, destruction, unloading and exceptions. Runner's coroutines append to a log owned
 * by the fixture at the points they reach. A test starts them, lets frames pass and compares the
 * log, which Take empties so that the next look shows only what is new.
 */
#include <gmock/gmock.h>

#include "support/runtime_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using Steps = std::vector<std::string>;

class Runner : public Component {
public:
    Routine WaitFor(std::string name, float seconds) {
        steps->push_back(name + " begins");
        co_await Seconds(seconds);
        steps->push_back(name + " ends");
    }
    Routine Parent(Routine child) {
        co_await child;
        steps->push_back("parent");
    }
    Routine Join(RoutineHandle other) {
        co_await other;
        steps->push_back("joined");
    }
    Routine Interrupted(std::function<void()> interruption) {
        // Long enough to need heap storage, so reading it after the interruption shows that the
        // coroutine's frame outlives a stop made from inside it. The first 11 characters are
        // "still whole".
        const std::string local = "still whole, and too long for a small string";
        co_await NextFrame();
        interruption();
        steps->push_back(local.substr(0, 11));
        co_await NextFrame();
        steps->push_back("too far");
    }
    Routine Waits(std::string text, std::shared_ptr<bool> go) {
        co_await RealSeconds(0.5f);
        steps->push_back("real");
        co_await Until([text, go] { return *go && !text.empty(); });
        co_await EndOfFrame();
        steps->push_back(text);
    }

    Steps* steps = nullptr;
};

class Routines : public RuntimeTest {
protected:
    Handle<Runner> MakeRunner() {
        const auto made = Make<Runner>();
        made->steps = &steps;
        return made;
    }
    Steps Take() { return std::exchange(steps, {}); }

    Steps steps;
    // Stays below the log, as members are initialised in declaration order and MakeRunner hands
    // out the log's address.
    Handle<Runner> runner = MakeRunner();
};

TEST_F(Routines, RunAtOnceAndParentsResumeWithTheirChildren) {
    const RoutineHandle nested = runner->StartRoutine(runner->Parent(runner->WaitFor("a", 1)));
    runner->StartRoutine(runner->Join(nested));
    runner->StartRoutine(runner->WaitFor("b", 0));
    EXPECT_THAT(Take(), ElementsAre("a begins", "b begins"));
    // One second takes 60 frames: after 59 only b has ended, and one more frame ends a, its parent
    // and the joined waiter together.
    RunFrames(59);
    EXPECT_THAT(Take(), ElementsAre("b ends"));
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("a ends", "parent", "joined"));
    EXPECT_FALSE(nested.IsRunning());
}

TEST_F(Routines, APauseHoldsGameTimeOnly) {
    Time::SetScale(0);
    const auto go = std::make_shared<bool>(false);
    runner->StartRoutine(runner->WaitFor("game", 0.1f));
    runner->StartRoutine(runner->Waits("a text that lives on the heap", go));
    RunSeconds(1);
    EXPECT_THAT(Take(), ElementsAre("game begins", "real"));
    *go = true;
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("a text that lives on the heap"));
}

TEST_F(Routines, AStepThatEndsItsOwnRoutineStillCompletes) {
    // The first callback captures this by reference, because it is assigned only after
    // StartRoutine returns; Interrupted makes the call a frame later.
    RoutineHandle handle;
    const std::function<void()> ways[] = {
        [&] { handle.Stop(); },
        [&] { runner->StopAllRoutines(); },
        [&] { runner->SetActive(false), runner->SetActive(true); },
        [&] { Destroy(runner->GetObject()); },
        [&] { Scenes::UnloadAsync(Scenes::Active()->Name()); },
    };
    for (const auto& way : ways) {
        runner = MakeRunner();
        handle = runner->StartRoutine(runner->Parent(runner->Interrupted(way)));
        RunFrames(3);
        // Neither "too far" nor "parent" appears: the child goes on to its next wait and no
        // further, and its parent ends with it.
        EXPECT_THAT(Take(), ElementsAre("still whole"));
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, WhatIsStartedAfterStoppingAllSurvives) {
    runner->StartRoutine(runner->Interrupted([&] {
        runner->StopAllRoutines();
        runner->StartRoutine(runner->WaitFor("new", 0));
    }));
    RunFrames(2);
    // A started routine runs up to its first wait within the call, so "new begins" comes before
    // the interrupted routine's own step.
    EXPECT_THAT(Take(), ElementsAre("new begins", "still whole", "new ends"));
}

TEST_F(Routines, BelongToTheComponentTheyRunOnButEndWithTheirAuthor) {
    const auto author = MakeRunner();
    runner->StartRoutine(author->WaitFor("short", 0));
    const RoutineHandle longer = runner->StartRoutine(author->WaitFor("long", 1));
    Take();
    // Stops nothing, since both routines were started on runner. They still use the author as
    // their this, so its destruction does end the long one.
    author->StopAllRoutines();
    RunFrames();
    Destroy(author->GetObject());
    RunSeconds(2);
    EXPECT_THAT(Take(), ElementsAre("short ends"));
    EXPECT_FALSE(longer.IsRunning());
}

TEST_F(Routines, DelayedCallsOutliveDeactivationButNotDestruction) {
    runner->CallAfter(0.5f, [&] { steps.push_back("first"); });
    runner->CallAfter(2, [&] { steps.push_back("second"); });
    runner->SetActive(false);
    RunSeconds(1);
    Destroy(runner);
    RunSeconds(2);
    EXPECT_THAT(Take(), ElementsAre("first"));
}

TEST_F(Routines, AnExceptionEndsTheWholeChainAndIsReported) {
    // Interrupted throws before it logs, and Parent never resumes, so the log stays empty.
    runner->StartRoutine(runner->Parent(runner->Interrupted([] { throw std::runtime_error("burnt"); })));
    RunFrames(3);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("burnt in a routine of Runner")));
}

}  // namespace
