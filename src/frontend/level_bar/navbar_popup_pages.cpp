/*
 * Translates between levels, locations, episodes and pages of the level bar. Some lookups scan the
 * chapter sheet and take the first row that fits, while others ask `_layout`, which knows the
 * bar's own pages. `SetPageFromLevelName` turns the scroll view through these lookups.
 * `OnSelectionPageChangeEnd` takes a page index, offers that page to the gamepad and, without free
 * to play, makes the episode of the page's level the current one.
 */
#include "engine/widgets/layout.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/level_sheet.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/map_menu.h"
#include "frontend/screen_helpers.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "profile/player_profile.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

namespace {

template <class Filter>
const ChapterSheetData* FindRow(Filter isWanted) {
    // The pointer returned leads into the sheet's own rows, so it must not outlive them. When
    // several rows fit, the sheet's order decides.
    for (const auto& [id, row] : M::MM()->ChapterSheet()->rows) {
        if (isWanted(row)) return &row;
    }
    return nullptr;
}

const ChapterSheetData* FindRowListing(const std::string& level) {
    return FindRow([&](const ChapterSheetData& row) { return row.HasLevel(level); });
}

int PageOf(const ChapterSheetData* row) { return row ? LevelBarLayout::PageOf(*row) : 0; }

std::string GroupOf(const ChapterSheetData* row) { return row ? row->locationGroup : ""; }

/// The current level, or else the last unlocked one, or else the first.
std::string LevelThatStandsFor(const std::vector<std::string>& levels) {
    if (const std::string current = M::PP()->GetNextLevel(); engine::Contains(levels, current)) return current;
    // Searching from the back makes the first hit the last unlocked level of the page.
    const auto unlocked =
        std::find_if(levels.rbegin(), levels.rend(), [](const auto& level) { return M::PP()->IsLevelUnlocked(level); });
    // `front()` needs at least one level; `OnSelectionPageChangeEnd` returns early for a page
    // without any.
    return unlocked == levels.rend() ? levels.front() : *unlocked;
}

}  // namespace

int NavbarPopup::GetCurrentPage() const { return _horizontalScrollSnap->CurrentPage(); }

int NavbarPopup::GetPageFromLevelName(const std::string& level) const {
    // No level means staying put, whereas `GetPageFromLevelNameOnEpisode` answers page 0 for it.
    if (level.empty()) return GetCurrentPage();
    return frontend::FindLevelRow(level) ? PageOf(FindRowListing(level)) : 0;
}

int NavbarPopup::GetPageFromLevelNameOnEpisode(const std::string& level) const {
    if (level.empty()) return 0;
    const std::string last = M::PP()->GetLastLevel();
    const ChapterSheetData* row = FindRowListing(level);
    // A level that no row lists is treated like one beyond the end: both give the last level's
    // page. Page 0 comes out only if the last level has no row either.
    const bool withinGame = row && (level == last || PlayerProfile::IsLevelBeforeLevel(level, last));
    return PageOf(withinGame ? row : FindRowListing(last));
}

int NavbarPopup::GetPageFromLocationName(const std::string& location) const {
    // A mystery location has no such level, and a location that two episodes share may have it in the other one.
    const std::string level = M::PP()->GetLastLevelUnlockedOnLocationGroup(location);
    return _levelButtons.contains(level) ? GetPageFromLevelName(level) : GetPageFromLocationNameOnEpisode(location);
}

int NavbarPopup::GetPageFromLocationNameOnEpisode(const std::string& location) const {
    return _layout.FirstPageWith(
        [&](const std::string& level) { return PlayerProfile::GetLocationNameFromLevelName(level) == location; });
}

Handle<engine::Object> NavbarPopup::GetPageByLevelName(const std::string& level) const {
    // An empty name yields the object of the current page. The index check matters because page 0
    // is also the answer for an unknown level, and `_pages` may be empty then.
    const int page = GetPageFromLevelName(level);
    return engine::IsIndexOf(_pages, page) ? _pages[page] : nullptr;
}

std::string NavbarPopup::GetLocationGroupFromPageByNavbars(int page) const {
    // Pages count from 0 and navbars from 1, so page 2 looks for "nb3". The episode has to match
    // as well, or a row of another episode with the same navbar could answer.
    const std::string navbar = fmt::format("nb{}", page + 1), episode = M::PP()->GetCurrentEpisodeId();
    return GroupOf(
        FindRow([&](const ChapterSheetData& row) { return row.navbar == navbar && row.episode == episode; }));
}

std::string NavbarPopup::GetLocationGroupFromLocationName(const std::string& location) const {
    return GroupOf(FindRow([&](const ChapterSheetData& row) { return row.map == location; }));
}

int NavbarPopup::GetEpisodesAmountByLocation(const std::string& location) const {
    // The set counts an episode once however many of its rows lie on the location: rows of
    // episodes A, A and B give 2.
    std::set<std::string> episodes;
    for (const auto& [id, row] : M::MM()->ChapterSheet()->rows) {
        if (row.map == location) episodes.insert(row.episode);
    }
    return engine::Count(episodes);
}

bool NavbarPopup::CheckIfLevelsAreOnTheSamePage(const std::string& a, const std::string& b) const {
    // With free to play each level is placed by its own row. Otherwise its location decides, so
    // two levels of one location always count as being on the same page.
    const auto pageOf = [this](const std::string& level) {
        return C::IF_ENABLE_FREE_TO_PLAY ? GetPageFromLevelNameOnEpisode(level)
                                         : GetPageFromLocationName(PlayerProfile::GetLocationNameFromLevelName(level));
    };
    return pageOf(a) == pageOf(b);
}

void NavbarPopup::SetPageFromLevelName(const std::string& level) {
    // Here an empty or unavailable level leads to page 0, not to the current page.
    const int page =
        !level.empty() && PlayerProfile::IsLevelAvailableInGame(level) ? GetPageFromLevelNameOnEpisode(level) : 0;
    if (page != GetCurrentPage()) _horizontalScrollSnap->ChangePage(page);
}

void NavbarPopup::OfferPageToGamepad() {
    MapMenu& menu = *M::UI()->mapMenu;
    menu.RefreshView();
    for (const Handle<SelectableObject>& each : GetComponentsInChildren<SelectableObject>(engine::Inactive::Include)) {
        // Every slot is taken out before some are put back, so repeated calls add none twice, and
        // a bar that is closed or shows no level buttons leaves none behind.
        menu.RemoveSlotFromView(each);
        // A negative index means that the parent is no page: such a control stays on offer
        // whichever page is showing.
        const int page = engine::IndexOf(_pages, each->GetObject()->Parent());
        if (isOpen && _isFullyOpened && (page < 0 || page == GetCurrentPage())) menu.AddSlotToView(each);
    }
    menu.OfferStartToGamepad();
}

void NavbarPopup::OnSelectionPageChangeEnd(int page) {
    // This comes before the early return, since the slots must follow the page in free to play
    // too.
    OfferPageToGamepad();
    const LevelBarLayout::Page* shown = _layout.Pages().Find(page);
    if (C::IF_ENABLE_FREE_TO_PLAY || !shown || shown->levels.empty()) return;
    const std::string level = LevelThatStandsFor(shown->levels);
    // The episode is set before the labels are updated, so that they can show the new one.
    M::PP()->SetCurrentEpisode(PlayerProfile::GetEpisodeIdFromLevelName(level));
    M::UI()->mapMenu->UpdateEpisodeLabels();
    if (M::UI()->mapManager) M::UI()->mapManager->ShowEnvironmentBefore(level, false);
}
