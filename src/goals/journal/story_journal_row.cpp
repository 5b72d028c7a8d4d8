/*
 * Shows one level's line in a journal and replays its story scenes. Init stores the level first,
 * then binds the buttons and refreshes the look, as both steps read the stored fields. A click
 * goes through HandleClick, which keeps the chosen timeline, reports it to the event manager and
 * calls the virtual PlayTimeline to start the level. The player's row derives availability from
 * the profile, while TestRow keeps the plain bindings, so its buttons play even where a lock is
 * shown.
 */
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
    M::UI()->confirmationPopup->Open(Action(), Translate("ui_navbar_locked_header"), Translate("ui_navbar_locked"),
                                     Translate("ui_ok"), nullptr, true);
}

}  // namespace

void JournalRow::Describe(engine::Fields& fields) {
    fields("introButton", introButton);
    fields("introButtonText", introButtonText);
    fields("introEyeIcon", introEyeIcon);
    fields("introLockedIcon", introLockedIcon);
    fields("outroButton", outroButton);
    fields("outroButtonText", outroButtonText);
    fields("outroEyeIcon", outroEyeIcon);
    fields("outroLockedIcon", outroLockedIcon);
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
    introButton->SetOnClick({this, [this] { HandleClick(TimelineType::Intro); }});
    outroButton->SetOnClick({this, [this] { HandleClick(TimelineType::Outro); }});
}

void JournalRow::ShowIntro(bool unlocked, bool watched) const {
    introButtonText->SetActive(unlocked);
    introLockedIcon->SetActive(!unlocked);
    introEyeIcon->SetActive(watched);
}

void JournalRow::ShowOutro(bool unlocked, bool watched) const {
    outroButtonText->SetActive(unlocked);
    outroLockedIcon->SetActive(!unlocked);
    outroEyeIcon->SetActive(watched);
}

void JournalRow::HandleClick(TimelineType type) {
    // Clicks are dropped while a scene is loading, before anything is stored or reported.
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

// The opening scene's state lies in the save slot, as it has no record. For other levels a missing
// record counts as 0, not seen.
int StoryJournalRow::IntroWatched() const {
    if (IsOpening()) return M::PP()->GetSelectedSlot()->introIsWatched;
    return _levelData ? _levelData->introWatched : 0;
}

int StoryJournalRow::OutroWatched() const {
    if (IsClosing()) return M::PP()->GetSelectedSlot()->outroIsWatched;
    return _levelData ? _levelData->outroWatched : 0;
}

bool StoryJournalRow::IsIntroAvailable() const {
    // Having been seen is not enough for a normal level: it must be unlocked as well. The opening
    // scene is exempt from that.
    return IntroWatched() > 0 && (IsOpening() || M::PP()->IsLevelUnlocked(_levelName));
}

void StoryJournalRow::BindButtons() {
    if (IsClosing()) {
        // A cutscene level's story is its intro timeline.
        Bind(*outroButton, OutroWatched() > 0, TimelineType::Intro);
        // The closing scene has just one story, so the outro button plays it and the intro button
        // is hidden.
        return introButton->SetActive(false);
    }
    Bind(*introButton, IsIntroAvailable(), TimelineType::Intro);
    Bind(*outroButton, OutroWatched() > 0 && M::PP()->IsLevelUnlocked(_levelName), TimelineType::Outro);
    // Hidden for a mystery location and for a level without a record, which includes the opening
    // scene.
    outroButton->SetActive(_levelData && PlayerProfile::GetLevelType(_levelName) != C::MYSTERY_LOCATION_TAG);
}

void StoryJournalRow::Bind(engine::Button& button, bool available, TimelineType type) {
    // The choice is made at binding; Refresh changes only the look. An unavailable scene keeps a
    // working button that explains the lock.
    button.SetOnClick(available ? Action(this, [this, type] { HandleClick(type); })
                                : Action(this, ShowSceneLockedMessage));
}

void StoryJournalRow::Refresh() {
    const bool outroAvailable = OutroWatched() > 0 && (IsClosing() || M::PP()->IsLevelCompleted(_levelName));
    // A skipped scene counts as seen, since its value is above 0, but the eye icon needs exactly
    // kWatched.
    ShowIntro(IsIntroAvailable(), IntroWatched() == LevelRecord::kWatched);
    ShowOutro(outroAvailable, OutroWatched() == LevelRecord::kWatched);
    levelNumberText->SetText(Caption());
}

std::string StoryJournalRow::Caption() const {
    using frontend::Translate;
    if (IsOpening()) return Translate(IntroWatched() > 0 ? "ui_game_intro" : "ui_game_intro_locked");
    if (IsClosing()) return Translate(OutroWatched() > 0 ? "ui_game_outro" : "ui_game_outro_locked");

    const std::string number = PlayerProfile::GetLevelVisibleNumber(_levelName);
    // An available level reads as a label and its number, such as the level label followed by "7".
    // Otherwise the number stands inside a sentence that tells what to play to unlock it.
    if (IsIntroAvailable()) {
        const bool mystery = PlayerProfile::GetLevelType(_levelName) == C::MYSTERY_LOCATION_TAG;
        return Translate(mystery ? "mysteryLocation" : "ui_storyJournal_level") + " " + number;
    }
    const bool mystery = PlayerProfile::IsLevelML(_levelName);
    return fmt::format("{} {} {}", Translate(mystery ? "ui_storyJournal_PlaylevelML" : "ui_storyJournal_Playlevel"),
                       number, Translate("ui_storyJournal_toUnlock"));
}

void TestRow::Refresh() {
    const bool unlocked = M::PP()->IsLevelUnlocked(_levelName);
    // The lock depends on progress alone here, and a null record simply leaves the eye icon off.
    ShowIntro(unlocked, _levelData && _levelData->introWatched == LevelRecord::kWatched);
    ShowOutro(M::PP()->IsLevelCompleted(_levelName), _levelData && _levelData->outroWatched == LevelRecord::kWatched);
    levelNumberText->SetText(unlocked ? fmt::format("Part {}", _levelNumber) : "Play level x to unlock");
}
