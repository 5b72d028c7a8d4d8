#pragma once

#include "engine/engine.h"

#include "core/content_type.h"
#include "core/level_id.h"
#include "core/ref.h"

namespace engine {
class AnimatorController;
struct Font;
class Sprite;
}  // namespace engine

class AssetBundle;
class BalanceSheet;
class ChapterSheet;
class CritterSheet;
class CustomerSheet;
class DailyTasksSheet;
class InGamePurchasesSheet;
class LevelModifiersSheet;
class LevelSheet;
class MainConfig;
class MainSheet;
class MasterValuesSheet;
class OrdersSheet;
class OrderTargetsSheet;
class Sheet;
class TimelineSheet;
class TutorialsSheet;
class UpgradesBalanceSheet;
class UpgradesSheet;
struct LevelSheetData;
enum class AnimatorSkinType;
enum class SupportedLanguages;
enum class TimelineType;

/// The object templates of a level's actors, by name.
using ActorTemplates = engine::OrderedMap<std::string, Handle<engine::Object>>;

/// Runs the application: starts it, switches between its contents, loads levels and holds the data tables.
class MainManager : public engine::Component {
public:
    using ContentType = ::ContentType;
    template <class T>
    using Table = std::shared_ptr<T>;
    using Bundle = std::shared_ptr<AssetBundle>;
    using Operations = std::vector<engine::Operation>;
    using Sprites = std::vector<Asset<engine::Sprite>>;

    // These only label messages about tables.
    static constexpr const char* MAIN_DOC_NAME = "MainDocument";
    static constexpr const char* F2P_DOC_NAME = "F2pDocument";
    static constexpr const char* LANG_DOC_NAME = "LangDocument";
    static constexpr const char* COMMON_LANG_DOC_NAME = "CommonLangDocument";
    static constexpr const char* GAMEPLAY_DOC_NAME = "GameplayDocument";
    static constexpr const char* STORY_DOC_NAME = "StoryDocument";
    static constexpr const char* LEVEL_DIRECTORY_PATH = "Level";

    void Describe(engine::Fields& fields) override;

    // Start-up
    static inline Handle<MainConfig> Config;
    static inline bool splashAssetsReady = false;
    static inline bool splashScreensDone = false;
    /// The level that a developer start plays, in debug mode, and its difficulty.
    static const std::string& SceneName() { return _sceneName; }
    static void SetSceneName(std::string levelID) { _sceneName = std::move(levelID); }
    static inline int LevelDifficulty = 0;
    /// Puts the static values above back to what a fresh process has.
    static void ResetToDefaults();

    /// Plays the next content of the starting queue; without one, the main menu or, from there, the map.
    void PlayNextContent();
    void PlayNewProfile();
    void SetPropperEpisode();
    const std::deque<ContentType>& StartingContentQueue() const { return _startingContentQueue; }
    Vec2 OriginalResolution() const { return _originalResolution; }

    // Content switches. A request made while one runs is dropped and changes nothing.
    void PlayContent(ContentType content, ContentType sourceContent, bool useFade = true);
    void PlayContent(ContentType content, ContentType sourceContent, const std::string& level, bool onReplayable);
    ContentType GetContentType() const { return _contentType; }
    ContentType GetSourceContentType() const { return _sourceContentType; }
    int ContentTypeIndex() const { return static_cast<int>(_contentType); }
    /// Changes the content without a switch, as the main menu's step to the map does.
    void SetContentType(ContentType content) { _contentType = content; }
    /// True from the first step of a switch to its last.
    bool IsLoadingScene() const { return _isLoadingScene; }
    /// True once the old content is gone and until the switch ends.
    bool IsLoading() const { return _loading; }
    /// The back key.
    void EscapeContent();

    // Playing levels
    void PlayLevel(const std::string& level, TimelineType timelineToFinishAfter, bool onReplayable);
    void PlayCurrentLevel();
    void PlayActiveLevel();
    void ReplayContent();
    void ReplayWithReload();
    void PlayContentAfterLevel();
    void PlayContentAfterCutscene();
    void SetLevelStageReplayable(bool replayable);

    // The current level
    const std::string& LevelID() const { return _levelID; }
    int LocationNo() const { return _level.location; }
    int LevelNo() const { return _level.Number(); }
    const std::string& LevelLetter() const { return _level.letter; }

    // Level ids such as "12_3b" and location names such as "12_Harbour". A malformed one gives location -1.
    static void SplitLevelID(const std::string& levelID, int& locationNo, std::string& levelNo,
                             std::string& levelLetter);
    static std::string MergeLevelID(int locationNo, int levelNo, const std::string& levelLetter = {});
    static void SplitLocationName(const std::string& location, int& locationNo);

    // The time scale: 0 while anything holds time, otherwise the developer's scale
    void TimeScaleUpdate();
    void TimeScaleTutorial(bool on);
    void TimeScalePopup(bool on);
    void TimeScaleGameplayPause(bool on);
    void TimeScaleDebugSet(float value);
    void TimeScaleDebugMultiply(float value);
    bool IsPaused() const { return _gameplayPauseTime; }

    // The main tables
    Routine LoadMainSheets();
    Routine LoadLangSheets();
    void LoadSheetData();
    void SetupCutscenes();
    bool MainSheetsLoaded() const { return _mainSheetsLoaded; }
    void SetMainSheetsLoaded(bool loaded) { _mainSheetsLoaded = loaded; }

    const Table<::MainSheet>& MainSheet() const { return _mainSheet; }  // online mode only
    const Table<::LevelSheet>& LevelSheet() const { return _levelSheet; }
    const Table<::ChapterSheet>& ChapterSheet() const { return _chapterSheet; }
    const Table<::BalanceSheet>& BalanceSheet() const { return _balanceSheet; }
    const Table<::MasterValuesSheet>& MasterValuesSheet() const { return _masterValuesSheet; }
    const Table<::UpgradesSheet>& UpgradesSheet() const { return _upgradesSheet; }
    const Table<::UpgradesBalanceSheet>& UpgradesBalanceSheet() const { return _upgradesBalanceSheet; }
    const Table<::TutorialsSheet>& TutorialsSheet() const { return _tutorialsSheet; }
    const Table<Sheet>& ProjectLangSheet() const { return _projectLangSheet; }
    const Table<Sheet>& CommonLangSheet() const { return _commonLangSheet; }
    // Null in the premium edition
    const Table<::InGamePurchasesSheet>& InGamePurchasesSheet() const { return _inGamePurchasesSheet; }
    const Table<::DailyTasksSheet>& DailyTasksSheet() const { return _dailyTasksSheet; }
    void SetDailyTasksSheet(Table<::DailyTasksSheet> sheet) { _dailyTasksSheet = std::move(sheet); }

    engine::OrderedMap<std::string, LevelSheetData> GetSingleplayerLevelsSheetData() const;
    engine::OrderedMap<std::string, LevelSheetData> GetMultiplayerLevelsSheetData() const;
    /// The level bar page ("#navbar") that lists the level.
    std::string GetChapterName(const std::string& level) const;

    // The cutscene levels; empty when the level table has none
    const std::string& IntroLevel() const { return _introLevel; }
    const std::string& OutroLevel() const { return _outroLevel; }
    const std::string& CreditsLevel() const { return _creditsLevel; }

    static std::string GetJSONData(const std::optional<std::string>& json) { return json.value_or(""); }
    static std::string SheetName(const std::string& docName, const std::string& sheetName);
    static std::string LevelDocName(const std::string& docName, const std::string& levelName);
    static std::string LevelSheetName(const std::string& docName, const std::string& levelName,
                                      const std::string& sheetName);

    // The current level's tables
    const Table<TimelineSheet>& GameplaySheet() const { return _gameplaySheet; }
    const Table<TimelineSheet>& IntroSheet() const { return _introSheet; }
    const Table<TimelineSheet>& OutroSheet() const { return _outroSheet; }
    const Table<OrdersSheet>& OrderSheet() const { return _ordersSheet; }
    const Table<::CustomerSheet>& CustomerSheet() const { return _customerSheet; }
    const Table<::OrderTargetsSheet>& OrderTargetsSheet() const { return _orderTargetsSheets; }
    const Table<::CritterSheet>& CritterSheet() const { return _critterSheet; }
    const Table<::LevelModifiersSheet>& LevelModifiersSheet() const { return _levelModifiersSheet; }
    static void SetTimelineSheet(const std::string& json, Table<TimelineSheet>& timelineSheet);

    // What a script of the current level needs loaded
    std::vector<std::string> GetAllActors(const TimelineSheet& timelineSheet) const;
    /// The templates of actors that a script has loaded: those it spawns, and the customers of its service rows as the
    /// level's customer table draws them. Only these can be created as the level plays.
    static std::vector<std::string> ActorsToLoad(const TimelineSheet& timelineSheet, const ::CustomerSheet* customers);
    std::vector<std::string> GetAllThemes(const TimelineSheet& timelineSheet) const;
    std::vector<std::string> GetAllScenes(const TimelineSheet& timelineSheet) const;
    std::string GetMainScene(const ::ChapterSheet& chapterSheet) const;

    // Object templates that load in the background. Progress runs from 0 to 1 for each operation.
    static engine::Operation GetResourceRequest(const std::string& assetName, const std::string& resourceDirectory);
    static Operations GetResourceRequests(const std::vector<std::string>& assetNames,
                                          const std::string& resourceDirectory);
    static float GetProgress(const engine::Operation& operation);
    static float GetProgress(const Operations& operations);

    // Content scenes, which the next switch unloads
    Operations LoadScenes(const std::vector<std::string>& sceneNames);
    /// The names are separated by white space.
    Operations LoadScenes(const std::string& sceneNames);
    Operations LoadScene(const std::string& sceneName, ContentType) { return LoadScenes(sceneName); }
    Routine UnloadSpawnedObjectsScene();

    // Assets found by name. The `Unload...` functions matter only when assets come from bundles.
    Routine GetLanguageSpritesRoutine(std::string languageName, Callback<Sprites> languageSpritesSetter);
    Routine GetLanguageFontRoutine(SupportedLanguages language, Callback<Asset<engine::Font>> languageFontSetter);
    Routine LoadLevelMiniaturesRoutine(Callback<Sprites> timelineSpritesSetter);
    Routine GetLoadingCharacterTemplate(Ref<Handle<engine::Object>> templateSetter);
    Asset<engine::AnimatorController> GetAnimatorController(AnimatorSkinType skinType);
    void LoadAnimatorSkinsAssetBundle();
    void UnloadLanguageAssetBundle();
    void UnloadFontAssetBundle();
    void UnloadLevelMiniaturesAssetBundle();
    const std::vector<Bundle>& ActorsAssetBundles() const { return _actorsAssetBundles; }

    ::GameplayType GameplayType = ::GameplayType::Singleplayer;
    /// Whether the level is played in its replay stage, which starts at the gameplay timeline.
    bool currentLevelStageReplayable = false;
    /// The instance of the level's own template, if it has one.
    Handle<engine::Object> levelObject;

private:
    void Start() override;
    void OnQuit() override;

    // Start-up
    Routine StartUp();
    Routine LoadSplashScene();
    Routine LoadConfigScene();
    void InitManagers();
    void InitChapters();
    Routine WaitForConnection();
    void TakeContinuedLevel();
    void StartDeveloperLevel();
    void FillStartingContentQueue();
    void QueueBehindMainMenu(ContentType content);

    // Switching
    void EndContent(ContentType sourceContent);
    Routine LoadGame(ContentType sourceContent, bool useFade, Action callback);
    Routine UnloadContent();
    Routine LoadContent(ContentType sourceContent);
    Routine LoadLevel(ContentType sourceContent);
    Routine LoadCutscene(ContentType sourceContent);
    bool SkipMissingCutscene(ContentType content, ContentType sourceContent);
    Routine LoadSceneWithoutBar(std::string sceneName, ContentType sourceContent);
    Routine LoadSpawnedObjectsScene();
    Operations UnloadCurrentScenes();
    void ClearMemory();
    void ResetTimeScale();
    void ShowUI(ContentType type, ContentType sourceContent, const std::string& levelID);
    void SetLevelID(const std::string& levelID);
    void Play(const std::string& levelID, int difficulty, TimelineType timelineType, bool onSkipIntro);
    void PlayContentAfterIntro();
    Routine ReloadTablesAndReplay();
    void AskBeforeEscape(const std::string& titleKey, const std::string& messageKey, Action action,
                         const Asset<engine::Sprite>& yesPicture = nullptr);
    void AskBeforeLeavingTheLevel();

    // Loading a level
    Routine LoadLocation();
    Routine LoadLevelSheets();
    Routine LoadLevelBundles(std::vector<std::string> scenes);
    Routine RequestBundle(std::string bundleName, std::vector<Bundle>* keptIn);
    Routine PreloadActors(ActorTemplates actors, float currentProgressOnStart);
    void PlaceLevel(const std::vector<std::string>& themes, const std::vector<std::string>& scenes);
    void HandOverLevel(const ActorTemplates& actors);

    static inline std::string _sceneName;
    Vec2 _originalResolution;
    std::deque<ContentType> _startingContentQueue;
    bool _introSetsEpisode = false;

    ContentType _contentType = ContentType::SplashScreen;
    ContentType _sourceContentType = ContentType::SplashScreen;
    bool _isLoadingScene = false;
    bool _loading = false;
    std::string _levelID;
    LevelId _level;
    std::vector<std::string> _sceneList;
    std::vector<Handle<engine::Object>> _spawnedThemes;

    bool _tutorialTime = false;
    bool _popupTime = false;
    bool _gameplayPauseTime = false;
    float _debugTimeScale = 1;

    bool _mainSheetsLoaded = false;
    bool _isLoadingSheets = false;
    std::string _introLevel, _outroLevel, _creditsLevel;
    Table<::MainSheet> _mainSheet;
    Table<::LevelSheet> _levelSheet;
    Table<::ChapterSheet> _chapterSheet;
    Table<::BalanceSheet> _balanceSheet;
    Table<::MasterValuesSheet> _masterValuesSheet;
    Table<::InGamePurchasesSheet> _inGamePurchasesSheet;
    Table<::DailyTasksSheet> _dailyTasksSheet;
    Table<::UpgradesSheet> _upgradesSheet;
    Table<::UpgradesBalanceSheet> _upgradesBalanceSheet;
    Table<::TutorialsSheet> _tutorialsSheet;
    Table<Sheet> _projectLangSheet, _commonLangSheet;

    Table<TimelineSheet> _gameplaySheet, _introSheet, _outroSheet;
    Table<OrdersSheet> _ordersSheet;
    Table<::CustomerSheet> _customerSheet;
    Table<::OrderTargetsSheet> _orderTargetsSheets;
    Table<::CritterSheet> _critterSheet;
    Table<::LevelModifiersSheet> _levelModifiersSheet;

    Bundle _languageAssetBundle, _previousLanguageAssetBundle;
    Bundle _fontAssetBundle, _previousFontAssetBundle;
    Bundle _miniaturesAssetBundle, _animatorSkinsAssetBundle;
    std::vector<Bundle> _actorsAssetBundles, _levelAssetBundles, _sceneAssetBundles;
};
