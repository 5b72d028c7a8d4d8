/*
 * Spreads one job over several visits by keeping `progress` in the point while operatives come and
 * go. `Init` has to run before the first visit, as it resets the bar and finds the stageable, and
 * `Show` then brings the point up with its bubble. `Interact` starts the `Interaction` routine,
 * which calls `Advance` once a frame until the job is full, an interruption falls due or the
 * operative's schedule has another target. The visit's callback is kept in `_onFinish`, so that
 * `OnDisable` can still end the visit if the routine is cut off.
 */
#include "level/world/stations/progress_point.h"

#include "engine/widgets/slider.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "economy/boosters/booster_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/animation_string.h"
#include "level/world/mechanics/mechanics.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/stageable.h"
#include "level/world/surroundings.h"

namespace {

constexpr float kBubbleDelay = 1.1f;
/// The first stage is left as the work begins and the last is entered as it ends; the others share the bar.
constexpr int kStagesOutsideBar = 2;

}  // namespace

void ProgressPoint::Describe(engine::Fields& fields) {
    OperativeTarget::Describe(fields);
    fields("progress", progress);
    fields("progressSpeed", progressSpeed);
    fields("progressBar", progressBar);
    fields("interruptTarget", interruptTarget, engine::optional);
    fields("interruptProgressValues", interruptProgressValues);
}

void ProgressPoint::Init() {
    progressBar->SetValue(0);
    Show(false);
    ShowBar(false);
    _bubbleSpeaker = GetComponent<BubbleSpeaker>();
    if (const auto actor = GetComponent<Actor>()) actor->Init("", "");
    _stageable = GetComponent<Stageable>();
    if (_stageable) _stageable->Init();
    _currentStageIndex = 0;
}

// The object is activated first because routines live and die with it.
void ProgressPoint::Show(bool show) {
    SetActive(show);
    if (show) StartRoutine(showBubble());
}

// Applies the change at once instead of waiting for the next frame.
void ProgressPoint::ShowBar(bool shown) {
    _barShown = shown;
    Update();
}

// A window washed halfway when the shift ends is left so through the outro, but its bar, the shift's, goes.
void ProgressPoint::Update() {
    // `_barShown` keeps its value during a story, so the bar of an unfinished job comes back when
    // the story is over.
    const bool shown = _barShown && !world::StoryOnShow();
    if (progressBar && progressBar->GetObject()->IsActiveSelf() != shown) progressBar->SetActive(shown);
}

// The bubble is kept so that the next visit can take it down.
Routine ProgressPoint::showBubble() {
    co_await engine::Seconds(kBubbleDelay);
    _bubble = world::ShowExclamationMark(_bubbleSpeaker);
}

// The work routine dies with the object, which a failed objective hides; the operative must not wait for it.
void ProgressPoint::OnDisable() {
    OperativeTarget::OnDisable();
    // Without this the point would count as busy when it is shown again and would send every
    // operative away.
    _working = false;
    // The member is emptied before the call, so whatever the callback sets off cannot find and run
    // it a second time.
    std::exchange(_onFinish, nullptr)();
}

void ProgressPoint::Interact(PathWalker* walker, Action onFinish) {
    if (const auto bubble = std::exchange(_bubble, nullptr)) bubble->Hide();
    const Handle<Operative> worker = walker->GetComponent<Operative>();
    StopBlinkingUnlessScheduled(*worker);
    // A busy, finished or inactive point ends the visit at once, so the operative is never left
    // waiting.
    if (_working || progress >= 1 || !GetObject()->IsActive()) return onFinish();

    // The end of a visit does not hide the bar again; it stands between visits until
    // `OnFullProgress`.
    ShowBar(true);
    PlayInteractionAnimation(walker, AnimationOr(interactionAnimation, "work"));
    ActivateHelpers();
    StartRoutine(Interaction(worker, std::move(onFinish), GetComponent<Mechanics>()));
}

Routine ProgressPoint::Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> mechanics) {
    _working = true;
    _onFinish = std::move(onFinish);
    // The test includes equality, so the very first visit, with threshold 0 and progress 0, leaves
    // the first stage immediately. Later visits normally find the next threshold still ahead.
    if (NextStageThreshold() <= progress) StepStage();

    bool interrupted = false;
    while (progress < 1 && worker && !worker->HasyAnyTargetInSchedule() && !interrupted) {
        Advance();
        if (InterruptionIsDue()) {
            Interrupt(*worker);
            // With an `interruptTarget` the newly scheduled target ends the loop; without one
            // nothing is scheduled, so this flag has to.
            interrupted = !interruptTarget;
        }
        co_await engine::NextFrame();
    }

    _working = false;
    PlayHelpersPostInteractionAnimation();
    if (_actionStarted && mechanics) mechanics->OnActionEnd(worker);
    // The operative is released before completion is announced.
    std::exchange(_onFinish, nullptr)();
    if (progress >= 1) OnFullProgress();
}

void ProgressPoint::Advance() {
    // The booster's share counts per frame and not per second.
    const float gain = engine::Time::Delta() * progressSpeed + M::BoosterManager()->GetValue("progressSpeed");
    // At the default speed of 0.1 and no booster, the bar fills after 10 seconds of work, summed
    // over all visits. The clamp keeps progress from passing 1.
    progress = engine::Clamp01(progress + gain);
    progressBar->SetValue(progress);
    M::EM()->OnProgressPointValueChange(this);
    if (progress > NextStageThreshold()) StepStage();
}

// With 5 stages, 3 share the bar. The thresholds are 0, 1/3, 2/3 and then 1, which clamped
// progress never exceeds, so the last stage is left to `OnFullProgress`. The lower limit of 1
// prevents division by zero for two stages or fewer.
float ProgressPoint::NextStageThreshold() const {
    const int stagesOnBar = _stageable ? std::max(_stageable->StageCount() - kStagesOutsideBar, 1) : 1;
    return static_cast<float>(_currentStageIndex) / static_cast<float>(stagesOnBar);
}

// Without a stageable the index stays at 0, and so does the threshold.
void ProgressPoint::StepStage() {
    if (!_stageable) return;
    _stageable->Interact();
    ++_currentStageIndex;
}

// Each value fires once, because the index moves on and is kept between visits. With 0.3 and 0.6,
// the visit after the first interruption can run on to 0.6. An empty or used-up list never
// interrupts.
bool ProgressPoint::InterruptionIsDue() const {
    return engine::IsIndexOf(interruptProgressValues, currentInterruptProgressIndex) &&
           progress >= interruptProgressValues[currentInterruptProgressIndex];
}

void ProgressPoint::Interrupt(Operative& worker) {
    if (interruptTarget) {
        worker.AddTarget(interruptTarget);
    } else {
        worker.Idle();
    }
    PlayHelpersPostInteractionAnimation();
    ++currentInterruptProgressIndex;
}

void ProgressPoint::OnFullProgress() {
    ShowBar(false);
    M::EM()->OnProgressPointComplete(this);
    // Stages count from 0, so this is the last one, whichever stage the work had reached.
    if (_stageable) _stageable->SetStage(_stageable->StageCount() - 1);
}

// Helpers that are not in the level are skipped, and one without an animation of its own plays
// "work".
void ProgressPoint::ActivateHelpers() {
    for (const OperativeHelper& helper : _mainOperativeHelpers) {
        const Handle<Actor> actor = GetHelpingActor(helper.actorName);
        if (actor) actor->PlayAnimation(AnimationOr(helper.interactionAnimation, "work"), true);
    }
}

void ProgressPoint::PlayHelpersPostInteractionAnimation() {
    for (const OperativeHelper& helper : _mainOperativeHelpers) {
        StopHelpingActor(helper.postInteractionAnimation, GetHelpingActor(helper.actorName));
    }
}

// Accepts null, since a helper's actor may not be found.
void ProgressPoint::StopHelpingActor(const std::string& helpingActorPostInteractionAnimation, Actor* helpingActor) {
    if (helpingActor) helpingActor->PlayAnimation(AnimationOr(helpingActorPostInteractionAnimation, "ambient"), true);
}
