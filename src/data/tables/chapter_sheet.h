#pragma once

#include "data/tables/sheet_target.h"

/// One page of the level bar: its levels, and the location, episode and chapter they belong to.
struct ChapterSheetData {
    bool HasLevel(const std::string& levelID) const;

    std::string id, navbar, episode, chapter, map;
    std::vector<std::string> levels;
    std::string flags, mainScene, locationGroup, gameplayDoc, storyDoc;
};

/// The pages of the level bar, by id and in table order.
class ChapterSheet : public SheetTarget {
public:
    using ChapterSheetData = ::ChapterSheetData;

    ChapterSheet(const std::string& text, const std::string& name);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    std::string GetFirstEpisodeName() const;
    bool IsLevelLastOnPage(const std::string& levelID) const;
    /// The last page that lists the level, or null.
    const ChapterSheetData* FindLastPageOf(const std::string& levelID) const;

    static std::vector<std::string> GetLevelsForPremium(std::vector<std::string> levels);
    static bool IsLevelAdditional(const std::string& levelID);

    engine::OrderedMap<std::string, ChapterSheetData> rows;
};
