/*
 * Reads the pages of the level bar, each with the list of levels it shows. The header is checked
 * for its columns before any row is stored, and additional levels are dropped from the lists while
 * reading unless the build is free to play. The queries then walk the pages in order, and a level
 * may stand on more than one of them.
 */
#include "data/tables/chapter_sheet.h"

#include "core/c.h"
#include "core/level_id.h"
#include "debug/debug_manager.h"

bool ChapterSheetData::HasLevel(const std::string& levelID) const { return engine::Contains(levels, levelID); }

ChapterSheet::ChapterSheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    Read(text);
    if (rows.empty()) LogSheetError("Unable to read data from document", "");
}

void ChapterSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    RequireColumns({"#id", "#navbar", "#episode", "#chapter", "#map", "#levels", "#flags", "#mainScene",
                    "#locationGroup", "#gameplayDocument", "#storyDocument"});
}

void ChapterSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read ChapterSheet row (", DebugManager::PromptError, [&] {
        const std::vector<std::string> levels = _columns.List(row, "#levels");
        const ChapterSheetData page{
            .id = _columns.Text(row, "#id"),
            .navbar = _columns.Text(row, "#navbar"),
            .episode = _columns.Text(row, "#episode"),
            .chapter = _columns.Text(row, "#chapter"),
            .map = _columns.Text(row, "#map"),
            .levels = C::IF_ENABLE_FREE_TO_PLAY ? levels : GetLevelsForPremium(levels),
            .flags = _columns.Text(row, "#flags"),
            .mainScene = _columns.Text(row, "#mainScene"),
            .locationGroup = _columns.Text(row, "#locationGroup"),
            .gameplayDoc = _columns.Text(row, "#gameplayDocument"),
            .storyDoc = _columns.Text(row, "#storyDocument"),
        };
        // A later row with the same id replaces the earlier page.
        rows[page.id] = page;
    });
}

std::string ChapterSheet::GetFirstEpisodeName() const {
    for (const auto& [id, page] : rows) {
        if (!page.episode.empty()) return page.episode;
    }
    return {};
}

bool ChapterSheet::IsLevelLastOnPage(const std::string& levelID) const {
    for (const auto& [id, page] : rows) {
        // The first page that lists the level decides. With pages [1, 2] and [2, 3], level 2
        // counts as last on its page, although FindLastPageOf gives the second page.
        if (page.HasLevel(levelID)) return engine::IndexOf(page.levels, levelID) == engine::Count(page.levels) - 1;
    }
    return false;
}

const ChapterSheetData* ChapterSheet::FindLastPageOf(const std::string& levelID) const {
    const ChapterSheetData* last = nullptr;
    for (const auto& [id, page] : rows) {
        // No early exit, so a later page wins. The pointer leads into `rows` and must not outlive
        // the sheet.
        if (page.HasLevel(levelID)) last = &page;
    }
    return last;
}

std::vector<std::string> ChapterSheet::GetLevelsForPremium(std::vector<std::string> levels) {
    std::erase_if(levels, IsLevelAdditional);
    return levels;
}

bool ChapterSheet::IsLevelAdditional(const std::string& levelID) { return LevelId::IsAdditional(levelID); }
