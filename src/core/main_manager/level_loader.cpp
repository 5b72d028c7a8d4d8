/*
 * Turns a level id into a level that is loaded, placed and handed to the managers. LoadLocation
 * leads: it awaits the sheets, collects the actors, themes and scenes that the three scripts name,
 * starts those loads together and moves the bar until they and the minimum time are through. Then
 * it warms up the actors, places the themes and the level object, and passes the actor templates
 * on. The asynchronous requests and the later direct loads build the same paths, so a change to
 * one needs the same change to the other.
 */
#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "core/scenes_manager.h"
#include "data/balance/balance_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/config/config_manager.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/level_sheet.h"
#include "data/tables/timeline_sheet.h"
#include "debug/debug_manager.h"
#include "frontend/menus/loading_menu.h"
#include "level/flow/level_manager.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/order_manager.h"
#include "profile/player_profile.h"
#include "ui/audio/clip_set.h"
#include "ui/audio/theme_config.h"
#include "ui/ui_manager.h"

namespace {

using Names = std::vector<std::string>;

constexpr const char* kActorsFolder = "Actors";
constexpr const char* kThemesFolder = "Themes";
/// The share of the bar that no finished load fills, which leaves room for the warm-up.
constexpr float kReservedProgress = 31;
// With five skeletons, WarmUp waits a frame after the second and after the fourth. A smaller
// number spreads the work over more frames.
constexpr int kSkeletonsPerFrame = 2;

void AddOnce(Names& names, const std::string& name) {
    if (!engine::Contains(names, name)) names.push_back(name);
}

std::string Keyword(const TimelineRow& row) { return engine::Trim(row.ev, "."); }

// In THEME and SCENE rows the actors cells hold theme or scene names. They are taken as written,
// without the template name mapping that ActorsToLoad applies.
Names ActorCellsOf(const TimelineSheet& script, std::string_view keyword) {
    Names names;
    for (const TimelineRow& row : script.data) {
        if (Keyword(row) != keyword) continue;
        for (const std::string& name : row.actors) AddOnce(names, name);
    }
    return names;
}

// Merges one collector's results over intro, outro and gameplay, so a name used in two scripts is
// loaded once. All three sheets are dereferenced, so LoadLevelSheets must have finished before.
Names UsedByLevel(const MainManager& main, Names (MainManager::*usedBy)(const TimelineSheet&) const) {
    Names names;
    for (const auto& script : {main.IntroSheet(), main.OutroSheet(), main.GameplaySheet()}) {
        for (const std::string& name : (main.*usedBy)(*script)) AddOnce(names, name);
    }
    return names;
}

void LogUsed(std::string_view label, const Names& names) {
    std::string line = fmt::format("{} ({}):", label, names.size());
    for (const std::string& name : names) line += " " + name;
    DebugManager::Log(line);
}

/// "FILE:LINE: " of the first row of the level's scripts that names the template, else "FILE: " of the customers
/// table, whose groups name the others.
std::string PlaceOfName(const MainManager& main, const std::string& name) {
    for (const auto& script : {main.IntroSheet(), main.OutroSheet(), main.GameplaySheet()}) {
        for (size_t row = 0; row < script->data.size(); ++row) {
            const auto names = [&](const std::string& token) { return C::GetActorTemplateName(token) == name; };
            if (std::ranges::any_of(script->data[row].actors, names)) {
                return SheetSource::PlaceOf(script->file, static_cast<int>(row) + SheetSource::kFirstDataLine);
            }
        }
    }
    return main.CustomerSheet() ? SheetSource::PlaceOf(main.CustomerSheet()->File()) : std::string();
}

/// The templates that exist, by name. The others are reported, and the level goes on without them.
ActorTemplates TakeTemplates(const MainManager& main, const Names& names, const std::string& folder) {
    ActorTemplates templates;
    for (const std::string& name : names) {
        // A missing name is left out of the map instead of being stored as null, which is why
        // PreloadActors and PlaceLevel can instantiate the entries without a check.
        if (const Handle<engine::Object> original = engine::Templates::Load(folder + "/" + name)) {
            templates[name] = original;
        } else {
            DebugManager::PromptError(PlaceOfName(main, name) + "Trying to load unexisting resource: " + folder + "/" +
                                      name);
        }
    }
    return templates;
}

/// Moves the bar with the slower of the loads and the minimum loading time, until both are through.
// In real time, as the loading bar runs: a popup that pauses the game meanwhile must not hold the loading up for ever.
Routine ShowProgress(MainManager::Operations loads, float targetProgress, Ref<float> shown) {
    const double start = engine::Time::RealNow();
    for (bool ready = false; !ready;) {
        const auto elapsed = static_cast<float>(engine::Time::RealNow() - start);
        const float timeProgress = C::LOADING_SCREEN_MIN_TIME > 0 ? elapsed / C::LOADING_SCREEN_MIN_TIME : 1;
        // The slower side sets the bar: loads worth 9 against a target of 45 give 0.2, one second
        // of a minimum of four gives 0.25, so 0.2 is shown. The Ref carries the last value back to
        // LoadLocation, where the warm-up continues from it.
        shown.SetValue(std::min(MainManager::GetProgress(loads) / targetProgress, timeProgress));
        M::UI()->loadingMenu->SetProgress(shown.Value());
        ready = timeProgress >= 1 && std::ranges::all_of(loads, &engine::AsyncOperation::IsDone);
        co_await engine::NextFrame();
    }
}

/// Shows every skeleton of a copy once, so that the level does not stall on loading one.
Routine WarmUp(Handle<Actor> actor) {
    actor->Init("", "");
    int shown = 0;
    for (Actor::SkeletonType type : engine::EnumValues<Actor::SkeletonType>()) {
        actor->SetSkeleton(type, false);
        if (++shown % kSkeletonsPerFrame == 0) co_await engine::NextFrame();
    }
}

}  // namespace

Names MainManager::GetAllActors(const TimelineSheet& timelineSheet) const {
    return ActorsToLoad(timelineSheet, _customerSheet.get());
}

// SPAWN cells name a template directly, while ORDER and SIMPLE_SERVICE cells may name a group,
// which the customer table expands into its members. Rows with other keywords add nothing. Names
// from the table that start with '#' are skipped, so no template is requested for them.
Names MainManager::ActorsToLoad(const TimelineSheet& timelineSheet, const ::CustomerSheet* customers) {
    Names actors;
    for (const TimelineRow& row : timelineSheet.data) {
        const std::string keyword = Keyword(row);
        for (const std::string& entry : row.actors) {
            const std::string name = C::GetActorTemplateName(entry);
            if (keyword == "SPAWN") AddOnce(actors, name);
            if (keyword != "ORDER" && keyword != "SIMPLE_SERVICE") continue;
            // Without a customer table no name is a group, so each names itself.
            for (const std::string& customer : customers ? customers->GetAll(name) : Names{name}) {
                if (!customer.starts_with('#')) AddOnce(actors, customer);
            }
        }
    }
    return actors;
}

Names MainManager::GetAllThemes(const TimelineSheet& timelineSheet) const {
    return ActorCellsOf(timelineSheet, "THEME");
}

Names MainManager::GetAllScenes(const TimelineSheet& timelineSheet) const {
    // A replay plays no story. The journal sets no difficulty, so it may find a replay's still in the profile.
    const bool isReplay = M::PP()->GetCurrentDifficulty() == C::REPLAY_DIFFICULTY && !M::LM()->CutsceneOnJournal();
    // The level's row is looked up only for a replay. A replayed level that is not a cutscene gets
    // an empty list here, and LoadLocation still adds the main scene afterwards.
    if (isReplay && _levelSheet->rows.at(_levelID).type != C::CUTSCENE_TAG) return {};
    return ActorCellsOf(timelineSheet, "SCENE");
}

engine::Operation MainManager::GetResourceRequest(const std::string& assetName, const std::string& resourceDirectory) {
    return engine::Templates::LoadAsync(resourceDirectory + "/" + assetName);
}

MainManager::Operations MainManager::GetResourceRequests(const Names& assetNames,
                                                         const std::string& resourceDirectory) {
    Operations requests;
    for (const std::string& name : assetNames) requests.push_back(GetResourceRequest(name, resourceDirectory));
    return requests;
}

// A null operation counts as complete, like a finished one, so it does not hold the bar back.
float MainManager::GetProgress(const engine::Operation& operation) {
    return !operation || operation->IsDone() ? 1 : operation->Progress();
}

// This is a sum, not an average: two finished operations and one at half give 2.5, which
// ShowProgress then divides by its target.
float MainManager::GetProgress(const Operations& operations) {
    float sum = 0;
    for (const engine::Operation& operation : operations) sum += GetProgress(operation);
    return sum;
}

Routine MainManager::LoadLocation() {
    const Handle<LoadingMenu> loadingMenu = M::UI()->loadingMenu;
    loadingMenu->ShowLoadingVisuals();
    co_await LoadLevelSheets();

    const Names actorNames = UsedByLevel(*this, &MainManager::GetAllActors);
    const Names themes = UsedByLevel(*this, &MainManager::GetAllThemes);
    Names scenes = UsedByLevel(*this, &MainManager::GetAllScenes);
    if (const std::string mainScene = GetMainScene(*_chapterSheet); !mainScene.empty()) AddOnce(scenes, mainScene);
    LogUsed("usedActors", actorNames);
    LogUsed("usedThemes", themes);
    LogUsed("usedScenes", scenes);
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) co_await LoadLevelBundles(scenes);

    Operations loads = GetResourceRequests(actorNames, kActorsFolder);
    std::ranges::copy(GetResourceRequests(themes, kThemesFolder), std::back_inserter(loads));
    // Counted before the level and its scenes join the list. With 10 actors and 4 themes the
    // target is 14 + 31 = 45; the level and 3 scenes make 18 loads, which fill 18 / 45 = 0.4 of
    // the bar once all are done.
    const float targetProgress = static_cast<float>(loads.size()) + kReservedProgress;
    loads.push_back(GetResourceRequest(_levelID, LEVEL_DIRECTORY_PATH));
    std::ranges::copy(LoadScenes(scenes), std::back_inserter(loads));
    loadingMenu->ResetProgressBar();
    const Ref<float> shownProgress;
    co_await ShowProgress(loads, targetProgress, shownProgress);

    const ActorTemplates actors = TakeTemplates(*this, actorNames, kActorsFolder);
    co_await PreloadActors(actors, shownProgress.Value());
    PlaceLevel(themes, scenes);
    loadingMenu->SetProgress(1);
    // The bar may still be moving towards its new value, so the wait lets it arrive before
    // HandOverLevel hides the loading visuals.
    co_await engine::While([loadingMenu] { return loadingMenu->LoadingBarInProgress(); });
    HandOverLevel(actors);
}

// Awaits the bundles one after another, all before LoadLocation requests the first template.
// Without settings, or without a bundle for the episode, the two default bundles and those of the
// scenes are still requested. ClearMemory unloads the three lists at the next switch.
Routine MainManager::LoadLevelBundles(Names scenes) {
    co_await RequestBundle(AssetBundlesSettings::DefaultAssetsAbName, &_actorsAssetBundles);
    co_await RequestBundle(AssetBundlesSettings::DefaultThemeAbName, &_levelAssetBundles);
    if (const auto& settings = M::AssetBundlesManager()->AssetBundlesSettings()) {
        if (const auto* episode = settings->GetNonSceneBundle(PlayerProfile::GetEpisodeIdFromLevelName(_levelID))) {
            co_await RequestBundle(episode->assetBundleName, &_actorsAssetBundles);
        }
    }
    for (const std::string& scene : scenes) {
        co_await RequestBundle(C::ASSET_BUNDLE_SCENE_PREFIX + engine::ToLower(scene), &_sceneAssetBundles);
    }
}

// Works on a throwaway copy, so that the template HandOverLevel passes on is not the object being
// changed. The wait after each copy spreads the cost over frames. An empty map skips the loop, and
// with it the division by its size.
Routine MainManager::PreloadActors(ActorTemplates actors, float currentProgressOnStart) {
    float warmedUp = 0;
    for (const auto& [name, original] : actors) {
        const Handle<engine::Object> copy = engine::Instantiate(original);
        if (const Handle<Actor> actor = copy->GetComponent<Actor>()) co_await WarmUp(actor);
        engine::Destroy(copy);
        co_await engine::NextFrame();
        M::UI()->loadingMenu->SetProgress(++warmedUp / static_cast<float>(actors.size()) + currentProgressOnStart);
    }
}

void MainManager::PlaceLevel(const Names& themes, const Names& scenes) {
    for (const auto& [name, original] : TakeTemplates(*this, themes, kThemesFolder)) {
        // The list is what UnloadContent uses to destroy the themes at the next switch; a theme
        // left out of it would stay.
        _spawnedThemes.push_back(engine::Instantiate(original, M::CFG()->themeConfig->GetObject()));
        _spawnedThemes.back()->SetName(name);
    }
    const Handle<engine::Object> levelTemplate =
        engine::Templates::Load(fmt::format("{}/{}", LEVEL_DIRECTORY_PATH, _levelID));
    // An additional level may lack a template without a warning. In either case levelObject
    // becomes null and the load goes on.
    if (!levelTemplate && !LevelId::IsAdditional(_levelID)) {
        DebugManager::PromptWarning("The object template of level " + _levelID + " is missing.");
    }
    M::ScenesManager()->MakeScenesTogglable(scenes);

    levelObject = levelTemplate ? engine::Instantiate(levelTemplate) : nullptr;
    if (!levelObject) return;
    if (const Handle<ClipSet> sounds = levelObject->GetComponentInChildren<ClipSet>()) sounds->Init();
}

// The level manager receives the templates before its Init is called with the level's row, so they
// are in place when it starts. The id must be in the sheet by now; LoadLevel has checked that for
// levels.
void MainManager::HandOverLevel(const ActorTemplates& actors) {
    M::UI()->loadingMenu->HideLoadingVisuals();
    M::EM()->OnContentLoaded(_contentType, _sourceContentType, _levelID);
    M::LM()->UpdateData(actors);
    M::BM()->Init();
    M::LM()->Init(_levelSheet->rows.at(_levelID));
    M::OM()->Init(false);
}
