/*
 * Defines the enumerations that serve as keys for skin records, and declares value ranges for
 * three of them. Skin templates list these values to say which records they fill, and the UI
 * manager parses them from text or computes one from another. Explicit numbers open blocks and the
 * members after them count up by one, so a name inserted inside a block shifts the later values
 * until the next explicit number.
 */
#pragma once

#include "engine/base/enums.h"

// Declared outside Root and brought in by the alias below, so AnimatorSkinType and
// Root::AnimatorSkinType are one type and need no cast between them.
enum class AnimatorSkinType { None, SummaryPopup, LocationMarker };

// The keys of the skin records. Content and code look them up by name, so the spelling of each must stay.
namespace Root {

using AnimatorSkinType = ::AnimatorSkinType;

// clang-format off
enum class ImageSkinType {
    // None is 0 and is what GetImageSkinType returns for a name that does not parse. The logos
    // take 1 to 5.
    None, ObsoleteLogo, ObsoleteLogoBlink, LarkspireHearthloreLogo, ObsoleteLogoBig, ObsoleteLogoBigBlink,
    HudInventorySlot = 100, HudCritterSlot, HudCritterFrame, HudCritter, HudDiamondFrame, HudDiamondSlot, HudDiamond,
    // DifficultySprite adds the difficulty to an Easy value, so each Easy, Normal and Hard must
    // stay adjacent and in this order. HudStarEasy is 109, HudCritterEasy 112 and HudCrownEasy
    // 115, each followed directly by its two harder variants.
    HudStarFrame, HudStarSlot, HudStarEasy, HudStarNormal, HudStarHard, HudCritterEasy, HudCritterNormal,
    HudCritterHard, HudCrownEasy, HudCrownNormal, HudCrownHard, HudSettingsSelectableFrame, HudSelectableFrameButton,
    HudCurrencyHeart, LockStarBackground, LockCritterBackground, LockCrownBackground, InGameHudCritterFrame,
    // The popup triples obey the same rule from PopupStarEasy at 202, PopupCritterEasy at 220 and
    // PopupCrownEasy at 223. A name put between PopupStarEasy and PopupStarNormal would take 203
    // and be fetched for a difficulty of 1.
    PopupStarFrame = 200, PopupStarSlot, PopupStarEasy, PopupStarNormal, PopupStarHard, PopupCritterFrame,
    PopupCritterSlot, PopupCritter, PopupDiamondFrame, PopupDiamondSlot, PopupDiamond, PopupSummaryComet, PopupStarGlow,
    PopupStarHighlight, PopupCritterHighlight, PopupDiamondHighlight, PopupStarBgEffect1, PopupStarBgEffect2,
    PopupStarFgEffect3, PopupStarFgEffect4, PopupCritterEasy, PopupCritterNormal, PopupCritterHard, PopupCrownEasy,
    PopupCrownNormal, PopupCrownHard, PopupSummaryCharacterLeft0stars, PopupSummaryCharacterLeft1stars,
    PopupSummaryCharacterLeft2stars, PopupSummaryCharacterLeft3stars, PopupSummaryCharacterRight0stars,
    PopupSummaryCharacterRight1stars, PopupSummaryCharacterRight2stars, PopupSummaryCharacterRight3stars,
    PopupSummaryDiamondsBackground, PopupSummaryDiamondsFrame, PopupSummaryDiamondsIcon, PopupSummaryDiamondsHighlight,
    PopupAchievementStarEasyBackground, PopupAchievementStarEasyFrame, PopupAcheivementStarEasyIcon,
    PopupAchievementStarNormalBackground, PopupAchievementStarNormalFrame, PopupAcheivementStarNormalIcon,
    PopupAchievementStarHardBackground, PopupAchievementStarHardFrame, PopupAcheivementStarHardIcon,
    PopupScenePreviewWatchedIcon, LevelComplete, PopupMLCrown,
    // The count jumps from PopupMLCrown at 249 to 294, then runs on past 300: PopupUbgradeFrame is
    // 299 and ObjectiveCounterPlateOut 300. PopupUpgradeFrame, at 295, is a different key from
    // PopupUbgradeFrame.
    LevelCompleteGlow = 294, PopupUpgradeFrame, PopupSummaryStarGoalFrame, PopupBoosterSlotBackground,
    PopupBoosterSlotLocked, PopupUbgradeFrame, ObjectiveCounterPlateOut, ObjectiveCounterPlateIn,
    ObjectiveCounterProgress, ObjectiveTextBG,
    MiscCoin = 400, MiscLastCustomer, MiscNewItem, MiscAchievementPlaque, MiscSlotBackground, MiscFrames,
    MiscPlaySparkles, MiscButtonsBling1, MiscButtonsBling2, MiscSummaryRaysBackground, MiscSummaryStarsBackground,
    MiscEnviroTempFix, MiscEnviroFrame, MiscButtonNotification, MiscScenePreviewCurtainTm, MiscScenePreviewCurtainMl,
    MiscLoadingScreenProgress, MiscEnviroOver, MiscIconLocked, MiscIconUnlocked,
    IconExclamationMark = 500, IconObjectiveSuccess, IconObjectiveFailure, IconCancelMark, IconCheckmark, IconMenu,
    IconJournal, IconCollectible, IconAchievements, IconLevelLocked, IconLocationCompleted, IconMysteryObjective,
    IconJournalIntro, IconJournalOutro, IconObjectiveSuccessEasy, IconObjectiveSuccessNormal, IconObjectiveSuccessHard,
    IconCalendar, IconUpgradeFrame, IconAchievementBG, IconMLLevelButton, IconChapters, IconShop,
    TutorialArrowBackground = 600, TutorialArrowMidtones, TutorialArrowShadow, TutorialArrowHighlight,
    HourglassBackground = 700, HourglassFrame, HourglassUpperSand, HourglassLowerSand, HourglassSandStream,
    HourglassHighlight,
    ControllerHintUp = 900, ControllerHintDown, ControllerHintLeft, ControllerHintRight,
    CollectiblesCostBackgroundCanPurchase = 1000, CollectiblesCostBackgroundCannotPurchase,
    SwitchIconUp = 1100, SwitchIconDown, SwitchIconLeft, SwitchIconRight, SwitchIconCursor, SwitchIconAny,
    Player1ControllerColor = 1200, Player2ControllerColor,
    MultiplayerMapPlayer1 = 1300, MultiplayerMapPlayer2,
    ArrowPointerImg = 1400,
    EnviroWheelSegment1 = 1500, EnviroWheelSegment2, EnviroWheelSegment3, EnviroWheelSegment4, EnviroWheelSegment5,
    EnviroWheelSegment6, EnviroWheelSegment7, EnviroWheelSegment8,
    F2PDailyAwardSmall = 1600, F2PDailyAwardBig, F2PNormalCurrency, F2PPremiumCurrency, F2PProgressBarFill,
    F2PEpisodePresent, F2PEpisodeProgressBarFill, F2PLife, F2PLockedEpisode, F2PChaptersBG, F2PBrokenHeart,
    F2PChapterBarRight, F2PChapterBarLeft, F2PBoosterIcon, F2pPresentSmall, F2PBundleBG, F2PBundleIconBG,
    F2PBundleNameBG, F2PInfiniteLife, F2PDailyAwardSmallOpen, F2PUnlockableAward, F2PComingSoonEpisode,
    // The block above ends with F2PComingSoonEpisode at 1621, which leaves 1622 to 1699 unused
    // before this one starts.
    SpecialCurrencyBackground = 1700, SpecialCurrencyFrame, SpecialCurrencyIcon, MinigameStarBackground,
    MinigameStarFrame, MinigameStarIcon, EpisodeCrownRibbon, NavbarStarFrame, AchievementSideIcon,
    RecommendedUpgradeLabel, PreviouslyCharacter1, PreviouslyCharacter2, PreviouslySeparator, PopupSummaryCoinIcon1,
    PopupSummaryCoinIcon2, PopupSummaryCoinIcon3, PopupSummaryCoinIcon4, PopupSummaryCoinIcon5, PopupSummaryCoinIcon6,
    PreviousGameIcon, BriefingBGPart, CounterDiamond, NavbarPreviewBG, DailyTasksIconLocked, DailyTasksIconBG,
    LaterLevelIcon, UpgradeStarFrame, NavbarPlateStarFrame, UpgradesBG, StoryJournalEyeOpen, LevelLock,
    LevelLockUnlocked, EpisodeLockedIcon, UnlockingLevelIndicator, PremiumLogo, GameplayStartRibbon, GameplayStartDeco,
    // The last name has the largest value, 1740, and EnumTraits below uses it as kMax. If a member
    // is added after it, kMax has to move to that member, or the declared range stops short of it.
    GameplayStartDecoBig, IconCrosspromotionVQZ1, IconCrosspromotionVQZ2, IconCrosspromotionVQZ3,
};

// Counts from none at 0 without a break up to levelButtonUnlockedAndReplayableML at 62, so a name
// inserted earlier would shift all that follow it in that run.
enum class ButtonSkinType {
    none, normal, play, close, arrow, profile, confirmation, cancel, debug, navbarPopupChangePage, regular,
    emptyProfile, activeProfile, locationMarkerCurrent, locationMarkerUnlocked, locationMarkerSelected,
    locationMarkerMysteryCurrent, locationMarkerMysteryUnlocked, locationMarkerMysterySelected, levelButtonCurrent,
    levelButtonUnlocked, levelButtonSelected, levelButtonLocked, arrowMinigameRight, arrowMinigameWrong, changeProfile,
    arrowObjective, arrowNavigation, languageSelect, LSHUB, facebook, languageSlot, minigameButtonPlay,
    minigameButtonAction, OtherGames, purchaseButton, purchaseButtonRound, mysteryButton, upgradesButton,
    storyReelButton, shopButton, calendarButton, dailyRewardButton, shopHeaderButton, locationMarkerDisabled,
    locationMarkerMysteryDisabled, icon, hudIcon, buttonGreen, buttonBrown, settings, F2PLockedEpisode,
    levelButtonUnlockedFull, levelButtonUnlockedML, upgradeNavbarButton, RoundMenuButtom, MainMenuSmallButton,
    PowerUpButton, SmallCloseButton, ingameMenuButton, F2PDoubleCoins, levelButtonUnlockedFullAndReplayable,
    levelButtonUnlockedAndReplayableML,
    // Counting alone would give 63 here; the explicit 64 leaves that number unused.
    // CrosspromotionButton ends the list at 67.
    levelButtonRelax = 64, PreviousGameButton, appleIdButton, CrosspromotionButton,
};

enum class TextSkinType {
    none, popupContent, popupHeader, popupcontentHeader, briefingStarScore, summaryStarScore, summaryScore,
    flyingScoreLabel, flyingBonusLabel, mainWelcome, objectiveProgress, objectiveDescription, newProfile,
    messageContent, settingsContent, levelButtonText, navbarPopupLocationName, hudLocationName, hudScore, currencyScore,
    // currencyScore has already counted up to 19, so levelButtonTextLocked equals it. Code can't
    // tell the two apart: they stand for the same record key, and a switch can't have a case for
    // both. Counting goes on from there, with levelButtonTextUnlocked at 20.
    levelButtonTextLocked = 19, levelButtonTextUnlocked, levelButtonTextCurrent, levelButtonTextSelected, dayEnd,
    newItem, starScore, clickToContinue, creditsLine, ConfirmationContent,
    // ConfirmationContent is 28, so 29 to 31 name nothing.
    EnviroWheelDayText = 32, ProfileName, BriefingMlName, BriefingTmName, BriefingLvlNumber, ScenePreviewNames,
    ScenePreviewNumbers, AchievementTitle, AchievementDescription, SystemMessageProfile, LoadingScreenHint,
    LoadingScreenHintHeader, LoadingScreenHeader, PurchaseContentDescription, CollectibleSignPriceCanPurchase,
    CollectibleSignPriceCannotPurchase,
    // CollectibleSignPriceCannotPurchase is 47, so 48 is skipped.
    HowToPlayContent = 49, ProfileTipText, LifeNumber, UpgradesTitle, EnviroWheelChapterText, PowerupContentText,
    CoinsCounter, DifficultyHeader, DailyAwardDescr, hudLocationNameHorizontal, F2PShopItem, F2PShopItemBig,
    EpisodeCompleted, TutorialPopup, PreviousGamedownload, PurchaseCost, DailyTaskAward, DailyTaskContent, PlayerID,
    Version, VersionNumber, PreviousGamedownload2, RewardDescription, StoryAchievementTitle, BoosterDesc, LivesText,
    HandWrite,
};

// Numbered independently of ImageSkinType, even where a name occurs in both:
// CollectiblesCostBackgroundCanPurchase is 708 here and 1000 there, so a value must not be cast
// from one type to the other.
enum class PanelSkinType {
    None,
    PopupBackground = 100, PopupContent, PopupScore, PopupHeader, PopupCoins, CurrenciesScore,
    BriefingBackground = 200, BriefingContent, BriefingScore, BriefingHeader,
    SummaryBackground = 300, SummaryContent, SummaryScore, SummaryHeader, SummaryCoins,
    HudBackgroundHorizontal = 400, HudBackgroundVertical, HudInventoryHorizontal, HudInventoryVertical,
    HudScoreHorizontal, HudScoreVertical, HudLevel, HudLevelHorizontal,
    AchievementPlateBackground = 500, AchievementPlateContent, AchievementPopupBackground, AchievementPopupContent,
    AchievementPopupHeader, AchievementMessagePlateBackground,
    SettingsBackground = 600, SettingsContent,
    // Leaves 602 unused, as SettingsContent is 601.
    SettingsPauseBackground = 603,
    CollectiblesCoinsBackground = 701, CollectiblesCoinsContent, CollectiblesPopupBackground, CollectiblesPopupContent,
    CollectiblesPopupHeader, CollectiblesPopupImage, CollectiblesPopupCoins, CollectiblesCostBackgroundCanPurchase,
    CollectiblesCostBackgroundCannotPurchase,
    ObjectiveDescription = 801, ObjectiveCounter,
    NavigationBar = 900,
    ConfirmationPopupBackground = 1000, ConfirmationPopupHeader,
    InputPopupBackground = 1100, InputPopupHeader, InputPopupField,
    ChangeProfileBackground = 1200, ChangeProfileHeader,
    EnviroFrameLabel = 1300,
    LoadingScreenProgress = 1500, LoadingScreenCharacter, LoadingScreenTextBar,
    F2PMapBG = 1600, F2PShopBG,
    // Skips 1602, since F2PShopBG is 1601, and counts on to DownloadBackground at 1612.
    DailyRewardContent = 1603, DialyRewardRibbon, UpgradePopupContent, UpgradesBackground, F2PUpgradeBG, DailyRewardBG,
    F2PPurchaseBG, DailyTaskContentLocked, DailyTaskContentUnlocked, DownloadBackground,
};

enum class SliderSkinType {
    none, Settings, ScoreHorizontal, ScoreVertical, Clock, Minigame, ProgressBar, MinigameDragLR, MinigameDragRL,
    LoadingScreenBar, AchievementProgress, LevelsProgress, UpgradeProgress, DailyTaskProgress, DailyTaskContentProgress,
    StoryJournal, DownloadProgress,
};

enum class CheckboxSkinType {
    none, settings, settings_notification, settings_hints, setings_music, settings_sound,
};

enum class ScrollbarSkinType {
    none, journal, previously,
};

// Has no none member, and nothing at 0 or 1: a value-initialised AnimationSkinType matches no name
// here, and a parser has no member to fall back on. The values run from dot at 2 to
// stockerCounterStates at 6.
enum class AnimationSkinType {
    dot = 2, cash, objectivesProgressFrames, summaryCoins, stockerCounterStates,
};

enum class ButtonIconType {
    none, settings, achievement, journal, close, intro, outro,
};
// clang-format on

}  // namespace Root

// An explicit specialisation must be declared before anything instantiates the template for this
// type, so it is kept in the header that defines the enum.
template <>
struct engine::EnumTraits<Root::ImageSkinType> {
    // The range is 0 to 1740 and includes the gaps between blocks: 125 to 199, for example, lie
    // inside it but have no names.
    static constexpr int kMin = 0, kMax = static_cast<int>(Root::ImageSkinType::IconCrosspromotionVQZ3);
};

template <>
struct engine::EnumTraits<Root::PanelSkinType> {
    // Covers 0 to 1612. Like the image range, it follows the last member and has to change if a
    // larger one is added.
    static constexpr int kMin = 0, kMax = static_cast<int>(Root::PanelSkinType::DownloadBackground);
};

template <>
struct engine::EnumTraits<Root::TextSkinType> {
    // HandWrite is 75, the largest text value.
    static constexpr int kMin = 0, kMax = static_cast<int>(Root::TextSkinType::HandWrite);
    // Two names share the value 19, so a value alone can't yield both spellings. This entry pairs
    // the text "levelButtonTextLocked" with that value explicitly, next to currencyScore.
    static constexpr std::pair<const char*, Root::TextSkinType> kAliases[] = {
        {"levelButtonTextLocked", Root::TextSkinType::levelButtonTextLocked}};
};
