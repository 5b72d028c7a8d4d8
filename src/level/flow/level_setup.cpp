// How the level manager prepares a loaded level, and clears the previous one.

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/level_object_sheets.h"
#include "debug/debug_manager.h"
#include "frontend/level_bar/navbar_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/location_root.h"
#include "level/flow/minigame/minigame_launcher.h"
#include "level/flow/minigame/minigame_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/props/stageable.h"
#include "level/world/props/togglable.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/progress_point.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_manager.h"
#include "ui/ui_manager.h"

namespace {

/// Adds the scene's components to a registry by object name, in place of those that have been destroyed.
template <class T>
void RegisterByName(engine::OrderedMap<std::string, Handle<T>>& registry, void (*onDuplicate)(const std::string&)) {
    // Entries are erased during the loop, so Keys() has to give a list of its own and not a live
    // view of the registry.
    for (const std::string& name : registry.Keys()) {
        if (!registry.at(name)) registry.erase(name);
    }
    for (const Handle<T>& component : engine::FindAllOfType<T>()) {
        Handle<T>& entry = registry[component->Name()];
        // The first component found under a name keeps it, as does a survivor of an earlier call.
        // Of two objects called "Lamp", the second is reported and left out of the registry.
        if (!entry) entry = component;
        if (entry != component) onDuplicate(component->Name());
    }
}

// The point set on the location wins and the tag is a fallback. The result is null when nothing
// carries the tag, so callers have to allow for a missing point.
Handle<CustomerTarget> OrTagged(Handle<CustomerTarget> point, std::string_view tag) {
    if (point) return point;
    const Handle<engine::Object> tagged = engine::FindByTag(tag);
    return tagged ? tagged->GetComponent<CustomerTarget>() : nullptr;
}

// A checkout's queue is held by the OrderTarget on the same object. Without a checkout, or without
// that component, no line belongs to it.
bool IsLineOf(const CheckoutRegister* checkout, const OrderTarget* line) {
    const Handle<OrderTarget> desk = checkout ? checkout->GetComponent<OrderTarget>() : nullptr;
    return desk && engine::Contains(desk->queueTargets, line);
}

/// An order target shares its parent with its furniture, which must go with it.
void HideWithParent(const OrderTarget& target) {
    // A target without a parent is hidden by itself.
    const Handle<engine::Object> parent = target.GetObject()->Parent();
    (parent ? parent.Get() : target.GetObject())->SetActive(false);
}

}  // namespace

void LevelManager::UpdateData(ObjectsByName actors) {
    const Handle<MainManager> main = M::MM();
    _levelID = main->LevelID();
    _levelNumber = std::to_string(main->LevelNo());
    _levelLetter = main->LevelLetter();
    const LevelSheetData* row = main->LevelSheet()->Find(_levelID);
    // A level missing from the sheet gets an empty type and is then treated as neither a cutscene
    // nor any other tagged kind.
    _levelType = row ? row->type : std::string();

    _gameplaySheet = main->GameplaySheet();
    _introSheet = main->IntroSheet();
    _outroSheet = main->OutroSheet();
    _orderSheet = main->OrderSheet();
    _customersSheet = main->CustomerSheet();
    _orderTargetSheet = main->OrderTargetsSheet();
    _levelModifierSheet = main->LevelModifiersSheet();
    _actorTemplates = std::move(actors);

    // Reads the sheets through SheetOf, so it has to come after they have been stored above.
    currentTimelineType = ChooseFirstStep();
    // A cutscene level is expected to begin with an intro. If it has none, the error is logged and
    // the cutscene framing is started here.
    if (currentTimelineType != TimelineType::Intro && _levelType == C::CUTSCENE_TAG) {
        DebugManager::LogError("Intro sheet for game cutscene: " + _levelID + " is empty!");
        M::UI()->gamePlayMenu->StartGameCutscene(true);
    }
}

// Picks the earliest step that has a usable sheet: with no intro but a gameplay sheet, the level
// opens with the shift. None makes the first StartNextTimeline end the level at once.
TimelineType LevelManager::ChooseFirstStep() {
    for (const TimelineType step : {TimelineType::Intro, TimelineType::Gameplay, TimelineType::Outro}) {
        if (IsSheetValid(SheetOf(step).get())) return step;
        DebugManager::LogWarning("Could not read Sheet: " + engine::EnumName(step) + " for level: " + _levelID);
    }
    return TimelineType::None;
}

void LevelManager::Init(const LevelSheetData& levelRow) {
    // Stored first, because the set-up methods below read the level's type and replay settings
    // from it.
    levelData = levelRow;
    BeginSetUp();
    ApplyBalanceChanges();
    FinishSetUp();
}

void LevelManager::SoftRestart(TimelineType targetTimeline) {
    ClearCurrentGameplay();
    // Always begins at the intro and lets StartCurrentTimeline skip forward to the target, so that
    // the steps before it are still built and passed through.
    currentTimelineType = TimelineType::Intro;
    targetTimelineType = targetTimeline;
    // Done again in FinishSetUp, because BeginSetUp clears the main gameplay in between.
    InitMainGameplay();
    // The balance still holds the modifiers and upgrades of this load.
    BeginSetUp();
    FinishSetUp();
}

void LevelManager::BeginSetUp() {
    themeChanged = false;
    Clear();
    globalSpawn = globalDespawn = globalForceDespawn = nullptr;
    // Neither a cutscene nor a replay may change which level, episode and chapter the profile
    // regards as current.
    if (levelData.type != C::CUTSCENE_TAG && !_cutsceneOnJournal) RecordLevelInProfile();
}

void LevelManager::ApplyBalanceChanges() {
    // A level without modifiers passes an empty set instead of leaving the call out, so that those
    // of the previous level do not stay in force.
    M::BM()->SetModifiers(LevelModifiers() ? *LevelModifiers() : BalanceManager::Modifiers());
    // Validation comes first, so that the upgrades read on the next line are the validated ones.
    M::PP()->ValidateUpgrades();
    ApplyUpgrades(C::IF_ENABLE_FREE_TO_PLAY ? M::PP()->GetBoughtUpgrades() : PlayerProfile::GetUpgradesForPremium());
}

void LevelManager::FinishSetUp() {
    InitMainGameplay();
    M::MGM()->Init();
    SetUpOrderTargets();
    for (const Handle<Stocker>& stocker : engine::FindAllOfType<Stocker>()) stocker->Init();
    for (const Handle<MinigameLauncher>& launcher : engine::FindAllOfType<MinigameLauncher>()) launcher->Init();
    customersParent = FindObject("Customers");
    pathTargets = engine::FindAllOfType<PathTarget>();
    progressPoints = engine::FindAllOfType<ProgressPoint>();
    for (const Handle<ProgressPoint>& point : progressPoints) point->Init();

    if (!_cutsceneOnJournal) M::EM()->OnLevelStarted(_levelID);
    // The first timeline is built a frame from now, so it finds the rest in place.
    StartNextTimeline(false);

    FindGlobalCustomerPoints();
    CollectProducers();
    _checkoutRegister = engine::FindOfType<::CheckoutRegister>();
    anyBoosterWasUsed = false;
    // All three must hold: the level is not a cutscene, its row allows replaying, and the
    // profile's difficulty is the replay one.
    _replayingLevelF2P = levelData.type != C::CUTSCENE_TAG && levelData.IsReplayable() &&
                         M::PP()->GetCurrentDifficulty() == C::REPLAY_DIFFICULTY;
}

void LevelManager::RecordLevelInProfile() {
    PlayerProfile& profile = *M::PP();
    // Entering a level counts as having unlocked it and seen its unlock animation. A level without
    // a profile record is left alone.
    if (const auto record = profile.GetLevelData(_levelID)) record->unlocked = record->unlockAnimationPlayed = true;
    if (C::IF_ENABLE_FREE_TO_PLAY) M::DM()->UnlockLevelEpisode(_levelID);

    const std::string episodeId = PlayerProfile::GetEpisodeIdFromLevelName(_levelID);
    profile.SetCurrentEpisode(episodeId);
    profile.SetLastPlayedLevel(_levelID);
    // The first chapter containing the episode becomes current. If none does, the profile keeps
    // the chapter it had.
    for (const auto& chapter : M::CFG()->mainConfig->Chapters()) {
        if (PlayerProfile::ChapterContainsEpisode(chapter->Id(), episodeId)) {
            return profile.SetCurrentChapter(chapter->Id());
        }
    }
}

void LevelManager::InitMainGameplay() {
    MainGameplay()->Init(nullptr, {}, "", "", false, {}, {}, RewardMinigameType::coinBasedMinigame);
    // Makes the main gameplay the ticked one again, in place of any nested minigame left from
    // before.
    _currGameplay = MainGameplay();
}

void LevelManager::SetUpOrderTargets() {
    orderTargetsOnScene = engine::FindAllOfType<OrderTarget>();
    orderTargetSlotsOnScene = engine::FindAllOfType<OrderTargetSlot>();
    orderTargets.clear();

    for (const Handle<OrderTarget>& target : orderTargetsOnScene) {
        const std::string& name = target->Name();
        // A target whose unlocking upgrade has not been bought is taken out in one of two ways: a
        // checkout queue through DisableCheckoutLine, any other by disabling its name in the
        // sheet.
        if (!M::PP()->UnlockingUpgradeBought(name, _levelID)) {
            if (IsLineOf(CheckoutRegister(), target)) {
                DisableCheckoutLine(target);
            } else {
                // Has to happen before the Disabled() check below, which then hides the target in
                // this same pass.
                _orderTargetSheet->Disable(name);
            }
        }
        target->Init();
        if (_orderTargetSheet->Disabled().contains(name)) {
            // Disabled outranks locked: a name in both lists is hidden and not marked as locked.
            // Hidden targets are still initialised and kept in orderTargets.
            HideWithParent(*target);
        } else if (_orderTargetSheet->Locked().contains(name)) {
            target->locked = true;
        }
        orderTargets.push_back(target);
    }
    for (const Handle<OrderTargetSlot>& slot : orderTargetSlotsOnScene) {
        if (!M::PP()->UnlockingUpgradeBought(slot->Name(), _levelID)) DisableOrderTargetSlots(slot);
    }
}

// The location root may be missing, in which case all three points are looked up by tag.
void LevelManager::FindGlobalCustomerPoints() {
    globalSpawn = OrTagged(root ? root->CustomerGlobalSpawnPoint() : nullptr, "Spawn");
    globalDespawn = OrTagged(root ? root->CustomerGlobalDespawnPoint() : nullptr, "Despawn");
    globalForceDespawn = OrTagged(root ? root->CustomerGlobalForceDepawnPoint() : nullptr, "ForceDespawn");
}

void LevelManager::CollectProducers() {
    itemMakers = engine::FindAllOfType<ItemMaker>();
    itemCookers = engine::FindAllOfType<ItemCooker>();
    // Upgrades have been applied by now, since Init runs ApplyBalanceChanges before FinishSetUp.
    for (const Handle<ItemCooker>& cooker : itemCookers) cooker->SetTimesFromMasterValues();
    // Built anew for each set-up, after both producer lists have been filled; emplace discards the
    // previous catalogue.
    itemCatalogue.emplace();
}

void LevelManager::Clear(bool /*resetTimeline*/) {
    ResetStageables();
    RegisterTogglables();
    // Timelines are undone while the actors they spawned still exist; those are destroyed just
    // below.
    DestroyTimelines();
    for (const auto& [name, actor] : spawnedActors) engine::Destroy(actor.Get());
    spawnedActors.clear();
    ClearAllActorsDictionary();
    RegisterItems();

    pathTargets.clear();
    operatives = {};
    itemMakers.clear();
    itemCookers.clear();
    customersGoingToDespawn.clear();
    _checkoutRegister = nullptr;
    _showTutorial = _showTutorialAnswered = false;
    _gameplayBlocked = _minigameIsActive = _actionOperativeTargeted = false;
    if (const Handle<NavbarPopup> levelBar = M::UI()->navbarPopup) levelBar->ScoreAnimated = false;
    M::HM()->Clear();

    _coinsEarned = {};
    _scoreHandled = false;
    // A nested minigame is cleared separately because it is a different object from the main
    // gameplay. Either may be missing when the first level is prepared.
    if (_currGameplay && _currGameplay != MainGameplay()) _currGameplay->Clear();
    if (MainGameplay()) MainGameplay()->Clear();
}

void LevelManager::ResetStageables() {
    // Stageables from the last run are switched back on before the list is rebuilt, so that one
    // left off does not start hidden. Handles whose object is gone are skipped.
    for (const Handle<Stageable>& stageable : stageables) {
        if (stageable) stageable->SetActive(true);
    }
    stageables = engine::FindAllOfType<Stageable>();
}

void LevelManager::RegisterTogglables() {
    usedTogglables.clear();
    RegisterByName(togglableObjects, [](const std::string& name) {
        DebugManager::PromptWarning("TOGGLABLE: two togglables the same name " + name);
    });
    // Initialises survivors of an earlier set-up as well as new ones. The handles need no check,
    // because RegisterByName has just dropped the dead ones.
    for (const auto& [name, togglable] : togglableObjects) togglable->Init();
}

void LevelManager::DestroyTimelines() {
    // Stopped before the timelines are removed, so that a waiting step cannot add a new one to the
    // level being cleared.
    _pendingStep.Stop();
    _onToOutroTransitionBlock = false;
    gameplayStarted = false;
    for (const Handle<Timeline>& timeline : GetComponents<Timeline>()) {
        // Undo needs the timeline intact and therefore precedes Dispose.
        timeline->Undo();
        timeline->Dispose();
    }
    for (const Handle<TimelineEvent>& event : GetComponents<TimelineEvent>()) engine::Destroy(event.Get());
}

void LevelManager::RegisterItems() {
    RegisterByName(_allItems,
                   [](const std::string& name) { DebugManager::Log("Duplicated item name on scene : " + name); });
    // A copy, so that removing this level's disabled items below leaves _allItems complete for the
    // next set-up.
    availableItems = _allItems;
    newItems.clear();
    // Without an order sheet every registered item stays available and none counts as new.
    if (!_orderSheet) return;

    for (const std::string& name : _orderSheet->Disabled()) {
        // The sheet may name an item that is not in the scene; the lookup then gives null and the
        // erase below has nothing to remove.
        if (const Handle<Item> item = availableItems.ValueOr(name, nullptr)) item->SetActive(false);
        availableItems.erase(name);
    }
    newItems.assign(_orderSheet->NewItems().begin(), _orderSheet->NewItems().end());
}
