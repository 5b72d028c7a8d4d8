#pragma once

#include "goals/achievements/kinds/counting_achievement.h"

// Achievements for levels and their results.

/// Counts completions of the named levels or, without names, of the levels of some types.
class AchievementCompleteLevel : public CountingAchievement {
public:
    enum class CompleteCondition { First, Replay, Any };

    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;
    std::string GetAchievementType() const override;
    int GetExpectedValue() const override;
    bool IsLevelConsidered(const std::string& levelId) const;

    std::vector<std::string> levelNames;
    std::vector<std::string> levelTypes;
    CompleteCondition completeCondition = CompleteCondition::First;
};

/// Counts the levels on which a certain star was earned.
class AchievementGetStars : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;
    std::string GetAchievementType() const override;
    int GetExpectedValue() const override;

    int requiredStars = 3;
};

/// Counts every star, critter and side objective that is earned for the first time.
class AchievementEarnDiamonds : public CountingAchievement {
public:
    void SubscribeToEvents() override;
    int GetExpectedValue() const override;
};

/// Counts every tap on a critter.
class AchievementGetCritters : public CountingAchievement {
public:
    void SubscribeToEvents() override;
    int GetExpectedValue() const override;
};

/// Counts the levels whose critter has been found.
class AchievementCrittersOnAllLevels : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts side objectives each time they succeed.
class AchievementBeatSideObjectives : public CountingAchievement {
public:
    void SubscribeToEvents() override;
    int GetExpectedValue() const override;
};

/// Counts the levels whose side objective has been done.
class AchievementUniqueSideObjectives : public CountingAchievement {
public:
    void SubscribeToEvents() override;
    int GetExpectedValue() const override;
};

/// Counts completions of a level's replay stage.
class AchievementPlayReplayableLevels : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the coins from replayable levels that already had all their stars.
class AchievementEarnCoinsFromReplayableLevels : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the levels completed with one booster.
class AchievementWinLevelAfterUsingBooster : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;

    std::string boosterId;
};

/// Counts the levels completed since the day began.
class AchievementWinLevelsInDay : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the levels completed since the last failure.
class AchievementWinLevelsInRow : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the story scenes, of levels of some types, that were watched to their end.
class AchievementWatchCutscenes : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;
    int GetExpectedValue() const override;

    std::vector<std::string> levelTypes;
};
