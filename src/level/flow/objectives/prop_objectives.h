#pragma once

#include "engine/engine.h"

#include "level/flow/objectives/side_objective.h"

// The side objectives about the scene's props and story characters.

namespace engine {
class Slider;
}

class ClickableActor;
class Operative;
class OperativeTarget;
class PathTarget;
class Stageable;

/// Find a number of hidden objects.
class SideObjectiveHOPA : public SideObjective {
public:
    void Init() override;
};

/// Keep sending a clickable actor home, so that it never arrives.
class SideObjectiveStopActorFromReachingTarget : public AvoidanceSideObjective {
public:
    struct ActorAnimPair {
        void Describe(engine::Fields& fields);
        const std::string& ActorName() const { return actorName; }
        const std::string& AnimationName() const { return animationName; }
        bool LoopAnimation() const { return loopAnimation; }

        std::string actorName;
        std::string animationName;
        bool loopAnimation = false;
    };

    void Describe(engine::Fields& fields) override;
    void Init() override;
    std::string GetObjectivesName() const override { return "_stop_actor_from_reaching_target"; }

    std::string actorName;
    std::vector<ActorAnimPair> failAnimations;

private:
    void OnClickableActorReachedTarget(ClickableActor* actor, PathTarget* target);
};

/// Whenever a stageable reaches its trigger stage, attend to it before the countdown runs out.
class SideObjectiveChangeStageBeforeTimeout : public TimeoutSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Complete(bool success) override;
    bool StageableNameFoundInSlaves(const std::vector<std::string>& stageableSlaveNames) const;

    std::string stageableName;
    std::string stageableOnFailAnimation;
    int triggerStageIndex = 0;
    int resetStageIndex = 0;
    /// The first slider below the stageable shows the time left.
    bool displayTimeoutOnSlider = false;

private:
    void Update() override;
    void OnStageableChanged(Stageable* stageable, int index);
    void OnOperativeTargetAdded(OperativeTarget* target, Operative* operative);
    void RetireStageable(bool success);

    Handle<engine::Object> stageableGO;
    Handle<engine::Slider> _slider;
    bool _showSlider = false;
};
