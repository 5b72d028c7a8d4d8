/*
 * Side objectives about things in the level: hidden objects, a clickable actor that must not
 * arrive, and a stageable that must change stage in time. Init subscribes to M::EM() events, and
 * the handlers compare names before they score, fail or drive the inherited timer. In the stage
 * objective, the event handlers set the timer and a slider flag, Update carries the flag over to
 * the widget, and Complete shuts the stageable down.
 */
#include "level/flow/objectives/prop_objectives.h"

#include "engine/physics/collider.h"
#include "engine/widgets/slider.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/actors/actor.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/stageable.h"
#include "level/world/stations/operative_target.h"

void SideObjectiveHOPA::Init() {
    SideObjective::Init();
    // Score is the handler itself, so each hidden object found counts, with no filter.
    Listen(this, M::EM()->HiddenObjectFound, &SideObjectiveHOPA::Score);
}

void SideObjectiveStopActorFromReachingTarget::ActorAnimPair::Describe(engine::Fields& fields) {
    fields("actorName", actorName);
    fields("animationName", animationName);
    fields("loopAnimation", loopAnimation);
}

void SideObjectiveStopActorFromReachingTarget::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("actorName", actorName);
    fields("failAnimations", failAnimations);
}

void SideObjectiveStopActorFromReachingTarget::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->ClickableActorReachedTarget,
           &SideObjectiveStopActorFromReachingTarget::OnClickableActorReachedTarget);
}

// A single arrival of the named actor fails the objective. The listed actors then play their
// reactions, and those not spawned are skipped.
void SideObjectiveStopActorFromReachingTarget::OnClickableActorReachedTarget(ClickableActor* actor, PathTarget*) {
    if (actor->Name() != actorName) return;
    Complete(false);
    for (const ActorAnimPair& pair : failAnimations) {
        if (const Handle<Actor> onlooker = M::LM()->GetSpawned<Actor>(pair.ActorName())) {
            onlooker->PlayAnimation(pair.AnimationName(), pair.LoopAnimation());
        }
    }
}

void SideObjectiveChangeStageBeforeTimeout::Describe(engine::Fields& fields) {
    TimeoutSideObjective::Describe(fields);
    fields("stageableName", stageableName);
    fields("stageableOnFailAnimation", stageableOnFailAnimation);
    fields("triggerStageIndex", triggerStageIndex);
    fields("resetStageIndex", resetStageIndex);
    fields("displayTimeoutOnSlider", displayTimeoutOnSlider);
}

void SideObjectiveChangeStageBeforeTimeout::Init() {
    TimeoutSideObjective::Init();
    Listen(this, M::EM()->StageableChanged, &SideObjectiveChangeStageBeforeTimeout::OnStageableChanged);
    Listen(this, M::EM()->OperativeTargetAdded, &SideObjectiveChangeStageBeforeTimeout::OnOperativeTargetAdded);
}

void SideObjectiveChangeStageBeforeTimeout::Complete(bool success) {
    // stageableGO stays empty until the watched stageable first reports a stage, so an objective
    // completed before that has nothing to retire.
    if (stageableGO) RetireStageable(success);
    TimeoutSideObjective::Complete(success);
    _showSlider = false;
}

// The collider goes off on success and failure alike; the animation plays only on failure, and
// only if one is named.
void SideObjectiveChangeStageBeforeTimeout::RetireStageable(bool success) {
    if (const auto collider = stageableGO->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    const Handle<Actor> actor = stageableGO->GetComponent<Actor>();
    if (!success && actor && !stageableOnFailAnimation.empty()) {
        actor->PlayAnimation(Actor::SkeletonType::Default, stageableOnFailAnimation, false);
    }
}

bool SideObjectiveChangeStageBeforeTimeout::StageableNameFoundInSlaves(
    const std::vector<std::string>& stageableSlaveNames) const {
    return engine::Contains(stageableSlaveNames, stageableName);
}

void SideObjectiveChangeStageBeforeTimeout::Update() {
    TimeoutSideObjective::Update();
    if (!_slider) return;
    _slider->SetActive(_showSlider);
    // With timeout 12 and _timer 3 the slider stands at 0.25. Once stopped, it keeps its last
    // value but remains visible while _showSlider is set.
    if (_showSlider && !stopped) _slider->SetValue(engine::InverseLerp(0, timeout, _timer));
}

void SideObjectiveChangeStageBeforeTimeout::OnStageableChanged(Stageable* stageable, int index) {
    if (stageable->Name() != stageableName) return;
    if (!stageableGO) stageableGO = stageable->GetObject();
    if (displayTimeoutOnSlider && !_slider) {
        // The slider may be inactive when looked up, as Update hides it outside the countdown, so
        // inactive children are searched too. If none is found, the next stage change tries again.
        _slider = stageable->GetComponentInChildren<engine::Slider>(engine::Inactive::Include);
    }

    if (index == triggerStageIndex) {
        _showSlider = true;
        StartTimer();
    }
    // Tested separately from the trigger: if both indices are equal, the reset has the last word
    // and the slider stays hidden.
    if (index == resetStageIndex) {
        _showSlider = false;
        ResetTimer();
    }
}

void SideObjectiveChangeStageBeforeTimeout::OnOperativeTargetAdded(OperativeTarget* target, Operative*) {
    Handle<Stageable> watched = target->GetComponent<Stageable>();
    // A target with another name still counts if it is a slave of the watched stageable; the
    // master's timer is then the one to block.
    if (target->Name() != stageableName) {
        const Handle<SlaveStageable> slave = target->GetComponent<SlaveStageable>();
        if (!slave || slave->GetMasterName() != stageableName) return;
        watched = slave->GetMasterStageable();
    }
    if (watched) watched->BlockTimer();
    // The countdown stops as soon as an operative is sent, before the work is done. It is reset
    // only when the stageable reaches resetStageIndex.
    StopTimer();
}
