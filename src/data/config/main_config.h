/*
 * Declares the settings component and the rows of its how-to-play panel. The values come in
 * through Describe, Init publishes many of them as globals in `C`, and InitChaptersData then joins
 * chapters to episodes. Getters that return references point into this component, so such a
 * reference must not outlive it. Public fields are open to change by other code, while private
 * ones are read through getters, FindSwitch or the copies in `C`.
 */
#pragma once

#include "engine/engine.h"

#include "data/config/chapter_data.h"

namespace engine {
struct VideoClip;
}

// Declared by name only, which is enough for a shared pointer; code that looks inside includes the
// class's own header.
class PreviouslyGameData;

/// One row of the how-to-play panel.
struct HowToPlayHint {
    // Lets the hints be read as nested records of the `howToPlayHints` list.
    void Describe(engine::Fields& fields);

    std::string text;
    Asset<engine::Sprite> sprite;
};

/// The game's central settings: where its tables are, its edition and features, its economy and its chapters.
class MainConfig : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Copies the switches into `C`.
    void Init();
    // Stays false when Init found no main manager and turned to the first scene instead.
    bool Initialised() const { return _initialised; }

    // Chapters and episodes
    /// Gives each chapter the episodes that the chapter table names for it.
    void InitChaptersData();
    // Each chapter's episode list is empty until InitChaptersData has run.
    const std::vector<std::shared_ptr<ChapterData>>& Chapters() const { return _chapters; }
    // Every configured episode, including those that no chapter names.
    const ChapterData::EpisodeList& Episodes() const { return _episodes; }
    // Null when nothing matches, so check the result before use.
    std::shared_ptr<EpisodeData> GetEpisodeDataByName(const std::string& name) const;
    /// Whether the episode belongs to a chapter.
    bool EpisodeExists(const std::string& episodeID) const;
    bool ChapterExists(const std::string& chapterID) const;
    // Kept apart from Episodes(), so the lookups above do not search it. The pointer may be null
    // if none is configured.
    const std::shared_ptr<EpisodeData>& DummyEpisodeData() const { return _dummyEpisodeData; }
    const std::shared_ptr<PreviouslyGameData>& PreviouslyOnGame() const { return _previouslyOnGame; }
    const Asset<engine::Sprite>& DefaultLockedChapterSprite() const { return _defaultLockedChapterSprite; }

    // Levels
    const std::string& MainDocument() const;
    /// The last level available; blank when all are.
    const std::string& LastLevel() const { return _lastLevel; }
    int LevelsWithoutMap() const { return _levelsWithoutMap; }
    // False for the levels listed in LevelsWithoutCombos(), true for every other id, even one that
    // names no level.
    bool CanEarnBonus(const std::string& levelID) const;
    const std::vector<std::string>& LevelsWithoutCombos() const { return _levelsWithoutCombos; }
    bool DisableHintsAfterCertainLevel() const { return _disableHintsAfterCertainLevel; }
    const std::string& LastLevelWithHints() const { return _lastLevelWithHints; }
    // The private flag counts only while debugMode is on, so a flag left set has no effect in
    // normal play.
    bool DebugMultiOrders() const { return debugMode && _debugMultiOrders; }

    // Presentation
    float OutroDelay() const { return _outroDelay; }
    float InRowComboExtraOffset() const { return _inRowComboLabelExtraOffset; }
    float BonusScoreShowDelay() const { return _bonusScoreShowDelay; }
    bool IsOutroOnJournal() const { return _isOutroOnJournal; }
    const std::vector<Asset<engine::VideoClip>>& VideoClips() const { return _videoClips; }

    // The free-to-play economy
    int StartLivesCount() const { return _startLivesCount; }
    /// Minutes until a life comes back.
    int RetriveLifeOvertime() const { return _retrieveLifeOvertime; }
    int LifeCost() const { return _lifeCost; }
    int RewardedDaysCap() const { return _rewardedDaysCap; }
    int ReturnRewardDaysCap() const { return _returnRewardDaysCap; }
    int DailyLivesAdsLimit() const { return _dailyLivesAdsLimit; }
    int DailyDoubleCoinsAdsLimit() const { return _dailyDoubleCoinsAdsLimit; }
    const std::string& DailyTasksUnlockLevel() const { return _dailyTasksUnlockLevel; }
    const std::string& DailyRewardUnlockLevel() const { return _dailyRewardUnlockLevel; }

    /// The private switch that scenes know by this name, such as "enableFreeToPlay"; a leading "_" is ignored.
    std::optional<bool> FindSwitch(std::string_view name);

    std::string mainWorksheet = "Main";
    std::string levelsWorksheet = "Levels";
    std::string chaptersWorksheet = "Chapters";
    std::string balanceWorksheet = "Balance";
    std::string masterValuesWorksheet = "MasterValues";
    std::string inGamePurchasesWorksheet = "InGamePurchases";
    std::string upgradesWorksheet = "Upgrades";
    std::string upgradesBalanceWorksheet = "UpgradesBalance";
    std::string tutorialsWorksheet = "Tutorials";
    std::string f2pDocument;
    std::string dailyTasksWorksheet = "DailyTasks";
    std::string firstLevel = "9_1";

    // FindSwitch keeps a list of the public bools in order to refuse them. A new public bool must
    // join that list, or FindSwitch will answer for it as if it were private.
    bool debugMode = false;
    bool onlineMode = false;
    bool useAccessToken = false;
    std::string accessToken;
    bool useController = false;
    /// Whether a checkout started from a leaving customer's spot takes only that customer.
    bool DisallowCombo = false;
    std::vector<std::string> projectLoadingScreenHints;
    std::vector<HowToPlayHint> howToPlayHints;

private:
    // Runtime state, set by Init and therefore absent from Describe.
    bool _initialised = false;
    // Read these two through MainDocument(), which picks between them by edition and falls back to
    // the first when the second is blank.
    std::string _mainDocument;
    std::string _mainPremiumDocument;
    std::string _lastLevel;

    bool _debugMultiOrders = false;
    // Init copies this into `C`, as it does the environment, journal, feature and translation
    // switches below; the three without a copy are the multi-order, hint and outro ones, which
    // have getters.
    bool _showSplashScreen = true;
    bool _showEnvironment = true;
    bool _showOnlyStoryJournal = false;
    bool _enableAchievements = true;
    bool _enableCollectibles = true;
    bool _enableScenePreview = true;
    // MainDocument() goes by the copy in `C`, not by this field, so a change here has no effect on
    // it before Init.
    bool _enableFreeToPlay = false;
    bool _showMissingTranslationSign = true;
    bool _showTranslationSign = false;
    bool _disableHintsAfterCertainLevel = false;
    bool _isOutroOnJournal = false;
    // Has no getter; its value is available as a global in `C` once Init has run.
    std::string _collectiblesRequiredLevel;
    std::string _missingTranslationSign = "#";
    std::string _translationSign = "%";
    std::string _lastLevelWithHints;
    std::vector<std::string> _levelsWithoutCombos;
    int _levelsWithoutMap = 0;

    float _outroDelay = 3;
    float _loadingScreenMinTime = 3;
    float _inRowComboLabelExtraOffset = 20;
    float _bonusScoreShowDelay = 0.2f;
    std::vector<Asset<engine::VideoClip>> _videoClips;

    int _startLivesCount = 5;
    int _retrieveLifeOvertime = 20;
    int _rewardedDaysCap = 7;
    int _returnRewardDaysCap = 5;
    int _lifeCost = 100;
    int _dailyLivesAdsLimit = 3;
    int _dailyDoubleCoinsAdsLimit = 3;
    std::string _dailyTasksUnlockLevel = "2_3";
    std::string _dailyRewardUnlockLevel = "1_1";

    // Neither this list nor the next may hold null entries, because searches by id call through
    // every pointer they pass.
    std::vector<std::shared_ptr<ChapterData>> _chapters;
    ChapterData::EpisodeList _episodes;
    std::shared_ptr<EpisodeData> _dummyEpisodeData;
    std::shared_ptr<PreviouslyGameData> _previouslyOnGame;
    Asset<engine::Sprite> _defaultLockedChapterSprite;
};
