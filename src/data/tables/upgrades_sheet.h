#pragma once

#include "data/tables/sheet_target.h"

enum class Parameter;

/// One upgrade of a location: its price and reach on each of its levels, which are numbered 0, 1 and 2.
struct UpgradesSheetData {
    /// Empty for a level that does not exist.
    std::vector<std::string> GetAffectedObjects(int level) const;
    bool AnyAffectedObjectsContains(const std::string& objectName) const;
    /// The price, or -1 when the level has none.
    int GetCost(int level) const;

    std::string GetRecommendationForLevel(int level) const;
    /// Whether an upgrade level above the bought one (-1 for none) is recommended by the time of `levelName`.
    bool HasRecommendationForLevel(const std::string& levelName, int upgradeLevel) const;

    std::string GetEpisodeForLevel(int upgradeLevel) const;
    /// Whether the upgrade level only unlocks in an episode later than `episodeID`.
    bool IsUnlockedOnEpisode(int currentUpgradeLevel, const std::string& episodeID) const;
    bool IsOnEpisode(int currentUpgradeLevel, const std::string& episodeID) const;

    std::string uniqueId, upgradeDisplayName, locationNumber, upgradeId, unlockLevel;
    std::vector<std::string> affectedObjectsLevel1, affectedObjectsLevel2, affectedObjectsLevel3;
    std::string costLevel1, costLevel2, costLevel3;
    std::string recommendationLevel1, recommendationLevel2, recommendationLevel3;
    std::string episodeLevel1, episodeLevel2, episodeLevel3;
};

/// The upgrades on sale, by unique id and in table order.
class UpgradesSheet : public SheetTarget {
public:
    using UpgradesSheetData = ::UpgradesSheetData;

    UpgradesSheet(const std::string& text, const std::string& name);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    const UpgradesSheetData* GetUpgradeSheetData(const std::string& uniqueId) const;
    std::string GetUpgradeDisplayName(const std::string& uniqueId) const;
    std::vector<std::string> GetUniqueIds() const;
    /// The highest level that can be bought, or -1.
    int GetUpgradeMaxLevel(const std::string& uniqueId) const;
    /// Whether the level's location sells an upgrade of `parameter` for that object (for any, when it is empty).
    bool UpgradeExists(Parameter parameter, const std::string& affectedObject, const std::string& levelID) const;

    engine::OrderedMap<std::string, UpgradesSheetData> rows;
};

/// By how much each level of an upgrade changes its parameters, and how that is described.
struct UpgradesBalanceSheetData {
    std::string DescForLevel(int level) const;

    std::string upgradeId;
    std::vector<std::string> valuesLevel1, valuesLevel2, valuesLevel3;
    std::string descLevel1, descLevel2, descLevel3;
};

/// The strength of each kind of upgrade, by upgrade id.
class UpgradesBalanceSheet : public SheetTarget {
public:
    using UpgradesBalanceSheetData = ::UpgradesBalanceSheetData;

    UpgradesBalanceSheet(const std::string& text, const std::string& name);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    const UpgradesBalanceSheetData* GetUpgradeBalanceSheetData(const std::string& upgradeId) const;
    std::vector<std::string> GetUpgradeValuesForLevel(const std::string& upgradeId, int level) const;
    std::string GetUpgradeDescription(const std::string& upgradeId, int level) const;

    engine::OrderedMap<std::string, UpgradesBalanceSheetData> rows;
};
