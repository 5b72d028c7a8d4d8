#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Actor;
class SlaveStageable;

/// A scene object that steps through a list of looks, when it is worked on or by a timer.
class Stageable : public engine::Component {
public:
    enum class ActionType { None, NextStage, PreviousStage, Loop, SpecificStage };

    struct Stage {
        enum class stageObectsActionType { Enable, Disable };

        void Describe(engine::Fields& fields);
        void Set(Actor* actor, engine::SpriteRenderer* spriteRenderer) const;
        void Reset() const;

        Asset<engine::Sprite> stageSprite;
        std::string stageAnimation;
        Handle<engine::Object> stageGameObject;
        stageObectsActionType stageObjectsAction = stageObectsActionType::Enable;
    };

    void Describe(engine::Fields& fields) override;
    void Init();

    /// Applies the action here and on the slaves.
    virtual void Interact(ActionType at);
    void Interact() { Interact(actionType); }

    /// An index out of range only restarts the timer.
    void SetStage(int stageIndex);
    void NextStage() { SetStage(_currentStageIndex + 1); }
    void PreviousStage() { SetStage(_currentStageIndex - 1); }
    int CurrentStageIndex() const { return _currentStageIndex; }
    int StageCount() const { return static_cast<int>(stages.size()); }

    /// Holds the timer, and those of the slaves, until the next change of stage.
    void BlockTimer();
    std::vector<std::string> GetSlaveStageablesNames() const;

    std::vector<Handle<SlaveStageable>> slaveStageables;
    std::vector<Stage> stages;
    int initialStageIndex = 0;
    ActionType actionType = ActionType::None;
    /// What the timer does.
    ActionType autoActionType = ActionType::None;
    float autoActionTimeout = 0;
    bool interactBeforeWorkAnim = false;
    int actionTargetStageIndex = 0;

private:
    void Update() override;

    bool _timerBlocked = false;
    Handle<Actor> _actor;
    Handle<engine::SpriteRenderer> _spriteRenderer;
    int _currentStageIndex = 0;
    bool _haltAutoActionUntilFirstAction = false;
    float _timer = 0;
};

/// A stageable that moves in step with its master. Working on it works on the master.
class SlaveStageable : public Stageable {
public:
    using Stageable::Interact;
    void Interact(ActionType at) override;
    void SlaveInteract(ActionType at) { Stageable::Interact(at); }

    void SetMaster(Stageable* masterStageable) { _masterStageable = masterStageable; }
    Handle<Stageable> GetMasterStageable() const { return _masterStageable; }
    /// Empty without a master.
    std::string GetMasterName() const;

private:
    Handle<Stageable> _masterStageable;
};
