/*
 * Sends operatives to places in the level and finishes once every place has been reached. A tap
 * leads through OnButtonUp to a walk, then to Arrive and the OnReachTarget routine, which plays
 * the work, an optional nested minigame and a speech bubble in turn. An operative's targetLock is
 * held from the tap to the end of the visit, and _visitors remembers who holds one, so that
 * finishing early can release them. _reachedTargets outlives the finish and is undone at the next
 * start.
 */
#include "minigames/go_to/minigame_go_to.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/actors/actor.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

void MinigameGoTo::Target::Describe(engine::Fields& fields) {
    fields("button", button);
    fields("operativeTarget", operativeTarget);
    fields("onReachDelay", onReachDelay);
    fields("onReachAnimation", onReachAnimation);
    fields("minigamePopup", minigamePopup, engine::optional);
    fields("bubbleText", bubbleText);
}

void MinigameGoTo::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("targets", targets);
    fields("useStorySpeed", useStorySpeed);
    fields("movementAnimationName", movementAnimationName);
    fields("movementSpeed", movementSpeed);
    fields("OnFinishAnimationName", OnFinishAnimationName);
    fields("displayProgress", displayProgress);
}

void MinigameGoTo::OnStart() {
    Minigame::OnStart();
    // Brings back the buttons that MarkReached hid. The exchange also empties the list, so
    // progress counts from zero again.
    for (const Target& target : std::exchange(_reachedTargets, {})) target.button->SetActive(true);
}

void MinigameGoTo::OnUpdate(float /*deltaTime*/) {
    for (const Handle<Actor>& actor : M::LM()->GetActors()) {
        if (actor) actor->OnUpdate();
    }
}

Handle<Operative> MinigameGoTo::OperativeFor(const Target& target) {
    return M::LM()->GetOperativeByRole(target.operativeTarget->operativeRole);
}

void MinigameGoTo::OnButtonUp(MinigameElementButton* button) {
    const auto target = std::ranges::find_if(targets, [&](const Target& t) { return t.button == button; });
    if (target == targets.end()) return;
    const Handle<Operative> operative = OperativeFor(*target);
    // An operative makes one visit at a time, so taps that need the same one are ignored until it
    // is unlocked. Different operatives can be under way together.
    if (!operative || operative->targetLock) return;

    operative->targetLock = true;
    _visitors.push_back(operative);
    // The place is captured by value, because the callback runs long after the iterator is gone. A
    // speed of 2.5 gives the animation string walk(spd=2.5).
    operative->WalkTo(target->operativeTarget, {this, [this, place = *target] { Arrive(place); }}, {}, useStorySpeed,
                      fmt::format("{}(spd={})", movementAnimationName, movementSpeed));
}

void MinigameGoTo::Arrive(const Target& target) {
    const Handle<Operative> operative = OperativeFor(target);
    if (!IsActive()) return operative->Idle();  // skipped on the way
    target.operativeTarget->Interact(operative, {operative.Get(), &Operative::Idle});
    StartRoutine(OnReachTarget(target, false));
}

void MinigameGoTo::MarkReached(const Target& target) {
    // Hiding the button keeps a place from being visited and counted twice.
    target.button->SetActive(false);
    _reachedTargets.push_back(target);
    if (!displayProgress) return;
    // With one of four places reached this is 0.25. Dividing the sizes as integers would give 0
    // until the last.
    const float share = static_cast<float>(_reachedTargets.size()) / static_cast<float>(targets.size());
    M::UI()->gamePlayMenu->ingameBriefing->SetProgress(share);
}

// Takes its target by value, because a reference could dangle once the routine has waited and the
// caller has returned.
Routine MinigameGoTo::OnReachTarget(Target target, bool skip) {
    MarkReached(target);
    const Handle<Operative> operative = OperativeFor(target);
    // An operative may have no actor; the animations are then skipped, while the waits and the
    // unlocking go on as usual.
    const Handle<Actor> actor = operative->Actor;
    if (actor) actor->PlayFacing(target.operativeTarget->workDirection, target.operativeTarget->interactionAnimation);
    co_await engine::Seconds(target.onReachDelay);
    if (actor) actor->PlayAnimation(Actor::SkeletonType::Default, target.onReachAnimation, true);

    if (target.minigamePopup) {
        target.minigamePopup->OnStart();
        while (target.minigamePopup->GetObject()->IsActive()) co_await engine::NextFrame();
    }
    if (operative->bubbleSpeaker && !target.bubbleText.empty()) {
        M::UI()->bubbleCanvas->ShowStoryBubble(operative->bubbleSpeaker, M::LANG()->Item(target.bubbleText));
    }
    while (M::LM()->storyBubble) co_await engine::NextFrame();

    if (actor) actor->PlayAnimation(Actor::SkeletonType::Default, OnFinishAnimationName, false);
    // Unlocking and leaving _visitors come before the check, which may end the whole minigame.
    operative->targetLock = false;
    engine::RemoveFirst(_visitors, operative);
    CheckMinigameFinish(skip);
}

void MinigameGoTo::CheckMinigameFinish(bool /*skip*/) {
    if (_reachedTargets.size() == targets.size()) OnMinigameFinish(false);
}

void MinigameGoTo::OnMinigameFinish(bool interrupted) {
    // Visits that are cut short must not leave anybody locked.
    for (const Handle<Operative>& visitor : std::exchange(_visitors, {})) {
        // The list was emptied by the exchange, so a second finish cannot release an operative
        // that has been locked again since.
        if (visitor) visitor->targetLock = false;
    }
    Minigame::OnMinigameFinish(interrupted);
}
