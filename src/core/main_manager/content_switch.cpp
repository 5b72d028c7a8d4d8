/*
 * Moves the game from one content to the next, be it a menu scene, a level or a cutscene.
 * PlayContent raises _isLoadingScene, ends the old content and starts LoadGame, which awaits
 * UnloadContent and then LoadContent and drops the guard at its end. LoadContent picks a loader by
 * _contentType, and a loader that cannot go on sets that field to MainMenu and dispatches again.
 * Code that runs after the load must therefore read the field and not rely on the content first
 * asked for.
 */
#include "engine/platform/key_value_store.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/bundles/asset_bundles_extensions.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/level_bar/current_level_score_animation_data.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/menus/loading_menu.h"
#include "goals/journal/story_journal_popup.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/ingame_menu.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_manager.h"
#include "ui/audio/theme_manager.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kOpaque = 1;
constexpr float kDefaultCrossFade = -1;

bool IsLevel(ContentType content) { return content == ContentType::GamePlay || content == ContentType::Episodes; }

// The operations are already running when they arrive, so awaiting them in turn takes as long as
// the slowest, not the sum.
Routine WaitForAll(MainManager::Operations operations) {
    for (const engine::Operation& operation : operations) co_await operation;
}

void ReopenStoryJournal() {
    if (C::IF_ENABLE_FREE_TO_PLAY) M::UI()->chapterPopup->Open();
    M::UI()->storyJournalPopup->Open(PlayerProfile::GetEpisodeIdFromLevelName(M::LM()->LevelID()));
}

void ClearInterface() {
    const Handle<UIManager> ui = M::UI();
    ui->Clear();
    M::IN()->Clear();
    ui->HideMenus();
    ui->OnLoadGameContent();
    ui->loadingMenu->Enable();
}

}  // namespace

// The guard is tested before anything is stored: a request refused during a load must not replace
// _levelID, which the running load still reads for the level template and the hand-over.
void MainManager::PlayContent(ContentType content, ContentType sourceContent, const std::string& level,
                              bool onReplayable) {
    if (_isLoadingScene) return;
    SetLevelID(level);
    currentLevelStageReplayable = onReplayable;
    LevelManager::currentLevelScoreAnimationData().Reset();
    PlayContent(content, sourceContent);
}

void MainManager::PlayContent(ContentType content, ContentType sourceContent, bool useFade) {
    // SkipMissingCutscene has to run while the guard is down, since it calls PlayContent again and
    // that call would otherwise return at once.
    if (_isLoadingScene || SkipMissingCutscene(content, sourceContent)) return;
    // What is being ended may ask for a switch of its own, so the guard goes up first.
    _isLoadingScene = true;
    _contentType = content;
    engine::Guarded(this, "ending a content", [&] { EndContent(sourceContent); });

    // Worked out before LoadGame reaches UnloadContent, which clears the level manager that gives
    // these answers. The story journal opens if the popup the cutscene was chosen in is gone; for
    // other switches reopen stays empty.
    const bool returnsToJournal = content == ContentType::MapMenu && M::LM()->CutsceneOnJournal();
    Action reopen;
    if (const Handle<Popup> chosenIn = M::LM()->CutsceneChosenIn(); returnsToJournal && chosenIn) {
        reopen = Action(chosenIn, [chosenIn] { chosenIn->Open(); });
    } else if (returnsToJournal) {
        reopen = Action(this, ReopenStoryJournal);
    }
    StartRoutine(LoadGame(sourceContent, useFade, std::move(reopen)));
}

void MainManager::EndContent(ContentType sourceContent) {
    if (M::LM()) M::LM()->ForceTimelineFinish();
    if (M::UI()) M::UI()->CloseOpenPopups();
    // A level may be left from inside one of its minigames, which lifts the story's buttons above itself.
    if (M::UI() && M::UI()->gamePlayMenu) M::UI()->gamePlayMenu->ResetMenuUI();
    M::TutorialManager()->ForceFinishCurrentTutorial();
    M::TutorialManager()->StandDownThoseOnTheirWay();
    // AskBeforeEscape leaves the gameplay pause on when the player confirms, so without this reset
    // the next content would start with time standing still.
    ResetTimeScale();

    // _contentType is already the new content here. Credits count as following the outro even when
    // there is no outro level, because SkipMissingCutscene passes CutsceneOutro as their source.
    if (_contentType == ContentType::CutsceneCredits)
        M::EM()->OnCreditsStarted(sourceContent == ContentType::CutsceneOutro);
    if (sourceContent == ContentType::CutsceneCredits) M::EM()->OnCreditsFinished();
    M::PP()->Save();
}

// Returns true when it has started another content instead, and the caller must then stop. With
// neither an outro nor a credits level, CutsceneOutro asked for from GamePlay becomes
// CutsceneCredits from CutsceneOutro, then MainMenu from CutsceneOutro, where the chain ends
// because MainMenu is not tested here.
bool MainManager::SkipMissingCutscene(ContentType content, ContentType sourceContent) {
    if (content == ContentType::CutsceneIntro && _introLevel.empty()) {
        PlayContentAfterIntro();
    } else if (content == ContentType::CutsceneOutro && _outroLevel.empty()) {
        PlayContent(ContentType::CutsceneCredits, ContentType::CutsceneOutro);
    } else if (content == ContentType::CutsceneCredits && _creditsLevel.empty()) {
        PlayContent(ContentType::MainMenu, sourceContent);
    } else {
        return false;
    }
    return true;
}

Routine MainManager::LoadGame(ContentType sourceContent, bool useFade, Action callback) {
    _sourceContentType = sourceContent;
    M::UI()->currencyCanvas->Hide();
    if (sourceContent == ContentType::MapMenu) M::IN()->DeselectSelectedObjects();
    if (useFade) {
        M::UI()->FadeOut(kFadeSeconds, kOpaque);
        co_await engine::RealSeconds(kFadeSeconds);
    }

    // Both halves run as routines of their own, so that the switch ends even if content makes one of them fail.
    co_await StartRoutine(UnloadContent());
    if (useFade) {
        // The curtain opens at once to show the loading menu that ClearInterface has enabled, and
        // closes at once after the load to hide the change to the new content.
        M::UI()->UnlockCurtain();
        M::UI()->FadeIn(0);
    }
    _loading = true;
    co_await StartRoutine(LoadContent(sourceContent));

    if (useFade) M::UI()->FadeOut(0, kOpaque);
    _loading = false;
    // _contentType is read after the load: a level missing from the sheet has become MainMenu by
    // now and must be faded in here.
    if (useFade && !IsLevel(_contentType)) M::UI()->FadeIn(kFadeSeconds);  // a level's first timeline reveals it
    // The guard drops before the callback, as a switch asked for by the callback would otherwise
    // be refused.
    _isLoadingScene = false;
    callback();
}

// Unloading the scene of spawned objects and loading it afresh discards what was spawned into it.
// Bundles are released only after the content's own scenes are unloaded, since those scenes may
// still use their assets.
Routine MainManager::UnloadContent() {
    M::LM()->Clear(true);
    M::UI()->buttonBlocker->Hide();
    co_await UnloadSpawnedObjectsScene();
    co_await LoadSpawnedObjectsScene();
    co_await WaitForAll(UnloadCurrentScenes());
    ClearInterface();
    ClearMemory();
    Extensions::DestroyObjectsFromList(_spawnedThemes);
}

Routine MainManager::LoadContent(ContentType sourceContent) {
    switch (_contentType) {
        case ContentType::GamePlay:
        case ContentType::Episodes: return LoadLevel(sourceContent);
        case ContentType::CutsceneIntro:
        case ContentType::CutsceneOutro:
        case ContentType::CutsceneCredits: return LoadCutscene(sourceContent);
        case ContentType::Collectibles:
            return LoadSceneWithoutBar(C::IF_ENABLE_FREE_TO_PLAY ? "collectibles_f2p" : "collectibles", sourceContent);
        case ContentType::StoryAchievements: return LoadSceneWithoutBar("story_achievements", sourceContent);
        case ContentType::SplashScreen:
        case ContentType::MainMenu:
        case ContentType::MapMenu: return LoadSceneWithoutBar(C::MainSceneName, sourceContent);
        default: DebugManager::Log("content type to load not set"); return {};
    }
}

// The sheet is asked first because GetAllScenes and HandOverLevel look the id up with at(), which
// needs it to be there. The fallback cannot loop, since LoadContent sends MainMenu to
// LoadSceneWithoutBar.
Routine MainManager::LoadLevel(ContentType sourceContent) {
    if (!_levelSheet->Find(_levelID)) {
        _contentType = ContentType::MainMenu;
        DebugManager::PromptError("Level " + _levelID + " not declared in LevelSheet");
        return LoadContent(sourceContent);
    }
    M::UI()->chapterPopup->ClearPanels();
    if (M::UI()->navbarPopup->ButtonsInitialized()) M::UI()->navbarPopup->ClearLevelButtons();
    return LoadLocation();
}

Routine MainManager::LoadCutscene(ContentType sourceContent) {
    const Ref<bool> playsOutro(false);
    if (_contentType == ContentType::CutsceneOutro) {
        co_await M::PP()->GameOutroHasAnyContent([playsOutro](bool hasContent) { playsOutro.SetValue(hasContent); },
                                                 true);
    }
    std::string level = playsOutro.Value() ? _outroLevel : _creditsLevel;
    if (_contentType == ContentType::CutsceneIntro) level = _introLevel;

    if (!LevelId::Parse(level).IsValid()) {
        _contentType = ContentType::MainMenu;
        co_await LoadContent(sourceContent);
        co_return;
    }
    SetLevelID(level);
    engine::Store().SetString(C::CONTINUE_SCENE_NAME_KEY, _levelID);
    co_await LoadLocation();
}

// sceneName is a copy because LoadContent passes temporaries, which are gone by the time the
// routine resumes after a wait.
Routine MainManager::LoadSceneWithoutBar(std::string sceneName, ContentType sourceContent) {
    engine::Store().SetString(C::CONTINUE_SCENE_NAME_KEY, "");
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) {
        co_await RequestBundle(C::ASSET_BUNDLE_SCENE_PREFIX + engine::ToLower(sceneName), &_sceneAssetBundles);
    }
    co_await WaitForAll(LoadScene(sceneName, sourceContent));
    M::TM()->SetCurrentTheme(_contentType, 0, 0, "", kDefaultCrossFade);
    M::EM()->OnContentLoaded(_contentType, sourceContent, _levelID);
}

void MainManager::ShowUI(ContentType type, ContentType, const std::string&) {
    if (type == ContentType::MapMenu) M::LM()->ToggleSkipInteractableEvent(false);
    M::UI()->ShowMenu(_contentType, _sourceContentType);
    M::UI()->ShowBackground(_contentType, _sourceContentType);
}

MainManager::Operations MainManager::LoadScenes(const std::vector<std::string>& sceneNames) {
    Operations loads;
    for (const std::string& name : sceneNames) {
        loads.push_back(engine::Scenes::LoadAsync(name));
        _sceneList.push_back(name);
    }
    return loads;
}

MainManager::Operations MainManager::LoadScenes(const std::string& sceneNames) {
    return LoadScenes(engine::SplitNonEmpty(sceneNames, " \r\n"));
}

// Starts the unloads from the last recorded scene back to the first and empties the list, so a
// second call returns no operations. Waiting for them is left to the caller.
MainManager::Operations MainManager::UnloadCurrentScenes() {
    Operations unloads;
    for (; !_sceneList.empty(); _sceneList.pop_back())
        unloads.push_back(engine::Scenes::UnloadAsync(_sceneList.back()));
    return unloads;
}

Routine MainManager::LoadSpawnedObjectsScene() {
    const std::string name = C::SpawnedObjectsSceneName;
    if (M::AssetBundlesManager()->AssetBundlesProvidingActive()) {
        M::AssetBundlesManager()->Log("Loading " + name + " scene.");
        co_await M::AssetBundlesManager()->ProvideScene(name);
    }
    co_await engine::Scenes::LoadAsync(name);
    engine::Scenes::SetActive(engine::Scenes::Find(name));
}

Routine MainManager::UnloadSpawnedObjectsScene() {
    const engine::Operation unload = engine::Scenes::UnloadAsync(C::SpawnedObjectsSceneName);
    if (!unload) DebugManager::LogWarning(fmt::format("{} was not loaded!", C::SpawnedObjectsSceneName));
    co_await unload;
}

void MainManager::ClearMemory() {
    // Bundles go first, so that assets which nothing but a bundle kept in use can be released by
    // the call at the end.
    for (auto* bundles : {&_actorsAssetBundles, &_levelAssetBundles, &_sceneAssetBundles}) {
        AssetBundlesExtensions::UnloadAssetBundlesFromList(*bundles);
    }
    engine::Resources::ReleaseUnused();
}
