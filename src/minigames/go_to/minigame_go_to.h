#pragma once

#include "level/flow/minigame/minigame.h"

class Operative;
class OperativeTarget;

/// Places in the level to be visited: a tap on one sends its operative there. Won when all have been; never timed.
class MinigameGoTo : public Minigame {
public:
    struct Target {
        void Describe(engine::Fields& fields);

        Handle<MinigameElementButton> button;
        /// Its role says who goes.
        Handle<OperativeTarget> operativeTarget;
        /// Seconds of work on arrival, and the animation after it.
        float onReachDelay = 0;
        std::string onReachAnimation = "ambient";
        /// Played after the work. It gets no `Init`, so it must be one without a popup.
        Handle<Minigame> minigamePopup;
        /// The key of what the operative says afterwards.
        std::string bubbleText;
    };

    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnButtonUp(MinigameElementButton* button) override;
    void OnMinigameFinish(bool interrupted) override;
    void HandleNestedGameplayFinish() override {}

    Routine OnReachTarget(Target target, bool skip);
    void CheckMinigameFinish(bool skip);

    std::vector<Target> targets;
    bool useStorySpeed = true;
    std::string movementAnimationName = "walk";
    float movementSpeed = 2;
    std::string OnFinishAnimationName = "ambient";
    /// Shows the share of places reached on the briefing panel's bar.
    bool displayProgress = false;

private:
    static Handle<Operative> OperativeFor(const Target& target);
    void Arrive(const Target& target);
    void MarkReached(const Target& target);

    std::vector<Target> _reachedTargets;
    /// Those that are locked for a visit.
    std::vector<Handle<Operative>> _visitors;
};
