#pragma once

#include "engine/engine.h"

#include "data/tables/level_sheet.h"
#include "level/flow/item_catalogue.h"
#include "level/flow/level_types.h"

namespace Root {
class Root;
}

class ActionOperative;
class Actor;
class ChanceSheet;
class CheckoutRegister;
class CustomerTarget;
class LevelModifiersSheet;
class Minigame;
class MinigameTimeManagement;
class Operative;
class Popup;
class OrdersSheet;
class OrderTarget;
class OrderTargetSlot;
class OrderTargetsSheet;
class PathTarget;
class ProgressPoint;
class Stageable;
class Timeline;
class TimelineSheet;
class Togglable;
class UpgradeLevelData;
enum class OperativeRole : int;
struct CurrentLevelScoreAnimationData;
struct UpgradesSheetData;

/// Prepares a freshly loaded level, knows everything that is in it, and leads it from its intro to its summary.
class LevelManager : public engine::Component {
public:
    using TimelineType = ::TimelineType;
    using LevelType = ::LevelType;
    using ObjectsByName = engine::OrderedMap<std::string, Handle<engine::Object>>;
    /// The level bought of each upgrade, by the upgrade's unique id.
    using Upgrades = engine::OrderedMap<std::string, int>;
    using RewardFlags = std::array<bool, 5>;

    static constexpr int INVENTORY_MAX_SIZE = 7;
    static constexpr int kOperativeSlots = 4;

    // Hand-over from the loader: UpdateData, then Init once the balance values have been read
    void UpdateData(ObjectsByName actors);
    void Init(const LevelSheetData& levelRow);
    /// Forgets the previous level and registers the items, togglables and stageables now in the scene.
    void Clear(bool resetTimeline = true);
    static bool IsSheetValid(const TimelineSheet* sheet);

    // The level's identity and circumstances
    const std::string& LevelID() const { return _levelID; }
    static LevelType GetLevelType(const std::string& levelID);
    /// Empty when the level has no table of modifiers.
    const engine::OrderedMap<std::string, float>* LevelModifiers() const;
    /// The story is being replayed from the journal or the scene gallery, which costs and earns nothing.
    bool CutsceneOnJournal() const { return _cutsceneOnJournal; }
    void ToggleSkipInteractableEvent(bool trigger);
    /// A replay chosen in a popup of the map other than the journal, which the map then opens again instead.
    Handle<Popup> CutsceneChosenIn() const { return _cutsceneChosenIn; }
    void ReplayCutsceneFrom(Popup* popup);
    /// The level was entered with its intro skipped.
    bool OnCutsceneSkip() const { return _onCutsceneSkip; }
    void ToggleOnCutscneneSkip(bool trigger) { _onCutsceneSkip = trigger; }
    bool GameplayBlocked() const { return _gameplayBlocked; }
    void BlockGameplay(bool block) { _gameplayBlocked = block; }
    bool ReplayingLevelF2P() const { return _replayingLevelF2P; }
    /// Plays the outro even where this difficulty has no story.
    void ForceOutro() { _forceOutro = true; }
    bool IsOutroForced() const { return _forceOutro; }
    /// Returns whether the tutorial question has been answered.
    bool GetCurrentShowTutorial(bool& showTutorial) const;
    void SetCurrentShowTutorial(bool showTutorial);

    // The sequence of steps
    void StartNextTimeline(bool afterSkip = false);
    void SkipCurrentTimeline(bool startNextTimeline = true, bool ignoreBreaks = false);
    void ForceTimelineFinish();

    // The outcome
    void CompleteLevel(const std::string& levelName, bool forceComplete = false);
    bool IsLevelCompleted();
    void OnLevelCompleted();
    void OnLevelFailed();
    /// Why the shift is lost and by how much, a line for each thing missing: the score, the snail, the shift's goal.
    std::string FailureReason();
    /// Which rewards this play earned, by MinigameTimeManagement's ..._DIAMOND_INDEX.
    const RewardFlags& CoinsEarned() const { return _coinsEarned; }
    /// What the map is to celebrate of the level just played.
    static CurrentLevelScoreAnimationData& currentLevelScoreAnimationData();

    // Leaving and replaying
    void Restart(bool removeHeartIfF2P);
    void BackToMainMenu(bool removeHeart);
    /// Rewinds without reloading the scene; for developers.
    void SoftRestart(TimelineType targetTimeline);

    // Gameplays and pauses
    Handle<MinigameTimeManagement> MainGameplay();
    /// The gameplay that is ticked: the main one, or a minigame nested into it.
    Handle<Minigame> CurrGameplay() const { return _currGameplay; }
    void SetCurrentGameplay(Minigame* gameplay);
    void NestGameplay(Minigame* nested);
    void ClearCurrentGameplay();
    bool MinigameIsActive() const { return _minigameIsActive; }
    /// Stops game time when `unpause` is false, and lets it run when true.
    void PauseGame(bool unpause);
    /// Holds the current gameplay and the script while game time goes on.
    void Pause();
    void Resume();

    // Operatives
    Handle<Operative> GetOperativeByRole(OperativeRole role) const;
    Handle<Operative> GetMainOperative() const;
    Handle<ActionOperative> GetActionOperativeByRole(OperativeRole role) const;
    Handle<ActionOperative> GetMainActionOperative() const;
    Handle<ActionOperative> GetActionOperativeThatIsTargeted() const;
    /// An action operative has been picked and waits for its target.
    bool ActionOperativeTargeted() const { return _actionOperativeTargeted; }
    void OnActionOperativeClicked() { _actionOperativeTargeted = true; }
    void OnActionOperativeTargetClicked() { _actionOperativeTargeted = false; }
    void OnActionOperativeTargetNotClicked();

    // Actors and customers
    void ActorNamesValidate(Actor* actor);
    void ClearAllActorsDictionary() { _allActors.clear(); }
    std::vector<Handle<Actor>> GetActors() const;
    Handle<engine::Object> GetActorTemplate(const std::string& actorName) const;
    Handle<engine::Object> GetSpawnedActor(const std::string& actorName) const;
    /// That component of the spawned actor, if there is one.
    template <class T>
    Handle<T> GetSpawned(const std::string& actorName) const {
        const Handle<engine::Object> actor = GetSpawnedActor(actorName);
        return actor ? actor->GetComponent<T>() : Handle<T>();
    }
    std::string GetCustomerName(const std::string& groupName) const;
    /// The kind whose template a new guest drawn as `drawn` from `groupName` is made of, so that guests in the room at
    /// once differ: the drawn kind while no actor in the room is of it, else the first kind after it in the group's
    /// order that none is of. A kind named in place of a group counts as drawn from the first group that it is in. The
    /// drawn kind when the group has no such kind, or when no group has it.
    std::string GetCustomerLook(const std::string& groupName, const std::string& drawn) const;
    void FindLeftoverCustomers();
    void DeleteLeftoverCustomers();

    /// The active object of that name. The level's own come before those of the interface, whose names a script's
    /// author cannot be expected to avoid.
    Handle<engine::Object> FindObject(const std::string& name) const;

    // Stations and items
    Handle<::CheckoutRegister> CheckoutRegister();
    Handle<Item> GetOrderItem(const std::string& groupName) const;
    int GetPointsForItem(const std::string& itemName) const;
    /// Both throw before the first level has been set up.
    std::vector<Handle<ItemMaker>> GetItemMakersForItem(const Item* item) const;
    std::vector<Handle<ItemCooker>> GetItemCookersForItem(const Item* item) const;

    // Upgrades
    void ApplyUpgrades(const Upgrades& upgrades);
    static float GetUpgradePower(const std::string& upgradeId, int upgradeLevelNumber, int parameterNumber);

    LevelSheetData levelData;
    Handle<Root::Root> root;

    Handle<Timeline> currentTimeline;
    /// The step to enter next; it already names the following step while a timeline plays.
    TimelineType currentTimelineType = TimelineType::None;
    /// The steps before this one are fast-forwarded.
    TimelineType targetTimelineType = TimelineType::None;
    TimelineType timelineTypeToFinishAfter = TimelineType::Summary;
    bool gameplayStarted = false;
    /// A story bubble waits to be tapped away.
    bool storyBubble = false;
    bool themeChanged = false;
    bool anyBoosterWasUsed = false;

    /// Indexed by role.
    std::array<Handle<Operative>, kOperativeSlots> operatives;
    std::array<Handle<ActionOperative>, kOperativeSlots> actionOperatives;
    ObjectsByName spawnedActors;
    Handle<engine::Object> customersParent;
    std::vector<Handle<engine::Object>> customersGoingToDespawn;
    std::vector<Handle<engine::Object>> leftoverCustomers;
    Handle<CustomerTarget> globalSpawn;
    Handle<CustomerTarget> globalDespawn;
    Handle<CustomerTarget> globalForceDespawn;

    std::vector<Handle<PathTarget>> pathTargets;
    std::vector<Handle<OrderTarget>> orderTargets;
    std::vector<Handle<OrderTarget>> orderTargetsOnScene;
    std::vector<Handle<OrderTargetSlot>> orderTargetSlotsOnScene;
    std::vector<Handle<ProgressPoint>> progressPoints;
    std::vector<Handle<Stageable>> stageables;
    engine::OrderedMap<std::string, Handle<Togglable>> togglableObjects;
    std::vector<Handle<Togglable>> usedTogglables;

    /// Cookers are makers too.
    std::vector<Handle<ItemMaker>> itemMakers;
    std::vector<Handle<ItemCooker>> itemCookers;
    std::optional<ItemCatalogue> itemCatalogue;
    engine::OrderedMap<std::string, Handle<Item>> availableItems;
    std::vector<std::string> newItems;

private:
    void Start() override;
    void Update() override;
    void OnQuit() override;
    void OnMinigameStarted(Minigame* minigame);
    void OnMinigameFinished(Minigame* minigame);

    // Set-up
    TimelineType ChooseFirstStep();
    void BeginSetUp();
    void ApplyBalanceChanges();
    void FinishSetUp();
    void RecordLevelInProfile();
    void InitMainGameplay();
    void SetUpOrderTargets();
    void FindGlobalCustomerPoints();
    void CollectProducers();
    void ResetStageables();
    void RegisterTogglables();
    void DestroyTimelines();
    void RegisterItems();
    const ItemCatalogue& Catalogue() const;

    // Upgrades
    void BeforeUpgradesSetup();
    void ApplyUpgradeWithSpecifiedObjects(const UpgradesSheetData& upgradeSheetData,
                                          const UpgradeLevelData& upgradeLevelData, int levelNumber,
                                          const std::vector<std::string>& affectedObjects);
    void ApplyUpgradeToAllObjects(const UpgradesSheetData& upgradeSheetData, const UpgradeLevelData& upgradeLevel,
                                  int levelNumber);
    void ShowVisualUpgrades(const std::string& upgradeUniqueId, int level);
    void DisableCheckoutLine(OrderTarget* line);
    void DisableOrderTargetSlots(OrderTargetSlot* slot);

    // Steps
    void CleanUpBetweenSteps();
    void EndLevel();
    void EnterIntro();
    void EnterGameplay();
    void EnterOutro(bool afterSkip);
    void EnterSummary();
    bool MayPlayOutro() const;
    std::shared_ptr<TimelineSheet> SheetOf(TimelineType step) const;
    void Schedule(Routine step);
    Routine StartCurrentTimeline(float delay);
    Routine StartNextTimelineAfter(float delay);
    void FrameCutscene();

    // Outcome
    void HandleScoreOnce();
    bool IsMysteryLocationInProfile() const;
    void InterruptNestedMinigame();
    void TakeLife();

    std::string _levelID;
    std::string _levelNumber;
    std::string _levelLetter;
    std::string _levelType;
    std::shared_ptr<TimelineSheet> _gameplaySheet;
    std::shared_ptr<TimelineSheet> _introSheet;
    std::shared_ptr<TimelineSheet> _outroSheet;
    std::shared_ptr<OrdersSheet> _orderSheet;
    std::shared_ptr<ChanceSheet> _customersSheet;
    std::shared_ptr<OrderTargetsSheet> _orderTargetSheet;
    std::shared_ptr<LevelModifiersSheet> _levelModifierSheet;

    ObjectsByName _actorTemplates;
    engine::OrderedMap<std::string, Handle<Actor>> _allActors;
    engine::OrderedMap<std::string, Handle<Item>> _allItems;
    Handle<::CheckoutRegister> _checkoutRegister;
    Handle<MinigameTimeManagement> _mainGameplay;
    Handle<Minigame> _currGameplay;
    RewardFlags _coinsEarned{};

    engine::RoutineHandle _pendingStep;
    bool _scoreHandled = false;
    bool _forceOutro = false;
    bool _onToOutroTransitionBlock = false;
    bool _showTutorial = false;
    bool _showTutorialAnswered = false;
    bool _cutsceneOnJournal = false;
    Handle<Popup> _cutsceneChosenIn;
    bool _onCutsceneSkip = false;
    bool _gameplayBlocked = false;
    bool _replayingLevelF2P = false;
    bool _minigameIsActive = false;
    bool _actionOperativeTargeted = false;
};
