/*
 * Steps a scene object through stages that set its sprite, its animation and the state of another
 * object. Interact turns an action into an index, and SetStage undoes the old stage, applies the
 * new one and reports it. Update counts down to the automatic action, and SetStage refills the
 * timer. Work on a slave goes to its master, which changes itself and then its slaves, so the
 * master's Init must have tied them together first.
 */
#include "level/world/props/stageable.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/world/actors/actor.h"

void Stageable::Stage::Describe(engine::Fields& fields) {
    fields("stageSprite", stageSprite);
    fields("stageAnimation", stageAnimation);
    fields("stageGameObject", stageGameObject, engine::optional);
    fields("stageObjectsAction", stageObjectsAction);
}

void Stageable::Stage::Set(Actor* actor, engine::SpriteRenderer* spriteRenderer) const {
    if (actor) actor->PlayAnimation(stageAnimation, true);
    if (spriteRenderer) spriteRenderer->sprite = stageSprite;
    if (stageGameObject) stageGameObject->SetActive(stageObjectsAction == stageObectsActionType::Enable);
}

void Stageable::Stage::Reset() const {
    if (stageGameObject) stageGameObject->SetActive(stageObjectsAction == stageObectsActionType::Disable);
}

void Stageable::Describe(engine::Fields& fields) {
    fields("stages", stages);
    fields("slaveStageables", slaveStageables);
    fields("initialStageIndex", initialStageIndex);
    fields("actionType", actionType);
    fields("actionTargetStageIndex", actionTargetStageIndex);
    fields("interactBeforeWorkAnim", interactBeforeWorkAnim);
    fields("autoActionType", autoActionType);
    fields("autoActionTimeout", autoActionTimeout);
    fields("haltAutoActionUntilFirstAction", _haltAutoActionUntilFirstAction);
}

void Stageable::Init() {
    _actor = GetComponent<Actor>();
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (_actor) _actor->Init("", "");

    // With three stages an initial index of 5 becomes 2. With none, the inner max keeps the upper
    // bound at 0 instead of -1, and SetStage then returns at its range check.
    initialStageIndex = engine::Clamp(initialStageIndex, 0, std::max(StageCount() - 1, 0));
    SetStage(initialStageIndex);
    for (const auto& slave : slaveStageables) slave->SetMaster(this);
}

void Stageable::Interact(ActionType at) {
    _haltAutoActionUntilFirstAction = false;
    switch (at) {
        case ActionType::None: break;
        case ActionType::NextStage: NextStage(); break;
        case ActionType::PreviousStage: PreviousStage(); break;
        case ActionType::Loop: SetStage(_currentStageIndex + 1 < StageCount() ? _currentStageIndex + 1 : 0); break;
        case ActionType::SpecificStage: SetStage(actionTargetStageIndex); break;
    }
    // SlaveInteract runs the base version; the slave's own Interact would send the work back here
    // without end. Each slave steps through its own stages, so SpecificStage uses the slave's
    // actionTargetStageIndex.
    for (const auto& slave : slaveStageables) slave->SlaveInteract(at);
}

void Stageable::SetStage(int stageIndex) {
    _timerBlocked = false;
    _timer = autoActionTimeout;
    if (!engine::IsIndexOf(stages, stageIndex)) return;

    // Undoing the old stage comes first, so an object that both stages enable ends up enabled. The
    // current index is in range here: it starts at 0 and changes only after the check above.
    stages[_currentStageIndex].Reset();
    _currentStageIndex = stageIndex;
    stages[stageIndex].Set(_actor, _spriteRenderer);
    M::EM()->OnStageableChanged(this, stageIndex);
}

void Stageable::BlockTimer() {
    _timerBlocked = true;
    for (const auto& slave : slaveStageables) slave->BlockTimer();
}

std::vector<std::string> Stageable::GetSlaveStageablesNames() const {
    std::vector<std::string> names;
    for (const auto& slave : slaveStageables) names.push_back(slave->Name());
    return names;
}

void Stageable::Update() {
    if (autoActionType == ActionType::None || _haltAutoActionUntilFirstAction || _timerBlocked) return;
    if (_timer < 0) {
        // The call is virtual, so the timer of a slave drives its master.
        Interact(autoActionType);
    } else {
        _timer -= engine::Time::Delta();
    }
}

void SlaveStageable::Interact(ActionType at) {
    if (_masterStageable) _masterStageable->Interact(at);
}

std::string SlaveStageable::GetMasterName() const { return _masterStageable ? _masterStageable->Name() : ""; }
