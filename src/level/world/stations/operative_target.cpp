/*
 * Runs an operative's visit to a station from the tap to the follow-up. A tap picks a worker by
 * role and hands it this station as a target, and when the worker arrives `Interact` turns it away
 * if `_working` is set. Without mechanics the visit ends within that call; with them the
 * `Interaction` routine holds `_working` for the work time, closes the mechanics' action,
 * schedules the follow-up target and only then calls `onFinish`. The `operative` member must be
 * set before `HandlePostInteractionTarget` runs, because the follow-up goes to that operative.
 */
#include "level/world/stations/operative_target.h"

#include "engine/render/sprite_renderer.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/animation_string.h"
#include "level/world/customers/customer.h"
#include "level/world/mechanics/mechanics.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/stageable.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"
#include "profile/player_profile.h"

namespace {

// Null means either that the object has no order spot or that nobody is at it, so callers need a
// single check.
Handle<Customer> CustomerAt(const OperativeTarget& station) {
    const Handle<OrderTarget> spot = station.GetComponent<OrderTarget>();
    return spot ? spot->customer : nullptr;
}

}  // namespace

void OperativeHelper::Describe(engine::Fields& fields) {
    fields("actorName", actorName);
    fields("interactionAnimation", interactionAnimation);
    fields("postInteractionAnimation", postInteractionAnimation);
}

// Both targets marked optional are tested before use in this class, so a station may leave either
// unset.
void OperativeTarget::Describe(engine::Fields& fields) {
    PathTarget::Describe(fields);
    fields("operativeRole", operativeRole);
    fields("mainOperativeHelpers", _mainOperativeHelpers);
    fields("interactionAnimation", interactionAnimation);
    fields("customWorkTime", customWorkTime);
    fields("useStorySpeed", useStorySpeed);
    fields("forcePulseOnClick", forcePulseOnClick);
    fields("noAnimationDisabler", noAnimationDisabler);
    fields("ignoreAmbientAfterInteraction", ignoreAmbientAfterInteraction);
    fields("hideWhileWorking", hideWhileWorking);
    fields("otherObjectsToHideWhileWorking", otherObjectsToHideWhileWorking);
    fields("disappearAfterInteraction", disappearAfterInteraction);
    fields("targetToUnlock", targetToUnlock, engine::optional);
    fields("unlockDelay", unlockDelay);
    fields("postInteractionTarget", postInteractionTarget, engine::optional);
    fields("postInteractionTargetBehaviour", postInteractionTargetBehaviour);
    fields("ignoreLockForPostInteractionTaret", ignoreLockForPostInteractionTaret);
}

void OperativeTarget::Start() { currentMechanics = GetComponent<Mechanics>(); }

// The cleaner's role wins only while the spot needs cleaning; a station lacking either component
// keeps its own `operativeRole`.
OperativeRole OperativeTarget::OperativeRole() const {
    const Handle<ServicePoint> point = GetComponent<ServicePoint>();
    const Handle<OrderTarget> spot = GetComponent<OrderTarget>();
    return point && spot && spot->NeedsCleaning() ? point->cleaner : operativeRole;
}

// The role named by an ordered item comes first, then the station's current role. If nobody holds
// the chosen role, the main operative is sent, and without one the tap does nothing.
void OperativeTarget::OnBubbleCicked() {
    const Handle<ServicePoint> point = GetComponent<ServicePoint>();
    const auto customRole = point ? point->CustomRoleForOrder() : std::nullopt;
    Handle<Operative> worker = M::LM()->GetOperativeByRole(customRole.value_or(OperativeRole()));
    if (!worker) worker = M::LM()->GetMainOperative();
    if (worker) worker->AddTarget(this);
}

// The hold taken here is given back by `OnVisitAbandoned` when the visit comes to nothing.
void OperativeTarget::OnTargetAdded() {
    StartBlinking();
    if (const auto waiting = CustomerAt(*this)) waiting->HoldSatisfactionDrop();
}

// Blinking goes on if this visitor has the station in its schedule again, but the customer's hold
// is released either way.
void OperativeTarget::OnVisitAbandoned(const Operative& visitor) {
    StopBlinkingUnlessScheduled(visitor);
    if (const auto waiting = CustomerAt(*this)) waiting->ReleaseSatisfactionHold();
}

// The same operative may have a later visit here in its schedule, and the blinking must last until
// that one.
void OperativeTarget::StopBlinkingUnlessScheduled(const Operative& visitor) {
    if (!visitor.HasTargetInSchedule(this)) StopBlinking();
}

void OperativeTarget::RecordVisit() const { M::PP()->VisitOperativeTarget(Name()); }

// On true `onFinish` has already been called, so the caller must return at once and not finish the
// visit again. The walker must carry an `Operative`.
bool OperativeTarget::TurnAwayIfWorking(PathWalker& walker, const Action& onFinish) {
    if (!_working) return false;
    StopBlinkingUnlessScheduled(*walker.GetComponent<Operative>());
    onFinish();
    return true;
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references would dangle after the first wait. `coming` is tested before any wait, so if it is
// already false `begin` runs without losing a frame.
Routine OperativeTarget::WaitForGuest(Handle<Operative> worker, std::function<bool()> coming, Action onFinish,
                                      std::function<void(Action)> begin) {
    PlayInteractionAnimation(worker.Get(), "ambient");
    while (coming()) {
        if (!worker || worker->currentInteractiontarget != this) co_return;  // she was called off meanwhile
        // The station is put back in the schedule before `onFinish` lets the worker go, so the
        // visit is postponed and not lost. The inner check prevents a duplicate entry.
        if (worker->HasVisitLinedUpElsewhere(this)) {
            if (!worker->HasVisitLinedUp(this)) worker->AddTarget(this);
            co_return onFinish();
        }
        co_await engine::NextFrame();
    }
    if (worker) begin(std::move(onFinish));
}

// The visit is recorded even when the worker is then turned away.
void OperativeTarget::Interact(PathWalker* walker, Action onFinish) {
    RecordVisit();
    if (TurnAwayIfWorking(*walker, onFinish)) return;

    operative = walker->GetComponent<Operative>();
    StopBlinkingUnlessScheduled(*operative);
    // Assigned on every visit that gets this far, so a station without the flag also clears one
    // left by an earlier station.
    operative->ignoreNextAmbient = ignoreAmbientAfterInteraction;

    if (currentMechanics) {
        StartRoutine(Interaction(operative, std::move(onFinish), currentMechanics));
        interactionType = currentMechanics->GetInteractionType();
        world::Gameplay()->CheckInteractionSeries(interactionType);
        return;
    }
    // A station with a follow-up target but no mechanics only passes the operative on: neither the
    // animation nor the clearing of the virtual item happens.
    if (postInteractionTarget) {
        HandlePostInteractionTarget(InteractionType::Default, false);
    } else {
        PlayInteractionAnimation(walker, interactionAnimation);
        operative->SetVirtualItem(nullptr);
    }
    onFinish();
}

// The work time is spent even when success is not predicted; only the animation differs. `worker`
// is tested again after the wait because the operative may be gone by then.
Routine OperativeTarget::Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> mechanics) {
    _working = true;
    _actionStarted = mechanics->TryActionStart(worker, nullptr, nullptr);
    if (mechanics->PredictSuccess()) {
        PlayInteractionAnimation(worker, AnimationOr(interactionAnimation, "work"));
    } else if (!noAnimationDisabler) {
        StartRoutine(worker->NoCoroutine());
    }

    // `interactBeforeWorkAnim` decides on which side of the wait the stageable moves, so it moves
    // once per visit.
    if (!_stageable) _stageable = GetComponent<Stageable>();
    if (_stageable && _stageable->interactBeforeWorkAnim) _stageable->Interact();
    SetHiddenForWork(true);

    co_await engine::Seconds(WorkTime("workTime"));

    if (_stageable && !_stageable->interactBeforeWorkAnim) _stageable->Interact();
    // Cleared before `onFinish`, so the station already accepts a new visitor when the operative
    // goes on.
    _working = false;
    if (_actionStarted && worker) mechanics->OnActionEnd(worker);
    SetHiddenForWork(false);
    // Runs as a routine of its own, so `unlockDelay` does not keep the operative here.
    StartRoutine(UnlockNextTarget());
    if (disappearAfterInteraction) world::SetShownAndTappable(*GetObject(), false);
    HandlePostInteractionTarget(InteractionType::Default, worker && worker->targetLock);
    onFinish();
}

// With `customWorkTime` at 2.5 the work takes 2.5 seconds whatever the balance says; at 0 or below
// the balance value is used.
float OperativeTarget::WorkTime(const std::string& balanceName) const {
    return customWorkTime > 0 ? customWorkTime : world::Balance(balanceName, *this);
}

// Switches renderers and not the object itself, so that the work routine keeps running while the
// station is out of sight.
void OperativeTarget::SetHiddenForWork(bool hidden) {
    if (!hideWhileWorking) return;
    if (const auto own = GetComponent<engine::SpriteRenderer>()) own->SetEnabled(!hidden);
    for (const auto& other : otherObjectsToHideWhileWorking) {
        if (other) other->SetEnabled(!hidden);
    }
}

// The target is tested after the delay, since it may disappear in the meantime.
Routine OperativeTarget::UnlockNextTarget() {
    co_await engine::Seconds(unlockDelay);
    if (targetToUnlock) targetToUnlock->SetActive(true);
}

// Only `NoNo` counts as failure. Under `OnSuccess`, `Default` therefore schedules the target and
// `NoNo` does not, while `WhenIdle` ignores the kind and asks whether the operative's schedule is
// empty.
void OperativeTarget::HandlePostInteractionTarget(InteractionType finishedType, bool breakLock) {
    if (!operative || !postInteractionTarget) return;
    using enum PostInteractionTargetBehaviour;
    const bool due = postInteractionTargetBehaviour == Always ||
                     (postInteractionTargetBehaviour == OnSuccess && finishedType != InteractionType::NoNo) ||
                     (postInteractionTargetBehaviour == WhenIdle && !operative->HasyAnyTargetInSchedule());
    if (due) operative->AddTarget(postInteractionTarget, true, breakLock, ignoreLockForPostInteractionTaret);
}

// A missing walker, a walker without an actor and an empty name are all ignored, so callers can
// pass optional animations unchecked.
void OperativeTarget::PlayInteractionAnimation(PathWalker* walker, const std::string& animationName) {
    if (walker && walker->Actor && !animationName.empty()) walker->Actor->PlayFacing(workDirection, animationName);
}

// The first actor of that name wins. An empty or unknown name gives null, which callers must test
// for.
Handle<Actor> OperativeTarget::GetHelpingActor(const std::string& actorName) {
    for (const auto& actor : M::LM()->GetActors()) {
        if (actor && !actorName.empty() && actor->Name() == actorName) return actor;
    }
    return nullptr;
}
