#pragma once

#include "data/tables/chapter_sheet.h"

/// Which levels lie on which page of the level bar. Pages count from 0.
class LevelBarLayout {
public:
    struct Page {
        /// The first row that names the page; only its levels get buttons.
        ChapterSheetData owner;
        /// Those of every row that names it.
        std::vector<std::string> levels;
    };

    /// Reads "nb3" as 2. An unreadable cell is logged and gives the first page.
    static int PageOf(const ChapterSheetData& row);

    void Add(const ChapterSheetData& row);

    /// By page number, in the order in which the pages were first named.
    const engine::OrderedMap<int, Page>& Pages() const { return _pages; }
    /// Empty for a page that does not exist.
    std::string LocationOf(int page) const;
    /// The lowest page with such a level, or else 0.
    int FirstPageWith(const std::function<bool(const std::string& level)>& isWanted) const;

private:
    engine::OrderedMap<int, Page> _pages;
};
