/*
 * Sends an actor along a list of stops and, when it is tapped, back to its home place.
 * TryReachTarget starts the walk to the current stop, and the arrival starts OnReachTarget, which
 * settles the actor, advances the index, waits and calls TryReachTarget again. The last stop ends
 * this chain and makes further taps do nothing. A tap before that cancels the wait and resets the
 * index, so that the arrival at home begins the round anew.
 */
#include "level/world/props/clickable_actor.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/animation_string.h"
#include "level/world/paths/path_walker.h"
#include "level/world/spots/order_target.h"
#include "level/world/surroundings.h"
#include "ui/input/selection/selectable_station.h"

void ClickableActor::Init(PathTarget* target, bool ignoreClicksBetweenStops) {
    _ignoreClicksBetweenStops = ignoreClicksBetweenStops;
    _associatedActors.clear();
    _targets.clear();
    _actor = GetComponent<Actor>();
    _bubbleSpeaker = GetComponent<BubbleSpeaker>();
    _homeTarget = target;
    AddTapArea();
}

void ClickableActor::AddTapArea() {
    const Vec2 size = GetComponent<engine::SkeletonAnimation>()->PoseBounds().Size();
    const auto collider = GetObject()->AddComponent<engine::BoxCollider>();
    collider->size = size;
    // Raises the centre by half the height, so that the area begins at the actor's origin: a pose
    // 3 units high gets its centre at 1.5.
    collider->offset = {0, size.y / 2};
}

void ClickableActor::TryReachTarget() {
    // Runs before the index is checked, so that the bubble and the station are released even when
    // there is no further stop.
    LeaveStop();
    if (!engine::IsIndexOf(_targets, currentTargetIndex)) return;
    walks = true;
    WalkToStop(_targets[currentTargetIndex], true, _walkAnimationName);
    if (currentTargetIndex == 0) M::EM()->OnClickableActorSetOff(this);
}

void ClickableActor::WalkToStop(Handle<PathTarget> stop, bool useStorySpeed, const std::string& animationName) {
    // The stop is captured by value, because the callback runs after this call has returned. The
    // routine's handle is kept so that OnClick can cancel the wait.
    const auto arrive = [this, stop] { _stopRoutine = StartRoutine(OnReachTarget(stop)); };
    GetComponent<PathWalker>()->WalkTo(stop, {this, arrive}, nullptr, useStorySpeed, animationName);
}

Routine ClickableActor::OnReachTarget(Handle<PathTarget> target) {
    walks = false;
    if (_actor) PlayStopAnimations(*target);
    // The last stop leaves the routine here, before a bubble is shown, the index advances or the
    // wait begins.
    if (!_targets.empty() && target == _targets.back()) {
        _targetReached = true;
        co_return M::EM()->OnClickableActorReachedTarget(this, target);
    }

    currentlyOccupiedSelectableStation = target->GetComponent<SelectableStation>();
    if (currentlyOccupiedSelectableStation) currentlyOccupiedSelectableStation->SetOverrideGameObject(GetObject());
    // Home does not advance the index, so after a tap has reset it to 0 the next walk leads to the
    // first stop.
    if (target != _homeTarget && _bubbleSpeaker) {
        ++currentTargetIndex;
        _bubble = world::ShowExclamationMark(_bubbleSpeaker);
    }

    co_await engine::Seconds(M::BM()->SimpleServiceRenewDelay());
    // Once all events are finished the actor stays where it is.
    if (!world::AllEventsFinished()) TryReachTarget();
}

void ClickableActor::PlayStopAnimations(PathTarget& stop) {
    const Handle<OrderTarget> spot = stop.GetComponent<OrderTarget>();
    _actor->PlayFacing(stop.workDirection, AnimationOr(spot ? spot->consumeAnimation : "", "ambient"));
    for (const auto& onlooker : _associatedActors) {
        if (onlooker) onlooker->PlayAnimation(spot ? spot->storyCustomerNotServedAnimation : "ambient", true);
    }
}

void ClickableActor::OnClick() {
    if (_targetReached || (walks && _ignoreClicksBetweenStops)) return;
    // Otherwise the wait at the stop would run out and send the actor onwards while it is heading
    // home.
    _stopRoutine.Stop();
    LeaveStop();
    WalkToStop(_homeTarget, false, "");
    currentTargetIndex = 0;
}

void ClickableActor::LeaveStop() {
    // Each handle is emptied as it is read, so a repeated call, as from TryReachTarget after a
    // tap, finds nothing left to hide or reset.
    if (const auto bubble = std::exchange(_bubble, nullptr)) bubble->Hide();
    if (const auto station = std::exchange(currentlyOccupiedSelectableStation, nullptr))
        station->ResetOverrideGameObject();
}
