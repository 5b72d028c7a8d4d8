#pragma once

#include "data/tables/sheet_target.h"

/// One level: what it is, where its scripts are, and what it offers on each difficulty.
/// Difficulties are 0 easy, 1 medium and 2 hard.
struct LevelSheetData {
    bool IsReplayable() const;
    int GetPremiumCurrencyForDifficulty(int difficulty) const;

    // Flags: "C" critter, "S" story, "U" unlocker, "O" side objective; "X" alone means no such difficulty.
    bool HasCritter(int difficulty) const;
    bool HasStoryOnDifficulty(int difficulty) const;
    bool HasUnlockerOnDifficulty(int difficulty) const;
    bool HasObjectiveOnDifficulty(int difficulty) const;
    bool LevelHasObjective() const;
    bool LevelHasCritter() const;
    bool LevelHasStory() const;
    bool DifficultieHasFlag(std::string_view flag, int difficulty) const;
    bool DifficultiesHaveFlag(std::string_view flag) const;
    bool DifficultiesHasOnlyX(int difficulty) const;
    /// The lowest difficulty with a side objective, or -1.
    int GetObjectiveUnlockDifficultyLevel() const;
    /// The lowest difficulty with a story, or -1.
    int GetStoryUnlockDifficultyLevel() const;

    // Stars
    int GetAmountOfStars() const;
    bool LastStarReached() const;
    /// `star()[s][d]` is the threshold of star s + 1 on difficulty d.
    std::array<std::array<std::string, 3>, 3> star() const;

    int levelOrder = 0;   // among the rows of its kind, from 1; 0 for cutscenes
    int levelNumber = 0;  // along the chain of levels that unlock it
    std::string place;    // "FILE:LINE: " of its row, for reports
    std::string level, number, unlockedBy, type;
    std::string enviroLabel, enviroBefore, enviroAfter;
    std::string storyDoc, gameplayDoc;
    std::string navbarButtonColor;
    std::string replayable;  // the gameplay worksheet of a replay
    std::string easy, medium, hard;
    std::string premiumCurrencyRewardEasy, premiumCurrencyRewardMedium, premiumCurrencyRewardHard;
    std::string star1Easy, star2Easy, star3Easy;
    std::string star1Medium, star2Medium, star3Medium;
    std::string star1Hard, star2Hard, star3Hard;
    std::string starReplayable;
    bool hasReplayableColumn = false;
};

/// Every level of the game, by id and in table order.
class LevelSheet : public SheetTarget {
public:
    using LevelSheetData = ::LevelSheetData;

    LevelSheet(const std::string& text, const std::string& name);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    /// Fills in each row's `levelNumber`, once all main tables exist.
    void LoadLevelNumbers();
    /// The row of a level, or null.
    const LevelSheetData* Find(const std::string& levelID) const;
    static bool IsLevelAdditional(const std::string& levelID, const std::string& levelType = {});

    engine::OrderedMap<std::string, LevelSheetData> rows;

private:
    LevelSheetData ReadRow(const SheetRow& row) const;
    int NextOrder(const std::string& type);

    int _levelOrder = 0;
    int _multiplayerLevelOrder = 0;
    int _MLOrder = 0;
};
