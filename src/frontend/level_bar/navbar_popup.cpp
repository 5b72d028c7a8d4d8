/*
 * Builds the level bar from the chapter table and steers it before and after a level. Refresh
 * discards the old pages, lays the kept rows out on new ones, creates a button for each level and
 * then sets the buttons up from the player's records. Open turns to a page, fills the location
 * panel and may store a page turn in _onButtonUnlockCallback to be made later. The buttons report
 * back through the callbacks given in MakeButtonSetup, and a click that passes the checks ends in
 * the briefing popup.
 */
#include "frontend/level_bar/navbar_popup.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/level_sheet.h"
#include "data/tables/upgrades_sheet.h"
#include "debug/debug_manager.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/level_bar/location_info_panel.h"
#include "frontend/map/map_manager.h"
#include "frontend/screen_helpers.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "profile/player_profile.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// A row with more levels than this gets small buttons.
constexpr size_t kRoomyPageLevels = 6;
// Serves both as a flag on chapter rows and as a type on level rows.
constexpr const char* kMystery = "ML";

bool IsTutorialLevel(const std::string& level) { return PlayerProfile::GetLevelType(level) == "TU"; }

bool IsSheetRowSkipped(const ChapterSheetData& row) {
    const bool multiplayer = M::MM()->GameplayType == GameplayType::Multiplayer;
    // A row stays only if it passes all three tests: its multiplayer nature matches the current
    // mode, its flag is empty or the mystery one, and in free-to-play it belongs to the current
    // episode.
    return M::PP()->ChapterCointainsMultiplayerLevel(row) != multiplayer ||
           (!row.flags.empty() && row.flags != kMystery) ||
           (C::IF_ENABLE_FREE_TO_PLAY && row.episode != M::PP()->GetCurrentEpisodeId());
}

/// A level that leads into a tutorial keeps its unlocker mark until that tutorial has been opened.
bool ForcesUnlocker(const std::string& level) {
    const std::string next = PlayerProfile::GetNextLevel(level);
    const auto record = M::PP()->GetLevelData(next);
    // The level the player is due to play next is left out, even if it is a tutorial whose unlock
    // animation has not been played.
    return record && !record->unlockAnimationPlayed && next != M::PP()->GetNextLevel() && IsTutorialLevel(next);
}

bool IsOnMysteryRow(const std::string& level, const std::string& episode) {
    return std::ranges::any_of(M::MM()->ChapterSheet()->rows, [&](const auto& entry) {
        const ChapterSheetData& row = entry.second;
        // The episode must match too, so a mystery row in another episode does not turn the
        // level's location into a mystery one here.
        return row.flags == kMystery && row.episode == episode && row.HasLevel(level);
    });
}

/// Whether the badge on the upgrades button has something to point at: an upgrade that comes with the current level,
/// as long as it has a level left to buy, or an earlier one whose next level the coins more than pay for.
bool UpgradesToPurchaseAvailable(int locationNumber) {
    const UpgradesSheet& upgrades = *M::MM()->UpgradesSheet();
    const int reached = PlayerProfile::GetLevelNumber(M::PP()->GetCurrentSingleplayerLevel(), true);
    return std::ranges::any_of(upgrades.rows, [&](const auto& entry) {
        const UpgradesSheetData& upgrade = entry.second;
        // Upgrades of other locations never light the badge, whatever the player can afford.
        if (engine::ParseInt(upgrade.locationNumber) != locationNumber) return false;
        const int unlocksAt = PlayerProfile::GetLevelNumber(upgrade.unlockLevel, true);
        // An upgrade never bought gives -1 + 1 = 0, its first level; one bought up to level 2
        // gives 3.
        const int nextLevel = M::PP()->GetBoughtUpgrades().ValueOr(upgrade.uniqueId, -1) + 1;
        // Bought out already, it has nothing new to offer, however recent.
        if (unlocksAt >= reached)
            return unlocksAt == reached && nextLevel <= upgrades.GetUpgradeMaxLevel(upgrade.uniqueId);
        if (nextLevel >= upgrades.GetUpgradeMaxLevel(upgrade.uniqueId)) return false;
        // The comparison is strict: with 100 coins a cost of 99 lights the badge and a cost of 100
        // does not. A cost below 1 never counts.
        const int cost = upgrade.GetCost(nextLevel);
        return cost >= 1 && cost < M::PP()->GetVirtualCurrency();
    });
}

}  // namespace

void NavbarPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("locationinfoPanel", _locationinfoPanel);
    fields("upgradeButton", _upgradeButton);
    fields("upgradeButtonNotification", _upgradeButtonNotification);
    fields("chaptersButton", _chaptersButton, engine::optional);
    fields("activeLvlButtonIncreaseScaleValue", _activeLvlButtonIncreaseScaleValue);
    fields("lockedLvlButtonDecreaseScaleValue", _lockedLvlButtonDecreaseScaleValue);
    fields("horizontalScrollSnap", _horizontalScrollSnap);
    fields("levelButtonTemplate", levelButtonTemplate);
    fields("mysteryLocationButtonTemplate", mysteryLocationButtonTemplate);
    fields("pageTemplate", pageTemplate);
    fields("levelButtonsLayout", levelButtonsLayout);
    fields("buttonsPanel", _buttonsPanel);
    fields("objectToActivateOnSwitch", objectToActivateOnSwitch);
    fields.Method("OnRightButtonDisalbeAction", this, &NavbarPopup::OnRightButtonDisalbeAction);
    fields.Method("OnLeftButtonDisableAction", this, &NavbarPopup::OnLeftButtonDisableAction);
}

void NavbarPopup::Init() {
    Popup::Init();
    _horizontalScrollSnap->OnSelectionChangeEndEvent.Subscribe(this, &NavbarPopup::OnSelectionPageChangeEnd);
    // Remembers whether the button was absent or inactive to begin with. It must be read before
    // the next line changes that state; SetLocationInfoPanel later leaves a locked button alone.
    chaptersButtonLocked = !_chaptersButton || !_chaptersButton->GetObject()->IsActiveSelf();
    if (!chaptersButtonLocked) _chaptersButton->SetActive(C::IF_ENABLE_FREE_TO_PLAY);
    _upgradeButton->SetActive(C::IF_ENABLE_FREE_TO_PLAY);
    frontend::SetClickAction(_upgradeButton, this, [this] { OpenUpgradesShop(this); });
    for (const Handle<engine::Object>& object : objectToActivateOnSwitch) frontend::SetShown(object, false);
}

void NavbarPopup::Refresh(bool onEpisodeChange) {
    // A bar left open over a change of episode goes on showing its place, now with that episode's pages.
    const std::string shownLocation = onEpisodeChange && isOpen ? _locationinfoPanel->currentLocationName : "";
    // CreateAllButtons only ever sets this to true, so it has to be cleared before each rebuild.
    isTutorialPage = false;
    SetButtonsPanelActive(true);
    CreateAllButtons(onEpisodeChange);
    // Needs the isTutorialPage value that CreateAllButtons has just worked out.
    ShowRightArrow();
    if (!shownLocation.empty()) TurnToLocation(shownLocation);
    OfferPageToGamepad();
}

void NavbarPopup::TurnToLocation(const std::string& location) {
    // Rebuilding the pages leaves the first one showing, which the new episode may give to another place.
    const int page = GetPageFromLocationName(location);
    // The page is changed only if another one is showing, so staying in place starts no needless
    // scroll.
    if (page != GetCurrentPage()) _horizontalScrollSnap->ChangePage(page);
    // The panel counts the current episode's stars, and a place the episode lacks yields the page's own.
    const std::string group = C::IF_ENABLE_FREE_TO_PLAY
                                  ? GetLocationGroupFromPageByNavbars(page)
                                  : GetLocationGroupFromLocationName(GetLocationNameFromPage(page));
    M::UI()->mapManager->SetLocationInfoPanel(group);
}

void NavbarPopup::ClearLevelButtons() {
    // The handles go first, so that nothing here still refers to a button or page once the objects
    // are destroyed below.
    _pages.clear();
    _levelButtons.clear();
    _layout = {};
    _buttonsInitialized = false;
    scoreAnimationStarted = false;
    for (const Handle<engine::Object>& page : _horizontalScrollSnap->RemoveAllChildren()) {
        // Hiding the page first takes it off the screen at once, whenever the destruction itself
        // takes effect.
        page->SetActive(false);
        engine::Destroy(page);
    }
}

// Works in passes: first all rows go into the layout, then missing pages are created, then the
// pages get their buttons, and only then is each button set up. The setup needs the complete set,
// because a button's index is its position among all the keys.
void NavbarPopup::CreateAllButtons(bool onEpisodeChanged) {
    ClearLevelButtons();
    for (const auto& [id, row] : M::MM()->ChapterSheet()->rows) {
        if (IsSheetRowSkipped(row)) continue;
        // A single tutorial level in any kept row marks the whole bar, which makes ShowRightArrow
        // hide the arrow.
        if (C::IF_ENABLE_FREE_TO_PLAY && std::ranges::any_of(row.levels, IsTutorialLevel)) isTutorialPage = true;
        _layout.Add(row);
    }
    while (_pages.size() < _layout.Pages().size()) CreatePage();
    for (const auto& [number, page] : _layout.Pages()) {
        // Layout numbers that have no page are passed over instead of being used as an index.
        if (engine::IsIndexOf(_pages, number)) CreateNavbarButtons(page.owner, _pages[number]);
    }
    for (const std::string& level : _levelButtons.Keys()) SetNavbarButton(level, onEpisodeChanged);
    _buttonsInitialized = true;
}

void NavbarPopup::CreatePage() {
    const Handle<engine::Object> page = _pages.emplace_back(engine::Instantiate(pageTemplate, levelButtonsLayout));
    // The size is read after the page was added, so the first page's name ends in _1.
    page->SetName(fmt::format("{}_{}", pageTemplate->Name(), _pages.size()));
    _horizontalScrollSnap->AddChild(page);
}

void NavbarPopup::CreateNavbarButtons(const ChapterSheetData& row, engine::Object* page) {
    for (const std::string& level : row.levels) {
        const Handle<LevelButton> button =
            engine::Instantiate(row.flags == kMystery ? mysteryLocationButtonTemplate : levelButtonTemplate, page);
        // Stored now because SetNavbarButton and MakeButtonSetup read the row's level count and
        // flag from the button.
        button->SheetRow = row;
        _levelButtons[level] = button;
    }
}

void NavbarPopup::SetNavbarButton(const std::string& level, bool onEpisodeChanged) {
    const auto record = M::PP()->GetLevelData(level);
    // A level without a record is logged and its button stays uninitialised, with no click action
    // from here.
    if (!record) return DebugManager::LogByUser(fmt::format("Level {} is not in MainSheet/Levels", level));

    LevelButton& button = *GetLevelButton(level);
    button.GetObject()->SetName(level);
    // A row of 7 levels shrinks its buttons, while one of 6 keeps the factor of 1. This precedes
    // Init, which sets the whole look.
    if (button.SheetRow.levels.size() > kRoomyPageLevels) button.sizeFactor = SMALL_BUTTON_SIZE;
    LevelButton::Setup setup = MakeButtonSetup(level, *record);
    // In free-to-play a level not available in the game shows as locked, even if the player's
    // record says it is unlocked.
    if (C::IF_ENABLE_FREE_TO_PLAY && !PlayerProfile::IsLevelAvailableInGame(level)) setup.unlocked = false;
    setup.forceShowUnlocker = ForcesUnlocker(level);
    setup.onEpisodeChanged = onEpisodeChanged;
    button.Init(std::move(setup));
}

// Translates a player's record into what the button needs. The callbacks copy the level name,
// because they run long after this call has returned. The two flags about the unlocker and the
// episode change are left at their defaults for SetNavbarButton to fill in.
LevelButton::Setup NavbarPopup::MakeButtonSetup(const std::string& level, const LevelRecord& record) {
    return {
        .levelName = level,
        .isCurrent = level == M::PP()->GetNextLevel(),
        .unlocked = record.unlocked,
        .stars = record.stars,
        .critter = record.critter,
        .objective = record.diamond,
        .isNotML = GetLevelButton(level)->SheetRow.flags != kMystery,
        .index = engine::IndexOf(_levelButtons.Keys(), level),
        .onClickCallback = {this, [this, level] { OnLevelButtonClick(level); }},
        .onScoreAnimationEnd = {this, [this, level] { OnScoreAnimationEnd(level); }},
        .onScoreAnimation = {this, [this, level] { OnScoreAnimation(level); }},
        .onUnlockEnd = {this, [this, level] { AnimateLevelUnlocker(level); }},
        .increaseValue = _activeLvlButtonIncreaseScaleValue,
        .decreaseValue = _lockedLvlButtonDecreaseScaleValue,
        .levelNumber = PlayerProfile::GetLevelVisibleNumber(level),
    };
}

Handle<LevelButton> NavbarPopup::GetLevelButton(const std::string& levelName) const {
    // Gives null for a level that has no button on the current bar.
    return _levelButtons.ValueOr(levelName, nullptr);
}

void NavbarPopup::SetButtonsPanelActive(bool active) {
    // Alpha hides both groups but leaves their objects active, which is why the buttons are also
    // made unresponsive below and why Covers looks at alpha.
    frontend::GroupOf(_horizontalScrollSnap->GetObject())->alpha = frontend::GroupOf(_buttonsPanel)->alpha =
        active ? 1 : 0;
    for (const auto& [level, button] : _levelButtons) button->SetInteractable(active);
}

void NavbarPopup::ShowRightArrow() {
    if (const auto arrow = _buttonsPanel->FindDescendant("next button"))
        frontend::SetGroupShown(frontend::GroupOf(arrow), !isTutorialPage);
}

void NavbarPopup::Open(const std::string& locationName, const Asset<engine::Sprite>& locationSprite,
                       const std::string& nextLocation, const std::string& levelName, const std::string& nextLevelName,
                       bool showButtonsPanel) {
    // One that is closing still reads as open.
    if (!isOpen || !engine::Contains(M::UI()->openPopups, this)) Popup::Open();
    // Tells a bar opened with its buttons from one opened with the location panel alone.
    _isFullyOpened = showButtonsPanel;
    // A level name takes precedence over the location, which decides the page only when no level
    // is given.
    if (levelName.empty()) {
        _horizontalScrollSnap->ChangePage(GetPageFromLocationName(locationName));
    } else {
        SetPageFromLevelName(levelName);
    }

    // Clears a page turn left over from an earlier opening, so that it cannot fire for this one.
    _onButtonUnlockCallback = nullptr;
    // A later turn is needed if the next level is in another location, or in the same one but on
    // another page. For example, levels on pages 0 and 1 of one location still need it. An empty
    // next location means no turn at all.
    if (!nextLocation.empty() && (nextLocation != locationName || GetPageFromLevelNameOnEpisode(levelName) !=
                                                                      GetPageFromLevelNameOnEpisode(nextLevelName))) {
        _onButtonUnlockCallback = {this, [this, nextLevelName] { SetPageFromLevelName(nextLevelName); }};
    }
    SetButtonsPanelActive(showButtonsPanel);
    // Shows the location the bar opens on; a page turn that is still pending comes later and may
    // replace it.
    SetLocationInfoPanel(locationName, locationSprite, showButtonsPanel);
    // A level left before its end has no score animation to wait for, so the bar turns on at once; the page it turns
    // to names its own location, so this comes after the name of the level's.
    if (!ScoreAnimated && !scoreAnimationStarted) std::exchange(_onButtonUnlockCallback, nullptr)();
    ShowRightArrow();
    OfferPageToGamepad();
}

// Tells whether a visible part of the bar overlaps the given screen area. The buttons panel and
// the location panel are tested separately, so the gap between them does not count as covered.
bool NavbarPopup::Covers(const engine::Rect& onScreen) const {
    if (!isOpen) return false;
    const auto under = [&](engine::Object* part) {
        if (!part || !part->IsActive()) return false;
        const Handle<engine::CanvasGroup> group = part->GetComponent<engine::CanvasGroup>();
        // An active part can still be invisible, as the buttons panel is after
        // SetButtonsPanelActive(false). A part without a group counts as visible.
        if (group && group->alpha <= 0) return false;
        return engine::RectTransform::Of(part)->ScreenBounds().Overlaps(onScreen);
    };
    return under(_buttonsPanel) || under(_locationinfoPanel ? _locationinfoPanel->GetObject() : nullptr);
}

// True from the start of the score animation until it is marked as done, and also while any button
// is still playing its score or unlock animation. The button check catches an unlock that goes on
// after the score is finished.
bool NavbarPopup::AfterLevelUnderWay() const {
    if (scoreAnimationStarted && !ScoreAnimated) return true;
    return std::ranges::any_of(_levelButtons, [](const auto& entry) {
        const Handle<LevelButton>& button = entry.second;
        return button && (button->PlayingScoreAnimaton() || button->Unlocking());
    });
}

void NavbarPopup::OnPopupShow() {
    // The animators are switched on before the base class handles the showing.
    for (const auto& [level, button] : _levelButtons) button->ToggleAnimator(true);
    Popup::OnPopupShow();
}

void NavbarPopup::SetLocationInfoPanel(const std::string& locationName, const Asset<engine::Sprite>& sprite,
                                       bool locationUnlocked) {
    const std::string episode = M::PP()->GetCurrentEpisodeId();
    frontend::Tally stars;
    bool mystery = false;
    // Goes through every level in the profile, not just those on the bar, and keeps the ones in
    // this location.
    for (const std::string& level : M::PP()->GetLevels().Keys()) {
        if (PlayerProfile::GetLocationNameFromLevelName(level) != locationName) continue;
        // Only levels of the current episode add stars, so a location shared by two episodes shows
        // each episode's own total.
        if (PlayerProfile::IsEpisodeContainsLevel(episode, level)) stars += frontend::CountLevelStars(level);
        // One level on a mystery row is enough to make the whole location a mystery one.
        mystery = mystery || IsOnMysteryRow(level, episode);
    }

    const int locationNumber = PlayerProfile::GetLocationNumberFromName(locationName);
    _canOpenUpgradesShop = C::IF_ENABLE_FREE_TO_PLAY && !mystery;
    // The location must be unlocked for the button to show, while _canOpenUpgradesShop itself
    // depends only on the mode and the mystery flag.
    _upgradeButton->SetActive(_canOpenUpgradesShop && locationUnlocked);
    if (!chaptersButtonLocked) _chaptersButton->SetActive(C::IF_ENABLE_FREE_TO_PLAY && !mystery);
    const bool canBuy = _canOpenUpgradesShop && UpgradesToPurchaseAvailable(locationNumber);
    _upgradeButtonNotification->SetActive(canBuy);
    if (canBuy) frontend::FireTrigger(_upgradeButton, "notify");
    _locationinfoPanel->Init(locationNumber, locationName, episode, sprite, stars.current, stars.max, mystery,
                             locationUnlocked);
}

void NavbarPopup::RefreshLocationInfoButtonReward(const std::string& id, const std::string& locationName) {
    _locationinfoPanel->RefreshReward(id, locationName);
}

// Reads the badge itself, so it reflects the last SetLocationInfoPanel call and does not follow
// later changes in coins.
bool NavbarPopup::UpgradeShopNotificationActive() const { return _upgradeButtonNotification->IsActive(); }

void NavbarPopup::OpenUpgradesShop(Popup* sourcePopup) {
    // The shop opens for the page showing now, which may differ from the location the bar was
    // opened with.
    const int location = PlayerProfile::GetLocationNumberFromName(GetLocationNameFromPage(GetCurrentPage()));
    M::UI()->shopPopup->OpenUpgradesShop(location, sourcePopup);
}

// The checks run in a fixed order and the first that applies ends the click. An unlocked level
// without lives leads to the shop, then blocked clicks are dropped silently, then a locked level
// explains itself. Only what remains opens the briefing.
void NavbarPopup::OnLevelButtonClick(const std::string& levelName) {
    const LevelSheetData* row = frontend::FindLevelRow(levelName);
    const auto record = M::PP()->GetLevelData(levelName);
    if (!row || !record) return;
    // Asked only for unlocked levels, so a locked one never sends the player to buy lives.
    if (record->unlocked && frontend::IsOutOfLives()) return M::UI()->shopPopup->OpenLifesShop();
    if (OnLevelButtonClickCancel(*row, *record)) return;
    if (!record->unlocked) {
        return M::UI()->confirmationPopup->Open(Action(), "ui_navbar_locked_header", "ui_navbar_locked", "ui_ok",
                                                nullptr, true);
    }
    OpenBriefing(*row, PlayerProfile::GetDifficultyFromStars(record));
    M::UI()->mapManager->ChangeEnvironment("", "", false);
}

bool NavbarPopup::OnLevelButtonClickCancel(const LevelSheetData& row, const LevelRecord& record) const {
    // A mystery level counts as finished once its diamond value is 0 or more; the other way is to
    // have reached the last star.
    const bool finished = row.LastStarReached() || (row.type == kMystery && record.diamond >= 0);
    // A finished level is refused only if it cannot be replayed. While any button plays its score
    // animation, clicks on all of them are refused.
    return (finished && !row.IsReplayable()) ||
           std::ranges::any_of(_levelButtons, [](const auto& entry) { return entry.second->PlayingScoreAnimaton(); });
}

void NavbarPopup::OpenBriefing(const LevelSheetData& row, int earnedStars) {
    // In free-to-play the stars already earned set the difficulty; otherwise it is the one chosen
    // in the profile.
    const int difficulty = C::IF_ENABLE_FREE_TO_PLAY ? earnedStars : M::PP()->GetCurrentDifficulty();
    // The intro is skipped only in free-to-play and never for mystery levels. With 2 stars earned
    // and no story for difficulty 2, skipIntro is true and play begins on the Gameplay timeline;
    // with a story it begins on Intro, unless this is the replay difficulty.
    const bool skipIntro = C::IF_ENABLE_FREE_TO_PLAY && row.type != kMystery &&
                           (difficulty == frontend::kReplayDifficulty || !row.HasStoryOnDifficulty(earnedStars));
    // The level name is copied into the closure, because it runs after the briefing, when the row
    // reference may no longer be at hand.
    const auto start = [level = row.level, difficulty, skipIntro] {
        MapManager::OnPlayClick(level, difficulty, skipIntro ? TimelineType::Gameplay : TimelineType::Intro, skipIntro);
    };
    M::UI()->briefingPopup->Open(row.level, difficulty, {this, start},
                                 {this, &NavbarPopup::ReturnLevelButtonToPreviousState});
}
