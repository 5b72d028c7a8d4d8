#pragma once

#include "frontend/level_bar/level_bar_layout.h"
#include "frontend/level_bar/level_button.h"
#include "ui/popups/popup.h"

namespace engine {
class Sprite;
}  // namespace engine

class BoosterData;
class HorizontalScrollSnap;
class LocationInfoPanel;

/// The level bar at the bottom of the map: pages of level buttons, and the sequence that follows a played level.
class NavbarPopup : public Popup {
public:
    using Buttons = engine::OrderedMap<std::string, Handle<LevelButton>>;

    static constexpr float SMALL_BUTTON_SIZE = 0.8f;

    Handle<LevelButton> levelButtonTemplate, mysteryLocationButtonTemplate;
    Handle<engine::Object> pageTemplate;
    /// The content of the scroll view.
    Handle<engine::Object> levelButtonsLayout;
    std::vector<Handle<engine::Object>> objectToActivateOnSwitch;
    /// The sequence after the level just played has run.
    bool ScoreAnimated = false;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    // Building
    using Popup::Refresh;
    /// Rebuilds every page and button.
    void Refresh(bool onEpisodeChange);
    void ClearLevelButtons();
    bool ButtonsInitialized() const { return _buttonsInitialized; }
    const Buttons& LevelButtons() const { return _levelButtons; }
    /// Null for a level without one.
    Handle<LevelButton> GetLevelButton(const std::string& levelName) const;
    Handle<::HorizontalScrollSnap> HorizontalScrollSnap() const { return _horizontalScrollSnap; }

    // Opening
    using Popup::Open;
    /// At the level's page or, with no level, the location's. It moves on to the next level when that unlocks.
    void Open(const std::string& locationName, const Asset<engine::Sprite>& locationSprite,
              const std::string& nextLocation, const std::string& levelName, const std::string& nextLevelName,
              bool showButtonsPanel);
    void OnPopupShow() override;
    /// It was last opened with its level buttons showing.
    bool IsFullyOpened() const { return _isFullyOpened; }
    /// A rectangle of the screen lies over what it shows: the place's plank, and the strip of shifts where that shows.
    bool Covers(const engine::Rect& onScreen) const;
    /// The played level's score animation has begun and not yet ended, or a shift is unlocking.
    bool AfterLevelUnderWay() const;

    // The location panel and the upgrades
    void SetLocationInfoPanel(const std::string& locationName, const Asset<engine::Sprite>& sprite,
                              bool locationUnlocked);
    void RefreshLocationInfoButtonReward(const std::string& id, const std::string& locationName);
    bool CanOpenUpgradesShop() const { return _canOpenUpgradesShop; }
    bool UpgradeShopNotificationActive() const;
    void OpenUpgradesShop(Popup* sourcePopup);

    // Taps
    void OnLevelButtonClick(const std::string& levelName);
    void ReturnLevelButtonToPreviousState() {}
    void OnRightButtonDisalbeAction() {}
    void OnLeftButtonDisableAction() {}

    // Pages and locations (navbar_popup_pages.cpp). What cannot be found gives page 0 or no text.
    int GetCurrentPage() const;
    int GetPageFromLevelName(const std::string& level) const;
    /// A level beyond the game's last counts as that one.
    int GetPageFromLevelNameOnEpisode(const std::string& level) const;
    int GetPageFromLocationName(const std::string& location) const;
    int GetPageFromLocationNameOnEpisode(const std::string& location) const;
    Handle<engine::Object> GetPageByLevelName(const std::string& level) const;
    std::string GetLocationNameFromPage(int page) const { return _layout.LocationOf(page); }
    std::string GetLocationGroupFromPageByNavbars(int page) const;
    std::string GetLocationGroupFromLocationName(const std::string& location) const;
    int GetEpisodesAmountByLocation(const std::string& location) const;

    // After a level (navbar_popup_unlocking.cpp)
    void OnScoreAnimation(const std::string& levelName);
    void OnScoreAnimationEnd(const std::string& levelName);
    void UnlockLevel(const std::string& levelName);
    void CheckForUnlockLevelRewards(const std::string& levelName);
    void OpenBoosterGift(const std::shared_ptr<BoosterData>& booster);
    void AnimateLevelUnlocker(const std::string& currentLevel);
    void MoveLevelUnlockerToNextLevel(const std::string& current, const std::string& next);

private:
    void CreateAllButtons(bool onEpisodeChanged);
    void CreatePage();
    void CreateNavbarButtons(const ChapterSheetData& row, engine::Object* page);
    void SetNavbarButton(const std::string& level, bool onEpisodeChanged);
    LevelButton::Setup MakeButtonSetup(const std::string& level, const LevelRecord& record);
    void SetButtonsPanelActive(bool active);
    void ShowRightArrow();
    /// The bar is no view of its own: what it shows joins the map menu's.
    void OfferPageToGamepad();
    bool OnLevelButtonClickCancel(const LevelSheetData& row, const LevelRecord& record) const;
    void OpenBriefing(const LevelSheetData& row, int earnedStars);

    void SetPageFromLevelName(const std::string& level);
    /// Its page, and the place panel of that page.
    void TurnToLocation(const std::string& location);
    bool CheckIfLevelsAreOnTheSamePage(const std::string& a, const std::string& b) const;
    void OnSelectionPageChangeEnd(int page);

    void CheckForBoostersUnlock();
    void ShowBoostersUnlock();
    void UnlockLevelAfter(const std::string& level);
    void ReleaseButton(const std::string& level);
    void OnLastEpisodeLevelCompleted(const std::string& level);
    void ShowAllCrownsMessage();
    void MoveLevelUnlockerToEpisodeButton(const std::string& level);
    Routine WaitAndMoveLevelUnlocker(Handle<LevelButton> current, Handle<LevelButton> next);

    Handle<LocationInfoPanel> _locationinfoPanel;
    Handle<engine::Button> _upgradeButton, _chaptersButton;
    Handle<engine::Object> _upgradeButtonNotification, _buttonsPanel;
    Handle<::HorizontalScrollSnap> _horizontalScrollSnap;
    float _activeLvlButtonIncreaseScaleValue = 1.3f;
    float _lockedLvlButtonDecreaseScaleValue = 1.3f;

    LevelBarLayout _layout;
    std::vector<Handle<engine::Object>> _pages;
    Buttons _levelButtons;
    bool _buttonsInitialized = false;
    bool _isFullyOpened = false;
    bool _canOpenUpgradesShop = false;
    /// The scene left the chapters button inactive, and so it stays.
    bool chaptersButtonLocked = false;
    bool isTutorialPage = false;

    Action _onButtonUnlockCallback;
    /// Granted, and not yet announced.
    std::vector<std::shared_ptr<BoosterData>> unlockedBoosters;
    bool onBoosterUnlockInputBlock = false;
    /// The played level's button has begun its score animation since the bar was built.
    bool scoreAnimationStarted = false;
};
