/*
 * Sorts chapter rows into the pages of the level bar, then answers questions about them by page
 * number.
 */
#include "frontend/level_bar/level_bar_layout.h"

#include "engine/widgets/layout.h"

#include "debug/debug_manager.h"

namespace {

constexpr std::string_view kPagePrefix = "nb";

}

int LevelBarLayout::PageOf(const ChapterSheetData& row) {
    // The prefix is cut off by length and not compared. The min keeps substr within a cell shorter
    // than the prefix, where it would throw.
    const std::optional<int> number =
        engine::ParseInt(row.navbar.substr(std::min(kPagePrefix.size(), row.navbar.size())));
    if (!number) DebugManager::Log("Niepoprawny wpis w MainSheet/Navbars kolumna #navbar: " + row.navbar);
    // "nb0" also lands on page 0, as max(0, 1) - 1 is 0.
    return std::max(number.value_or(1), 1) - 1;
}

void LevelBarLayout::Add(const ChapterSheetData& row) {
    const int number = PageOf(row);
    // Must come before the lookup below, which creates the page.
    if (!_pages.contains(number)) _pages[number].owner = row;
    std::vector<std::string>& levels = _pages[number].levels;
    levels.insert(levels.end(), row.levels.begin(), row.levels.end());
}

std::string LevelBarLayout::LocationOf(int page) const {
    const Page* found = _pages.Find(page);
    return found ? found->owner.map : "";
}

int LevelBarLayout::FirstPageWith(const std::function<bool(const std::string& level)>& isWanted) const {
    std::optional<int> first;
    for (const auto& [number, page] : _pages) {
        // Pages are not sorted by number, so all are visited: matches on 4, then 2, give 2.
        if (std::ranges::any_of(page.levels, isWanted)) first = std::min(number, first.value_or(number));
    }
    return first.value_or(0);
}
