/*
 * Builds the scrollable list of levels in a journal. Opening with an episode id goes through Fill,
 * which drops the old rows, lets the derived class choose the levels in CreateRows and then
 * rebuilds the selection and scroll state from the new rows. The player's popup also lists the
 * game's opening and closing scenes, once two routines started by Init have found story rows for
 * them. The developers' popup combines the profile's records with the chapter table.
 */
#include "goals/journal/story_journal_popup.h"

#include "engine/widgets/rect_transform.h"

#include "core/extensions.h"
#include "goals/journal/story_journal_row.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"

namespace {

bool HasJournalEntry(const std::string& level) {
    const LevelSheetData* row = GameData::LevelRows().Find(level);
    if (!row || row->navbarButtonColor == "relaxLevel") return false;
    return row->type == C::SINGLEPLAYER_LEVEL_TAG || row->type == C::TUTORIAL_TAG ||
           row->type == C::MYSTERY_LOCATION_TAG;
}

bool IsRegularLevel(const std::string& level) {
    return PlayerProfile::GetLevelType(level) == C::SINGLEPLAYER_LEVEL_TAG;
}

std::vector<std::string> RecordedLevels(bool (*isWanted)(const std::string&)) {
    std::vector<std::string> levels;
    for (const auto& [id, record] : M::PP()->GetLevels()) {
        if (isWanted(id)) levels.push_back(id);
    }
    return levels;
}

}  // namespace

void JournalPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("layoutGroup", layoutGroup);
    fields("rowTemplate", rowTemplate);
}

void JournalPopup::Open(const std::string& episodeId) {
    Fill(episodeId);
    Open();
    M::IN()->SetView(this);
}

void JournalPopup::Close() {
    Popup::Close();
    ClearRows();
}

void JournalPopup::ClearRows() {
    Extensions::ClearAllChildrens(layoutGroup);
    _rowList.clear();
}

void JournalPopup::Fill(const std::string& episodeId) {
    ClearRows();
    CreateRows(episodeId);
    ClearView();
    CollectSelectableObjectsFromChildren();
    // The former start slot went with the old rows, so it is set again here, to null when no row
    // was made.
    OverrideStartSlot(_rowList.empty() ? nullptr : _rowList.front()->ButtonsParent());
    ResetScrollRect();
    // The new rows are not laid out yet, so the scroll area alone cannot find the top.
    engine::RectTransform::Of(layoutGroup)->SetAnchoredPosition({0, 0});
}

void JournalPopup::CreateRow(const std::string& levelName, int index) {
    const Handle<JournalRow> row = engine::Instantiate(rowTemplate, layoutGroup);
    _rowList.push_back(row);
    row->Init(levelName, index, M::PP()->GetLevelData(levelName));
    row->ButtonsParent()->onHover.Subscribe(
        this, [this, row] { ChangeScrollRectVerticalValue(row->GetComponent<engine::RectTransform>()); });
}

int JournalPopup::CreateLevelRows(const std::vector<std::string>& levels) {
    int number = 0;
    for (const std::string& level : levels) {
        // The number rises only for a level that gets a row: of A, B and C with B additional, A is
        // 1 and C is 2.
        if (!PlayerProfile::IsLevelAdditional(level)) CreateRow(level, ++number);
    }
    return number;
}

void StoryJournalPopup::Init() {
    StartRoutine(CheckIntroCutsceneSheet());
    StartRoutine(CheckOutroCutsceneSheet());
    ScrollRectPopup::Init();
}

Routine StoryJournalPopup::CheckIntroCutsceneSheet() {
    // The flag stays false until the sheets have loaded and the check is done, so a fill made
    // before then has no row for the opening scene.
    co_await engine::Until([] { return M::MM()->MainSheetsLoaded(); });
    co_await PlayerProfile::CheckStoryHasRows(M::MM()->IntroLevel(), TimelineType::Intro, &_introSheetAvailable);
}

Routine StoryJournalPopup::CheckOutroCutsceneSheet() {
    co_await engine::Until([] { return M::MM()->MainSheetsLoaded(); });
    if (!GameData::Config().IsOutroOnJournal()) co_return;
    co_await PlayerProfile::CheckStoryHasRows(M::MM()->OutroLevel(), TimelineType::Intro, &_outroSheetAvailable);
}

void StoryJournalPopup::CreateRows(const std::string& episodeId) {
    if (C::IF_ENABLE_FREE_TO_PLAY && episodeId != kAllEpisodes) {
        CreateLevelRows(PlayerProfile::GetEpisodeLevels(episodeId));
        return;
    }
    // The opening takes number 0 and the closing the number after the last level: 13 after twelve
    // level rows, or 1 when there are none.
    if (_introSheetAvailable) CreateRow(M::MM()->IntroLevel(), 0);
    const int last = CreateLevelRows(RecordedLevels(HasJournalEntry));
    if (_outroSheetAvailable) CreateRow(M::MM()->OutroLevel(), last + 1);
}

void StoryJournal::CreateRows(const std::string& episodeId) {
    const std::vector<std::string> levels = RecordedLevels(IsRegularLevel);
    if (!C::IF_ENABLE_FREE_TO_PLAY || episodeId == kAllEpisodes) {
        CreateLevelRows(levels);
        return;
    }
    for (const auto& [id, page] : GameData::ChapterRows()) {
        // Passing over a page without levels keeps the front() below valid.
        if (page.episode != "episode_" + episodeId || page.flags == C::MYSTERY_LOCATION_TAG || page.levels.empty())
            continue;
        const auto first = std::ranges::find(levels, page.levels.front());
        // Takes as many records as the chapter has levels, from its first level on, so they must
        // follow one another in the records. The bound stops at the last record: a chapter of 5
        // that starts at the 9th of 11 takes 3. If its first level has no record, the range is
        // empty.
        CreateLevelRows({first, std::ranges::next(first, std::ssize(page.levels), levels.end())});
        return;
    }
}
