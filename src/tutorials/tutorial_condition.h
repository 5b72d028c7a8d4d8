#pragma once

#include "engine/engine.h"

/// The kinds from `CurrentLevel` on are for level tutorials only.
enum class TutorialConditionType {
    LevelComplete,
    CollectiblePurchased,
    PreviouslyPlayedLevel,
    SourceContent,
    StoryAchievementSeen,
    CurrentContent,
    ConfigParameterSet,
    CurrentMenu,
    LocationMarkerEnabled,
    PopupOpen,
    ObjectiveIsOpened,
    UITutorialSeen,
    LevelCompletedTwoTimes,
    LevelCompletedThreeTimes,
    CurrentLevel,
    CurrentDifficulty,
    IsReplayable,
    UpgradeNotBought,
    BoosterNotSelected,
    BoosterUsed,
    BoosterNotUsed,
    /// The free-to-play edition's lives are below full: a level was lost or left not long ago.
    LivesNotFull,
};

/// What must hold for a step of the tutorials table to play.
struct TutorialCondition {
    using ConditionType = TutorialConditionType;

    ConditionType conditionType = ConditionType::LevelComplete;
    std::string argument;
    bool value = false;

    /// Reads an entry of the conditions cell, such as "levComp(3_2)". Nothing for an unknown keyword.
    static std::optional<TutorialCondition> Parse(const std::string& entry);

    void SetConditionType(ConditionType type) { conditionType = type; }
    void SetArgument(std::string text) { argument = std::move(text); }
    void SetValue(bool expected) { value = expected; }

    bool Check() const;
};

/// What must hold for a UI tutorial sequence to play. Most kinds compare their answer with `value`.
struct UITutorialCondition {
    using ConditionType = TutorialConditionType;

    ConditionType conditionType = ConditionType::LevelComplete;
    std::string argument;
    bool value = false;

    void Describe(engine::Fields& fields);
    bool Check() const;
};
