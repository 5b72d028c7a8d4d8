#include "goals/journal/story_journal_row.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/screen_helpers.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

void ShowSceneLockedMessage() {
    using frontend::Translate;
    M::UI()->confirmationPopup->Open(Action(), Translate("ui_navbar_locked_header"), Translate("ui_navbar_locked"), Translate("ui_ok"), nullptr, true);
}

}  // namespace

void JournalRow::Side::Describe(engine::Fields& fields) {
    fields("button", button);
    fields("buttonText", buttonText);
    fields("eyeIcon", eyeIcon);
    fields("lockedIcon", lockedIcon);
}

void JournalRow::Side::Show(bool unlocked, bool watched) const {
    buttonText->SetActive(unlocked);
    lockedIcon->SetActive(!unlocked);
    eyeIcon->SetActive(watched);
}

void JournalRow::Describe(engine::Fields& fields) {
    fields("intro", intro);
    fields("outro", outro);
    fields("levelNumberText", levelNumberText);
    fields("buttonsParent", _buttonsParent);
}

void JournalRow::Init(const std::string& levelName, int levelNumber, std::shared_ptr<LevelRecord> level) {
    _levelName = levelName;
    _levelNumber = levelNumber;
    _levelData = std::move(level);
    BindButtons();
    Refresh();
}

void JournalRow::BindButtons() {
    intro.button->SetOnClick({this, [this] { HandleClick(TimelineType::Intro); }});
    outro.button->SetOnClick({this, [this] { HandleClick(TimelineType::Outro); }});
}

void JournalRow::HandleClick(TimelineType type) {
    if (M::MM()->IsLoadingScene()) return;
    _clickedTimelineType = type;
    M::EM()->OnScenePlayedFromPreviewPopup(_levelName, type);
    PlayTimeline();
}

void JournalRow::PlayTimeline() {
    M::LM()->targetTimelineType = _clickedTimelineType;
    M::MM()->PlayLevel(_levelName, _clickedTimelineType, false);
    Refresh();
}

void StoryJournalRow::PlayTimeline() {
    M::LM()->ToggleSkipInteractableEvent(true);
    JournalRow::PlayTimeline();
}

bool StoryJournalRow::IsOpening() const { return _levelName == M::MM()->IntroLevel(); }

bool StoryJournalRow::IsClosing() const { return _levelName == M::MM()->OutroLevel(); }

int StoryJournalRow::IntroWatched() const {
    if (IsOpening()) return M::PP()->GetSelectedSlot()->introIsWatched;
    return _levelData ? _levelData->introWatched : 0;
}

int StoryJournalRow::OutroWatched() const {
    if (IsClosing()) return M::PP()->GetSelectedSlot()->outroIsWatched;
    return _levelData ? _levelData->outroWatched : 0;
}

bool StoryJournalRow::IsIntroAvailable() const { return IntroWatched() > 0 && (IsOpening() || M::PP()->IsLevelUnlocked(_levelName)); }

void StoryJournalRow::BindButtons() {
    if (IsClosing()) {
        // A cutscene level's story is its intro timeline.
        Bind(outro, OutroWatched() > 0, TimelineType::Intro);
        return intro.button->SetActive(false);
    }
    Bind(intro, IsIntroAvailable(), TimelineType::Intro);
    Bind(outro, OutroWatched() > 0 && M::PP()->IsLevelUnlocked(_levelName), TimelineType::Outro);
    outro.button->SetActive(_levelData && PlayerProfile::GetLevelType(_levelName) != C::MYSTERY_LOCATION_TAG);
}

void StoryJournalRow::Bind(const Side& side, bool available, TimelineType type) {
    side.button->SetOnClick(available ? Action(this, [this, type] { HandleClick(type); }) : Action(this, ShowSceneLockedMessage));
}

void StoryJournalRow::Refresh() {
    const bool outroAvailable = OutroWatched() > 0 && (IsClosing() || M::PP()->IsLevelCompleted(_levelName));
    intro.Show(IsIntroAvailable(), IntroWatched() == LevelRecord::kWatched);
    outro.Show(outroAvailable, OutroWatched() == LevelRecord::kWatched);
    levelNumberText->SetText(Caption());
}

std::string StoryJournalRow::Caption() const {
    using frontend::Translate;
    if (IsOpening()) return Translate(IntroWatched() > 0 ? "ui_game_intro" : "ui_game_intro_locked");
    if (IsClosing()) return Translate(OutroWatched() > 0 ? "ui_game_outro" : "ui_game_outro_locked");

    const std::string number = PlayerProfile::GetLevelVisibleNumber(_levelName);
    if (IsIntroAvailable()) {
        const bool mystery = PlayerProfile::GetLevelType(_levelName) == C::MYSTERY_LOCATION_TAG;
        return Translate(mystery ? "mysteryLocation" : "ui_storyJournal_level") + " " + number;
    }
    const bool mystery = PlayerProfile::IsLevelML(_levelName);
    return fmt::format("{} {} {}", Translate(mystery ? "ui_storyJournal_PlaylevelML" : "ui_storyJournal_Playlevel"), number,
                       Translate("ui_storyJournal_toUnlock"));
}

void TestRow::Refresh() {
    const bool unlocked = M::PP()->IsLevelUnlocked(_levelName);
    intro.Show(unlocked, _levelData && _levelData->introWatched == LevelRecord::kWatched);
    outro.Show(M::PP()->IsLevelCompleted(_levelName), _levelData && _levelData->outroWatched == LevelRecord::kWatched);
    levelNumberText->SetText(unlocked ? fmt::format("Part {}", _levelNumber) : "Play level x to unlock");
}
