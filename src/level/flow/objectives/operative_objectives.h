#pragma once

#include "engine/engine.h"

#include "level/flow/level_types.h"
#include "level/flow/objectives/side_objective.h"
#include "level/world/operatives/operative_role.h"
#include "level/world/stations/interaction_type.h"

// The side objectives about where the operatives go and how they work.

class ActionOperative;
class Operative;
class OperativeTarget;
class PathTarget;
class PathWalker;

/// Every interaction of a long enough series counts.
class SideObjectiveDoNInteractionsInARow : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    InteractionType interactionType = InteractionType::Default;
    int minimumSeriesLength = 0;

private:
    void OnInteractionSeries(InteractionType type, int length);
};

/// A combo counts once, however long it gets.
class SideObjectivesEarnNBonusesOfType : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    std::string GetObjectivesName() const override { return "_earn_n_bonuses_of_type"; }

    BonusType bonusType = BonusType::Critter;

private:
    void OnBonusEarned(BonusType type, int seriesSize, int score);
};

/// Walk an operative to a place a number of times.
class SideObjectiveReachTarget : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    OperativeRole operativeRole = OperativeRole::Main;
    std::string targetName;
    /// The targets of `subTargetNames` count as well.
    bool hasMultipleTargets = false;
    std::vector<std::string> subTargetNames;

private:
    void OnPathWalkerReachedTarget(PathWalker* walker, PathTarget* target);
};

/// Have an action operative do a number of jobs.
class SideObjectiveUseCharacterNTimes : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    std::string characterName;

private:
    void OnUseCharacterComplete(ActionOperative* actionOperative, bool success);
};

/// Never leave an operative idle for as long as the countdown.
class SideObjectiveMoveBeforeTimeout : public TimeoutSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    OperativeRole operativeRole = OperativeRole::Main;

private:
    void OnOperativeTargetAdded(OperativeTarget* target, Operative* operative);
    void OnOperativeIdle(Operative* operative);
};

/// Leave an operative idle for `timeout` seconds.
class StandStillSideObjective : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Clear() override;

    std::vector<std::string> operativeNames;
    float timeout = 10;

private:
    void Update() override;
    void OnOperativeIdle(Operative* operative);
    void OnOperativeTargetAdded(OperativeTarget* target, Operative* operative);

    float _timer = 0;
    bool _countDown = false;
};
