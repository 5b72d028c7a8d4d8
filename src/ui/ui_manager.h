#pragma once

#include "engine/engine.h"

#include "core/content_type.h"
#include "ui/screen_slot.h"
#include "ui/widgets/skin_types.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class RawImage;
class RectTransform;
class Sprite;
}  // namespace engine

class AchievementsMessagePopup;
class AchievementsPopup;
class BoosterDescriptionTooltip;
class BoosterObjectIconController;
class BoostersPopup;
class BriefingPopup;
class BubbleCanvas;
class ButtonBlocker;
class CameraManager;
class Clock;
class ChapterPopup;
class CodePopup;
class CollectiblesMenu;
class ConfirmationPopup;
class CurrencyCanvas;
class DailyRewardPopup;
class DailyTasksPopup;
class DownloadManagerPopup;
class EnvironmentPopup;
class FlyingCanvas;
class IngameMenu;
class LevelPopup;
class LoadingDim;
class LoadingMenu;
class MainMenu;
class MapManager;
class MapMenu;
class Menu;
class MenuBackground;
class MinigameGameplayRewardPopup;
class MinigamePopup;
class NavbarPopup;
class NewProfilePopup;
class PaymentPopup;
class Popup;
class PreviousGameInfoPopup;
class PrivacyPolicyPopup;
class PurchasePanel;
class PurchasePopup;
class RateUsPopup;
class RewardPopup;
class SaveChoicePopup;
class ScenePreviewPopup;
class ScoreLabelCanvas;
class SettingsPopup;
class ShopPopup;
class SkinableManager;
class StoryAchievementsMenu;
class StoryJournalPopup;
class StoryTextPopup;
class SummaryPopup;
class SummaryPopupML;
class TimelineRewardPopup;
class UIConfig;
class UILocationConfig;

/// The way to every screen. It shows the menu of each content type, keeps the stack of open popups with the dim behind
/// them, fades the curtain and answers questions about the skin.
///
/// A screen is the child of one of the `layers` that is named like its field here, letter case aside.
class UIManager : public engine::Component {
public:
    using Sprite = Asset<engine::Sprite>;
    using Sprites = std::vector<Sprite>;

    /// One player's hints for the face buttons.
    struct ControllerHintSet {
        Handle<engine::RectTransform> controllerHintUp, controllerHintDown, controllerHintRight, controllerHintLeft;
        Handle<engine::RectTransform> controllerHintAny;

        void Describe(engine::Fields& fields);
    };

    // Menus
    ScreenSlot<MainMenu> mainMenu;
    ScreenSlot<MapMenu> mapMenu;
    ScreenSlot<IngameMenu> gamePlayMenu;
    ScreenSlot<LoadingMenu> loadingMenu;
    ScreenSlot<CollectiblesMenu> collectiblesMenu;
    ScreenSlot<StoryAchievementsMenu> storyAchievementsMenu;
    Handle<Menu> currentMenu;

    // Popups that Init initialises
    ScreenSlot<BriefingPopup> briefingPopup;
    ScreenSlot<SummaryPopup> summaryPopup;
    ScreenSlot<SummaryPopupML> summaryPopupML;
    ScreenSlot<SettingsPopup> settingsPopup;
    ScreenSlot<Popup> journalPopup;
    ScreenSlot<NavbarPopup> navbarPopup;
    ScreenSlot<Popup> changeProfilePopup;
    ScreenSlot<NewProfilePopup> newProfilePopup;
    ScreenSlot<ConfirmationPopup> confirmationPopup;
    ScreenSlot<PaymentPopup> paymentPopup;
    ScreenSlot<::PurchasePopup> PurchasePopup;
    ScreenSlot<AchievementsPopup> achievementsPopup;
    ScreenSlot<AchievementsMessagePopup> achievementsMessagePopup;
    ScreenSlot<Popup> clickToContinuePopup;
    ScreenSlot<Popup> clickToContinueTutorialPopup;
    ScreenSlot<EnvironmentPopup> enviroPopup;
    ScreenSlot<StoryTextPopup> storyTextPopup;
    ScreenSlot<Popup> languagePopup;
    ScreenSlot<DownloadManagerPopup> downloadPopup;
    ScreenSlot<PrivacyPolicyPopup> privacyPolicyPopup;
    ScreenSlot<RateUsPopup> rateUsPopup;
    ScreenSlot<BoostersPopup> boostersPopup;
    ScreenSlot<DailyTasksPopup> dailyTasksPopup;
    ScreenSlot<DailyRewardPopup> dailyRewardPopup;
    ScreenSlot<SaveChoicePopup> saveChoicePopup;
    ScreenSlot<StoryJournalPopup> storyJournalPopup;
    ScreenSlot<CodePopup> codePopup;
    ScreenSlot<LevelPopup> levelPopup;
    ScreenSlot<ScenePreviewPopup> scenePreviewPopup;

    // Other popups
    ScreenSlot<ShopPopup> shopPopup;
    ScreenSlot<PurchasePanel> briefingBoosterPurchasePopup;
    ScreenSlot<BoosterDescriptionTooltip> descriptionPopup;
    ScreenSlot<RewardPopup> rewardPopup;
    ScreenSlot<TimelineRewardPopup> timelineRewardPopup;
    ScreenSlot<ChapterPopup> chapterPopup;
    ScreenSlot<MinigameGameplayRewardPopup> minigameGameplayRewardPopup;
    ScreenSlot<PreviousGameInfoPopup> previousGameInfoPopup;
    ScreenSlot<MinigamePopup> minigamePopup1024x768;

    // Other screens
    ScreenSlot<CurrencyCanvas> currencyCanvas;
    ScreenSlot<BubbleCanvas> bubbleCanvas;
    ScreenSlot<BubbleCanvas> UITutorialBubbleCanvas;
    ScreenSlot<ScoreLabelCanvas> scoreLabelCanvas;
    ScreenSlot<MapManager> mapManager;

    // Fixtures
    Handle<CameraManager> cameraManager;
    Handle<engine::CanvasScaler> UICanvasScaler;
    Handle<engine::RawImage> curtain;
    Handle<FlyingCanvas> flyingCanvas, flyingCanvasOnTop;
    Handle<engine::Canvas> cursorCanvas, controllerHintCanvas;
    Handle<ButtonBlocker> buttonBlocker;
    /// Buttons below this one's parent stay usable while the blocker is shown.
    Handle<engine::Object> buttonsAboveButtonBlockerParent;
    Handle<LoadingDim> loadingDim;
    Handle<engine::Object> popupDim, storyPopupDim;
    /// Holds the bubbles of interface tutorials; a question that must be on top is lifted into it.
    Handle<engine::Object> tutorialLayer;

    // Templates
    Handle<engine::Object> newItemPopupPrefab, creditsLinePrefab;
    Handle<engine::Object> BoosterObjectIconController;

    /// Oldest first; the last is the top.
    std::vector<Handle<Popup>> openPopups;
    Handle<Popup> preservedPopup;
    ContentType preservedPopupContent = ContentType::MainMenu;
    Handle<engine::Object> originalParentPopupDim;
    int originalSibilingIndexPopupDim = 0;

    void Describe(engine::Fields& fields) override;
    void Init();
    bool Initialized() const { return _initialized; }
    float ReferenceWidth() const;
    float ReferenceHeight() const;

    // Menus and their backgrounds
    void HideMenus();
    void ShowMenu(ContentType contentType, ContentType sourceContent = ContentType::None);
    void AddBackground(ContentType contentType, MenuBackground* background);
    Handle<MenuBackground> GetBackground(ContentType contentType) const;
    void ShowBackground(ContentType contentType, ContentType sourceContent = ContentType::None);
    /// Reopens the popup once, the next time the present content type's background is shown.
    void PreservePopup(Popup* popup);

    // Popups
    void RegisterOpenPopup(Popup* popup);
    void CloseOpenPopups();
    /// Puts the dim directly beneath the newest popup that wants it, or hides it. The popups that it dims keep their
    /// ribbons and close buttons hidden, which would otherwise stand out above the window in front.
    void UpdatePopupDim();
    bool IsAnyPausingPopupOpen();
    /// By the name of its field; null for any other name.
    Handle<Popup> GetPopupByName(const std::string& name);
    Handle<engine::Camera> GetMinigamePopupCamera(MinigamePopup* minigamePopup) const;
    /// Opens the pause menu, if a level is being played and nothing else holds it.
    void PauseGame();

    // Content switches
    void OnLoadGameContent();
    void Clear();

    // The curtain. Its fades take real time, and the latest wins.
    void FadeIn(float duration);
    void FadeOut(float duration, float intencity = 1);
    Routine FadeInWithDelay(float delay, float duration);
    /// From this on, and until SheetFadeIn or UnlockCurtain, plain fades are ignored.
    void SheetFadeOut(float duration);
    void SheetFadeIn(float duration);
    void UnlockCurtain() { _curtainSheetLock = false; }
    void ChangeCurtainAlpha(float value);
    void DeactivateCurtain();

    // In a level
    void AddScore(int score);
    /// Has the HUDs show the whole score at once.
    void CatchUpScore();
    void StopClock();
    void StartClock();
    Handle<::BoosterObjectIconController> CreateBoosterIcon();
    const std::vector<ControllerHintSet>& ControllerHintSets() const { return _controllerHintSets; }
    void HideAllHints();
    void HideAllHintsForPlayer(int playerId);

    // Skins
    Handle<::SkinableManager> SkinableManager() const { return _skinableManager; }
    Handle<UIConfig> gameSkin() const;
    void SetGameSkin(UIConfig* skin);
    Handle<UILocationConfig> locationSkin() const;
    void SetLocationSkin(UILocationConfig* skin);

    // Skin look-ups. The first two join their three texts into the name of an image skin type.
    Sprite GetButtonSprites(const std::string& buttonType, const std::string& buttonElement,
                            const std::string& buttonState, bool& changeSprite) const;
    Color GetButtonColors(const std::string& buttonType, const std::string& buttonElement,
                          const std::string& buttonState, bool& changeColor) const;
    static Root::ImageSkinType GetImageSkinType(const std::string& skinName);
    static Root::TextSkinType GetTextSkinType(const std::string& skinName);
    static Root::ButtonSkinType GetButtonSkinType(const std::string& skinName);

    // The skin's pictures
    Sprite GetDifficultyStarSprite(int difficulty, bool hud = false) const;
    Sprite GetDifficultyCritterSprite(int difficulty, bool hud = false) const;
    Sprite GetDifficultyDiamondSprite(int difficulty, bool hud = false) const;
    Sprites dotSprites() const { return SkinFrames(Root::AnimationSkinType::dot); }
    Sprites paymentSprites() const { return SkinFrames(Root::AnimationSkinType::cash); }
    Sprites stockerCounterSprites() const { return SkinFrames(Root::AnimationSkinType::stockerCounterStates); }
    Sprites payoutSpritesFlying() const;
    Sprite exclamationMark() const { return SkinImage(Root::ImageSkinType::IconExclamationMark); }
    Sprite starSilverSprite() const { return SkinImage(Root::ImageSkinType::PopupStarEasy); }
    Sprite starGoldSprite() const { return SkinImage(Root::ImageSkinType::PopupStarNormal); }
    Sprite starRainbowSprite() const { return SkinImage(Root::ImageSkinType::PopupStarHard); }
    Sprite critterEasySprite() const { return SkinImage(Root::ImageSkinType::PopupCritterEasy); }
    Sprite critterNormalSprite() const { return SkinImage(Root::ImageSkinType::PopupCritterNormal); }
    Sprite critterHardSprite() const { return SkinImage(Root::ImageSkinType::PopupCritterHard); }
    Sprite diamondEasySprite() const { return SkinImage(Root::ImageSkinType::PopupCrownEasy); }
    Sprite diamondNormalSprite() const { return SkinImage(Root::ImageSkinType::PopupCrownNormal); }
    Sprite diamondHardSprite() const { return SkinImage(Root::ImageSkinType::PopupCrownHard); }
    Sprite guiStarSilverSprite() const { return SkinImage(Root::ImageSkinType::HudStarEasy); }
    Sprite guiStarGoldSprite() const { return SkinImage(Root::ImageSkinType::HudStarNormal); }
    Sprite guiStarRainbowSprite() const { return SkinImage(Root::ImageSkinType::HudStarHard); }
    Sprite guiCritterEasySprite() const { return SkinImage(Root::ImageSkinType::HudCritterEasy); }
    Sprite guiCritterNormalSprite() const { return SkinImage(Root::ImageSkinType::HudCritterNormal); }
    Sprite guiCritterHardSprite() const { return SkinImage(Root::ImageSkinType::HudCritterHard); }
    Sprite guiDiamonEasySprite() const { return SkinImage(Root::ImageSkinType::HudCrownEasy); }
    Sprite guiDiamondNormalSprite() const { return SkinImage(Root::ImageSkinType::HudCrownNormal); }
    Sprite guiDiamondHardSprite() const { return SkinImage(Root::ImageSkinType::HudCrownHard); }

private:
    void CoverPopupsBelowDim(bool dimmed);

    struct NamedScreen {
        std::string_view name;
        Handle<engine::Object>* object;
    };

    void OnCreate() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

    std::vector<NamedScreen> Menus();
    std::vector<NamedScreen> RegisteredPopups();
    std::vector<NamedScreen> OtherPopups();
    std::vector<NamedScreen> OtherScreens();
    void FindScreens();
    Handle<Menu> MenuFor(ContentType contentType) const;
    Handle<Clock> CurrentClock() const;

    void Reveal(float duration);
    void Cover(float duration, float alpha);

    Sprite SkinImage(Root::ImageSkinType type) const;
    Sprites SkinFrames(Root::AnimationSkinType type) const;
    /// `easy` is the first of three types in a row.
    Sprite DifficultySprite(Root::ImageSkinType easy, int difficulty) const;

    std::vector<Handle<engine::Object>> _layers;
    /// The ribbons and close buttons that the dim hides.
    std::vector<Handle<engine::Object>> _coveredParts;
    engine::OrderedMap<ContentType, Handle<MenuBackground>> _backgrounds;
    std::vector<ControllerHintSet> _controllerHintSets;
    Handle<::SkinableManager> _skinableManager;
    bool _curtainSheetLock = false;
    /// The curtain is going away, so what shows through it takes taps once it is mostly clear.
    bool _curtainLifting = false;
    bool _initialized = false;
};
