/*
 * Takes the game from launch to its first content. Start launches the StartUp routine, which loads
 * the splash, the config scene and the tables before it sets up managers and chapters, since later
 * steps read what earlier ones loaded. It then either starts the level named in _sceneName or
 * fills _startingContentQueue, from which PlayNextContent takes one entry per call. The two splash
 * flags hold the routine back until the splash is ready and done.
 */
#include "engine/platform/device_clock.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/screen.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "core/scenes_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/download/download_manager.h"
#include "debug/debug_manager.h"
#include "profile/player_profile.h"
#include "publisher/publishing_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/effects/vfx_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/language_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kConfigScene = "config";
constexpr float kSplashPollSeconds = 0.1f;
constexpr int kIntroNotSeen = 0;
constexpr int kIntroWatched = 2;

// Takes a pointer so that it sees later changes; the flag must outlive the wait. It returns at
// once if the flag is already set, and otherwise notices the change up to a tenth of a second
// late.
Routine WaitForSplash(const bool* flag) {
    while (!*flag) co_await engine::Seconds(kSplashPollSeconds);
}

}  // namespace

void MainManager::Describe(engine::Fields& fields) {
    fields("GameplayType", GameplayType);
    fields.Method("TimeScalePopup", this, &MainManager::TimeScalePopup);
}

void MainManager::ResetToDefaults() {
    Config = nullptr;
    splashAssetsReady = splashScreensDone = false;
    _sceneName.clear();
    LevelDifficulty = 0;
}

void MainManager::Start() {
    _originalResolution = engine::Screen::DisplaySize();
    if (M::MM() != this) DebugManager::LogError("M.m not properly set");
    // Subscribed before StartUp is launched, so that the first content loaded already reaches
    // ShowUI.
    M::EM()->ContentLoaded.Subscribe(this, &MainManager::ShowUI);
    M::EM()->Init();
    M::VFX()->Init();
    StartRoutine(StartUp());
    // The fields run from year to second, two digits each, so file names sort by start time.
    C::LOG_FILE_NAME = engine::DeviceClock::Now().ToString("yyMMddHHmmss") + ".csv";
}

void MainManager::OnQuit() {
    // Creating the profile here could come before the tables it is built from, and save it empty.
    if (M::IsPPInitialized()) M::PP()->ForcedSave();
}

Routine MainManager::StartUp() {
    // Comes first because loading the config scene already asks the bundle manager for assets.
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) M::AssetBundlesManager()->Init();
    co_await LoadSplashScene();
    co_await LoadConfigScene();
    // Needs the config scene, since document and worksheet names come from Config.
    co_await LoadMainSheets();
    InitManagers();
    InitChapters();
    co_await WaitForConnection();
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) co_await M::DWM()->Init();
    M::DWM()->SetupOfflineNotifications();
    co_await LoadSpawnedObjectsScene();

    // The default level; StartDeveloperLevel replaces it if _sceneName holds a valid ID.
    SetLevelID(M::PP()->GetNextLevel());
    TakeContinuedLevel();
    M::EM()->OnApplicationStarted();
    if (C::IF_DEBUG_MODE && !_sceneName.empty()) {
        // A level continued after a restart is only known once the splash has been shown.
        engine::Scenes::UnloadAsync(C::SplashScreenSceneName);
        StartDeveloperLevel();
        co_return;
    }
    FillStartingContentQueue();
    co_await WaitForSplash(&splashScreensDone);
    co_await M::ScenesManager()->UnloadScene(C::SplashScreenSceneName);
    PlayNextContent();
}

Routine MainManager::LoadSplashScene() {
    if (!_sceneName.empty()) {
        // LoadConfigScene waits for this flag, and without a splash scene it has to be set here or
        // start-up would not get past that wait.
        splashScreensDone = true;
        co_return;
    }
    co_await M::ScenesManager()->LoadScene(C::SplashScreenSceneName);
    co_await WaitForSplash(&splashAssetsReady);
}

Routine MainManager::LoadConfigScene() {
    // Starts with the plain scene name, which is used as it is without bundles. The bundle manager
    // receives the Ref and can put another name in it.
    const Ref<std::string> sceneName(kConfigScene);
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES)
        co_await M::AssetBundlesManager()->PrepareAssetsForScene(kConfigScene, sceneName);
    const engine::Operation load = engine::Scenes::LoadAsync(sceneName.Value());
    // The scene loads behind the splash but must not become active before the splash is done.
    // Activation has to be allowed again before the load is awaited.
    load->allowActivation = false;
    co_await WaitForSplash(&splashScreensDone);
    load->allowActivation = true;
    co_await load;
    M::CFG()->Init();
    co_await engine::NextFrame();
}

void MainManager::InitManagers() {
    M::LGM()->Init();
    M::UI()->Init();
    M::IN()->Init();
    M::AM()->Init();
    M::TutorialManager()->Init();
}

void MainManager::InitChapters() { M::CFG()->mainConfig->InitChaptersData(); }

Routine MainManager::WaitForConnection() {
    // Only the free-to-play variant insists on a connection. Start-up then stands still at the
    // wait below until the connection is back, and only then reports it as restored.
    if (!C::IF_ENABLE_FREE_TO_PLAY || !DownloadManager::NoConnectionDetected()) co_return;
    M::DWM()->BlockPlayingByOfflinePopupIfNoConnection();
    co_await engine::While(DownloadManager::NoConnectionDetected);
    M::DWM()->ConnectionRestoredAfterOfflinePopup();
}

void MainManager::TakeContinuedLevel() {
    // A scene name that is already set wins over the stored one, which then stays in the store.
    if (!_sceneName.empty() || !C::GetBoolPlayerPref(C::CONTINUE_AFTER_RESTART_KEY)) return;
    _sceneName = engine::Store().GetString(C::CONTINUE_SCENE_NAME_KEY);
    // Cleared so that the next launch does not pick up the same level again.
    engine::Store().SetString(C::CONTINUE_SCENE_NAME_KEY, "");
}

void MainManager::StartDeveloperLevel() {
    // The exchange empties _sceneName, so the name is used once. If it is not a valid level ID,
    // the level chosen in StartUp stays.
    SetLevelID(std::exchange(_sceneName, {}));
    M::PP()->SetCurrentDifficulty(LevelDifficulty);
    if (LevelDifficulty == C::REPLAY_DIFFICULTY) SetLevelStageReplayable(true);
    PlayContent(ContentType::GamePlay, ContentType::MapMenu);
    // This path bypasses FillStartingContentQueue, which otherwise initialises the publisher.
    M::CFG()->publishingManager->Init();
}

void MainManager::FillStartingContentQueue() {
    _startingContentQueue.clear();
    const Handle<IPublishingManager> publisher = M::CFG()->publishingManager;
    if (C::PRIVACY_POLICY_ACCEPTED()) {
        publisher->Init();
    } else if (publisher->GetPrivacyPolicyContent() != ContentType::None) {
        _startingContentQueue.push_back(ContentType::MainMenu);  // to ask for consent
    }

    PlayerProfile& profile = *M::PP();
    // A reference into the slot, so the assignment below changes the profile itself. That
    // assignment comes after the queue is built and does not alter what this launch plays.
    int& introState = profile.GetSelectedSlot()->introIsWatched;
    if (introState == kIntroNotSeen) {
        QueueBehindMainMenu(ContentType::CutsceneIntro);
        _introSetsEpisode = true;
    } else if (!profile.IsLevelCompleted(Config->firstLevel)) {
        // With the intro seen and the first level completed nothing is queued here, and
        // PlayNextContent falls back to the main menu by itself.
        QueueBehindMainMenu(ContentType::GamePlay);
    }
    if (!profile.IsIntroEnabled()) introState = kIntroWatched;

    if (profile.IsFirstLaunch()) {
        profile.NotFirstLaunch();
        profile.Save();
    }
}

void MainManager::QueueBehindMainMenu(ContentType content) {
    _startingContentQueue.push_back(ContentType::MainMenu);
    _startingContentQueue.push_back(content);
}

void MainManager::PlayNextContent() {
    // Checked before the queue is touched; otherwise an entry would be taken out and lost while a
    // scene is loading.
    if (_isLoadingScene) return;
    ContentType next = ContentType::MainMenu;
    if (!_startingContentQueue.empty()) {
        next = _startingContentQueue.front();
        _startingContentQueue.pop_front();
    }
    const bool onMainMenu = _contentType == ContentType::MainMenu;
    if (next == ContentType::CutsceneIntro && onMainMenu && _introSetsEpisode) SetPropperEpisode();
    // The level is looked up when its turn comes, not when it is queued, so progress made in
    // between counts.
    if (next == ContentType::GamePlay) SetLevelID(M::PP()->GetNextLevel());
    // Leaving the main menu with nothing queued leads to the map. With main menu, main menu, intro
    // in the queue, the second main menu is still played as such, because the intro is left behind
    // it.
    if (next == ContentType::MainMenu && onMainMenu && _startingContentQueue.empty()) next = ContentType::MapMenu;
    PlayContent(next, _contentType);
}

void MainManager::PlayNewProfile() {
    if (_isLoadingScene) return;
    // Drops what is left from launch. If the player is on the main menu, it is played again and
    // the intro comes with the next call.
    _startingContentQueue.clear();
    QueueBehindMainMenu(ContentType::CutsceneIntro);
    PlayNextContent();
}

void MainManager::SetPropperEpisode() {
    M::PP()->SetCurrentEpisode(PlayerProfile::GetEpisodeIdFromLevelName(Config->firstLevel));
    DebugManager::Log("Episode changed to - " + M::PP()->GetCurrentEpisodeId());
}
