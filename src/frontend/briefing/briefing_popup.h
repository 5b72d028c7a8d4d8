#pragma once

#include "ui/popups/popup.h"

namespace engine {
class CanvasGroup;
class Image;
class LayoutGroup;
class Sprite;
}  // namespace engine

class BoosterObject;
class BriefingBonus;
class BriefingStar;
struct LevelRecord;
struct LevelSheetData;

/// Shown before a level: its goals, what the player has earned in it, the boosters on offer, and the start button.
class BriefingPopup : public Popup {
public:
    static inline const Vec2 MinigamePreviewSpriteSize{426, 300};

    Handle<engine::Text> MLHeader, levelNumber, contentText, score;
    Handle<BriefingBonus> critter, diamond, pointsMarker, diamondML, unlockerIndicator;
    Handle<engine::Image> minigamePreview;
    Handle<engine::Object> starsLayout;
    Handle<engine::Button> playButton;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    using Popup::Close;
    using Popup::Open;
    /// Difficulty 3 is a free-to-play replay. `onBackCallback` runs after the return button has closed it.
    void Open(const std::string& levelID, int difficulty, Action onClickCallback, Action onBackCallback = {});
    void Close() override;
    void Return() override;
    void Refresh() override;
    void OnViewReturn() override;
    const std::string& CurrentlyShownLevelID() const { return _currentlyShownLevelID; }

    void OnUpgradesShopClick();
    void SetAmountOfStarsOnNavbar(int starsAmount);

    // Boosters (briefing_popup_boosters.cpp)
    void ShowBoosters(const std::string& levelType);
    void HideBoosters();
    void OnBoosterClicked(const std::string& boosterName);
    void BoosterPurchaseAnimation(const std::string& boosterName);
    /// The booster that the start will arm; empty for none.
    const std::string& SelectedBooster() const { return _selectedBooster; }
    Handle<BoosterObject> OfferedBooster(const std::string& boosterName) const {
        return _offeredBoosters.ValueOr(boosterName, nullptr);
    }
    /// Arms the chosen booster. It follows the start of the level, which drops the booster in use.
    void OnStartClickCallback();

    // Pictures of mystery locations
    /// The file in "Art/MinigamePreviews", or else the sprite of its name in the art folder "MinigamePreviews".
    static Asset<engine::Sprite> GetMinigamePreview(const std::string& fileName);
    static std::vector<std::string> GetMinigamePreviewImagesPaths();

private:
    void RefreshBriefingStars();
    void ShowEditionParts(const LevelSheetData& row);
    void ShowLocks(const LevelSheetData& row, const LevelRecord& record, int difficulty);
    void ShowPartsForType(const LevelSheetData& row);
    void PrepareUIForTMLevel(const LevelSheetData& row);
    void PrepareUIForMLLevel(const LevelSheetData& row);
    void ShowRecord(const LevelSheetData& row, const LevelRecord& record, int difficulty);
    void SetGoalImage(int starDifficulty, int currentDifficulty, const LevelSheetData& row, bool completed);
    void ShowUpgradesButton();
    void HideEmptyGoalsFrame();
    /// The premium edition names, beside their icons, what the snail and the goal are won by.
    void SayPremiumGoals(const LevelSheetData& row);
    void FitGoalsTray();
    /// The words under the star that opens the next level stand left of the goals' tray, where a lone star in the
    /// middle would have them over it.
    void KeepUnlockerWordsOffTheTray();
    Handle<BriefingBonus> ObjectiveGoal() const;

    Handle<engine::Object> _score, _upgradeShopNotification, _multiplayerPlaceForScore;
    /// Words beside the goals saying that the level is won only with the snail caught.
    Handle<engine::Object> _critterMeaning;
    Handle<engine::Object> _goalsMeaning;
    /// The panel that the goals' icons stand on, and its rest size, without any words in it.
    Handle<engine::Object> _goalsTray;
    std::optional<std::pair<Vec2, Vec2>> _goalsTrayRest;
    /// The words under the padlock of the star that opens the next level, and their place beside it.
    Handle<engine::Object> _unlockerMeaning;
    std::optional<Vec2> _unlockerMeaningRest;
    Handle<engine::Button> _upgradesShopButton;
    Handle<engine::LayoutGroup> _bonusesLayoutGroup;
    std::vector<Handle<BriefingStar>> _stars;
    Handle<engine::CanvasGroup> _boostersPanel, _boosterContent;
    Handle<engine::Object> _boostersLayout;
    std::vector<Handle<BoosterObject>> _boosterButtons;

    std::string _currentlyShownLevelID;
    std::string _levelType;
    std::string _selectedBooster;
    engine::OrderedMap<std::string, Handle<BoosterObject>> _offeredBoosters;
    Action _onBack;
};
