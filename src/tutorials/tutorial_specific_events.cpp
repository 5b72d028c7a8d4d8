/*
 * Steers the chapter popup ahead of two tutorial steps, holding each step back with one shared
 * flag. An action raises the flag, names the episode to enlarge, then lowers the flag at once or
 * after a delay.
 */
#include "tutorials/tutorial_specific_events.h"

#include "core/m.h"
#include "frontend/chapters/chapter_popup.h"
#include "tutorials/tutorial_manager.h"
#include "ui/ui_manager.h"

namespace TutorialSpecificEvents {
namespace {

/// How long the chapter strip takes to move, in seconds.
constexpr float kFocusTime = 1.2f;

struct State {
    bool isEventRunning = false;
};

// Leaves the flag raised, so the caller must see to it that Activate follows, or the step goes on
// waiting.
void HoldStepAndMaximize(const std::string& episodeID) {
    engine::Service<State>().isEventRunning = true;
    M::UI()->chapterPopup->SetEpisodeToMaximizeForFromTutorials(episodeID);
}

void ShowOpeningEpisode() {
    HoldStepAndMaximize("episode_0");
    Activate();
}

void MoveToFirstEpisode() {
    HoldStepAndMaximize("episode_1");
    // The focusing and the countdown run side by side: the step is released by time, not by the
    // end of this routine.
    M::TutorialManager()->StartRoutine(M::UI()->chapterPopup->FocusOnEpisode());
    WaitAndActivate(kFocusTime);
}

}  // namespace

void SetSpecificEvents() {
    TutorialManager* manager = M::TutorialManager();
    manager->AddSpecificEvent("playEpisode1_tut2a", {manager, ShowOpeningEpisode});
    manager->AddSpecificEvent("playEpisode1_tut2b", {manager, MoveToFirstEpisode});
}

bool IsEventRunning() { return engine::Service<State>().isEventRunning; }

void Activate() { engine::Service<State>().isEventRunning = false; }

void WaitAndActivate(float time) { M::TutorialManager()->StartRoutine(WaitForSecondsAndActivate(time)); }

Routine WaitForSecondsAndActivate(float time) {
    co_await engine::Seconds(time);
    Activate();
}

}  // namespace TutorialSpecificEvents
