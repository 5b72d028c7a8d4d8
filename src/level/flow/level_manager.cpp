// The level manager's frame, its gameplays and its look-ups.

#include "level/flow/level_manager.h"

#include <set>
#include <stdexcept>

#include "core/c.h"
#include "core/event_manager.h"
#include "core/level_id.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/level_object_sheets.h"
#include "debug/debug_manager.h"
#include "frontend/level_bar/current_level_score_animation_data.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/story_customer.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/checkout_register.h"
#include "ui/input/input_manager.h"

namespace {

// Gives the first match in slot order. Empty slots are skipped before the test runs, so tests may
// take a reference, and no match yields an empty value.
template <class Slots, class Test>
Slots::value_type FindInSlots(const Slots& slots, Test test) {
    for (const auto& slot : slots) {
        if (slot && test(*slot)) return slot;
    }
    return {};
}

// Climbs from the parent up to the root, so the component's own object name is not considered.
bool LiesInLocation(const engine::Component& component, int location) {
    for (auto object = component.GetObject()->Parent(); object; object = object->Parent()) {
        if (LevelId::LocationOfName(object->Name()) == location) return true;
    }
    return false;
}

}  // namespace

void LevelManager::Start() {
    M::EM()->MinigameStarted.Subscribe(this, &LevelManager::OnMinigameStarted);
    M::EM()->MinigameFinished.Subscribe(this, &LevelManager::OnMinigameFinished);
}

void LevelManager::Update() {
    if (_currGameplay && !_currGameplay->IsPaused()) {
        // The gameplay's own time scale is applied here, so OnUpdate receives time already scaled,
        // and none while paused.
        _currGameplay->OnUpdate(engine::Time::Delta() * _currGameplay->LocalTimeScale());
    }
}

void LevelManager::OnMinigameStarted(Minigame*) {
    DebugManager::Log("MinigameStarted");
    _minigameIsActive = true;
}

void LevelManager::OnMinigameFinished(Minigame*) {
    DebugManager::Log("MinigameFinished");
    _minigameIsActive = false;
}

bool LevelManager::IsSheetValid(const TimelineSheet* sheet) { return sheet && !sheet->data.empty(); }

LevelType LevelManager::GetLevelType(const std::string& levelID) {
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    if (!row) {
        DebugManager::LogByUser("Level " + levelID + " is not in MainSheet/Levels; it is taken for a mystery location");
        return LevelType::MysteryLocation;
    }
    if (row->type == C::MYSTERY_LOCATION_TAG) return LevelType::MysteryLocation;
    if (row->type == C::TUTORIAL_TAG) return LevelType::Tutorial;
    if (row->type == C::CUTSCENE_TAG) return LevelType::Cutscene;
    // A row whose type matches none of the tags above counts as ordinary gameplay.
    return LevelType::Gameplay;
}

// The pointer leads into the sheet itself, so it must not be kept beyond the sheet's life. Null
// means there is no sheet.
const engine::OrderedMap<std::string, float>* LevelManager::LevelModifiers() const {
    return _levelModifierSheet ? &_levelModifierSheet->levelModifiers : nullptr;
}

// The return value tells whether the choice has been made at all; the parameter is written either
// way and means something only when this returns true.
bool LevelManager::GetCurrentShowTutorial(bool& showTutorial) const {
    showTutorial = _showTutorial;
    return _showTutorialAnswered;
}

void LevelManager::SetCurrentShowTutorial(bool showTutorial) {
    _showTutorial = showTutorial;
    _showTutorialAnswered = true;
}

CurrentLevelScoreAnimationData& LevelManager::currentLevelScoreAnimationData() {
    return engine::Service<CurrentLevelScoreAnimationData>();
}

Handle<MinigameTimeManagement> LevelManager::MainGameplay() {
    // The scene is searched only while the kept handle is empty.
    if (!_mainGameplay) _mainGameplay = engine::FindOfType<MinigameTimeManagement>();
    return _mainGameplay;
}

void LevelManager::SetCurrentGameplay(Minigame* gameplay) { _currGameplay = gameplay; }

void LevelManager::NestGameplay(Minigame* nested) {
    // A gameplay that is already the current one is left alone, so it never becomes nested in
    // itself.
    if (nested && nested != _currGameplay) _currGameplay->NestGameplay(nested);
}

void LevelManager::ClearCurrentGameplay() {
    if (!_currGameplay) return;
    _coinsEarned = {};
    _currGameplay->Clear();
}

// The parameter reads in reverse: true resumes the game and false pauses it.
void LevelManager::PauseGame(bool unpause) {
    M::MM()->TimeScaleGameplayPause(!unpause);
    // Resuming gives control back only if no timeline is set or the current one is of the Gameplay
    // type. Under another type of timeline the player's control stays off even after the pause
    // ends.
    M::IN()->controlAllowed = unpause && (!currentTimeline || currentTimeline->type == TimelineType::Gameplay);
}

// Unlike PauseGame, this leaves the global time scale and the player's control alone. It halts the
// current gameplay and each timeline attached to this object, and Resume undoes both.
void LevelManager::Pause() {
    DebugManager::Log("Pause gameplay");
    if (_currGameplay) _currGameplay->Pause();
    for (const Handle<Timeline>& timeline : GetComponents<Timeline>()) timeline->Pause();
}

void LevelManager::Resume() {
    if (_currGameplay) _currGameplay->Resume();
    for (const Handle<Timeline>& timeline : GetComponents<Timeline>()) timeline->Resume();
}

Handle<Operative> LevelManager::GetOperativeByRole(OperativeRole role) const {
    return FindInSlots(operatives, [role](const Operative& operative) { return operative.role == role; });
}

Handle<Operative> LevelManager::GetMainOperative() const { return GetOperativeByRole(OperativeRole::Main); }

Handle<ActionOperative> LevelManager::GetActionOperativeByRole(OperativeRole role) const {
    return FindInSlots(actionOperatives, [role](const ActionOperative& operative) { return operative.role == role; });
}

Handle<ActionOperative> LevelManager::GetMainActionOperative() const {
    return GetActionOperativeByRole(OperativeRole::Main);
}

// Being targeted is judged by the Waiting state, not by the _actionOperativeTargeted flag.
Handle<ActionOperative> LevelManager::GetActionOperativeThatIsTargeted() const {
    return FindInSlots(actionOperatives, [](const ActionOperative& operative) {
        return operative.CurrentState() == ActionOperative::State::Waiting;
    });
}

void LevelManager::OnActionOperativeTargetNotClicked() {
    _actionOperativeTargeted = false;
    if (const Handle<ActionOperative> waiting = GetActionOperativeThatIsTargeted()) waiting->ResetToIdle();
}

// Registers the actor under its present name. Registering the same actor again is harmless. If
// another actor still bears that name, the first one keeps the entry, a warning is logged and the
// newcomer is not registered.
void LevelManager::ActorNamesValidate(Actor* actor) {
    const Handle<Actor> holder = _allActors.ValueOr(actor->Name(), nullptr);
    if (holder && holder != actor) {
        if (holder->Name() == actor->Name()) {
            return DebugManager::LogTimelineWarning("Duplicated Actor names on the scene", actor->Name());
        }
        // The holder has been renamed since, as one that is walking off the scene is, and must still be moved.
        _allActors[holder->Name() + C::GetID(holder.Get())] = holder;
    }
    // Say one actor was stored under "Ann" and is now called "Ann2". When a new "Ann" arrives, the
    // old one is stored again under "Ann2" plus its id, and only then is the "Ann" entry
    // overwritten, so both stay in GetActors.
    _allActors[actor->Name()] = actor;
}

std::vector<Handle<Actor>> LevelManager::GetActors() const {
    std::vector<Handle<Actor>> actors;
    actors.reserve(_allActors.size());
    for (const auto& [name, actor] : _allActors) {
        if (actor) actors.push_back(actor);
    }
    return actors;
}

// The name is first reduced to its template name, whereas GetSpawnedActor needs the exact name.
Handle<engine::Object> LevelManager::GetActorTemplate(const std::string& actorName) const {
    return _actorTemplates.ValueOr(C::GetActorTemplateName(actorName), nullptr);
}

Handle<engine::Object> LevelManager::GetSpawnedActor(const std::string& actorName) const {
    return spawnedActors.ValueOr(actorName, nullptr);
}

std::string LevelManager::GetCustomerName(const std::string& groupName) const {
    return _customersSheet ? _customersSheet->GetRandom(groupName) : groupName;
}

// Picks a look that no actor on the scene has yet, beginning with the drawn one and going round
// its group. With kinds A, B, C and B drawn, it tries B, then C, then A. If all are present or
// lack a template, B is used again.
std::string LevelManager::GetCustomerLook(const std::string& groupName, const std::string& drawn) const {
    if (!_customersSheet) return drawn;
    // A guest whom the script names rather than draws takes its turn among the kinds of the first group it is in.
    const std::string group = _customersSheet->macros.contains(groupName) ? groupName : _customersSheet->GroupOf(drawn);
    const std::vector<std::string> kinds = _customersSheet->GetAll(group);
    const int first = engine::IndexOf(kinds, drawn);
    // A drawn name outside the group, or a group with a single kind, leaves nothing to rotate.
    if (first < 0 || kinds.size() < 2) return drawn;

    std::set<std::string> present;
    for (const Handle<Actor>& actor : GetActors()) {
        // A spawned guest is named after its kind and an id, a scripted one after its kind and "_" and a suffix.
        present.insert(C::GetActorTemplateName(C::GetDecustomizedName(actor->GetObject())));
    }
    for (size_t step = 0; step < kinds.size(); ++step) {
        // The remainder wraps the search back to the start of the list; step 0 is the drawn kind
        // itself.
        const std::string& kind = kinds[(first + step) % kinds.size()];
        if (!present.contains(kind) && GetActorTemplate(kind)) return kind;
    }
    return drawn;
}

// Rebuilds the list from the current timeline, so without a timeline it ends up empty. Followers
// are added next to their customer because DeleteLeftoverCustomers despawns each listed object by
// itself.
void LevelManager::FindLeftoverCustomers() {
    leftoverCustomers.clear();
    if (!currentTimeline) return;
    for (const Handle<engine::Object>& object : currentTimeline->spawnedCustomers) {
        const Handle<Customer> customer = object ? object->GetComponent<Customer>() : nullptr;
        if (!customer) continue;
        leftoverCustomers.push_back(object);
        for (const Handle<Follower>& follower : customer->followers) {
            if (follower) leftoverCustomers.emplace_back(follower->GetObject());
        }
    }
}

void LevelManager::DeleteLeftoverCustomers() {
    // Goes over a copy, so the loop holds even if a Despawn changes the list.
    for (const Handle<engine::Object>& object : engine::Snapshot(leftoverCustomers)) {
        if (!object) continue;
        const Handle<Customer> customer = object->GetComponent<Customer>();
        // Story customers are not despawned as customers; such an object goes only if it also has
        // a Follower component.
        if (customer && !customer.As<StoryCustomer>()) {
            customer->Despawn();
        } else if (const Handle<Follower> follower = object->GetComponent<Follower>()) {
            follower->Despawn();
        }
    }
}

Handle<engine::Object> LevelManager::FindObject(const std::string& name) const {
    if (name.empty()) return nullptr;
    // The search that leaves out this object's own scene comes first, so a namesake in that scene
    // is found only when there is none elsewhere.
    const Handle<engine::Object> inLevel = engine::FindByNameOutside(GetObject()->GetScene(), name);
    return inLevel ? inLevel : engine::FindByName(name);
}

Handle<CheckoutRegister> LevelManager::CheckoutRegister() {
    // The register found earlier is kept while its object is active; the location is compared only
    // when searching anew.
    if (!_checkoutRegister || !_checkoutRegister->GetObject()->IsActive()) {
        const int location = M::MM()->LocationNo();
        // The leading :: is needed because inside this class the plain name means the method, not
        // the type.
        _checkoutRegister = FindInSlots(engine::FindAllOfType<::CheckoutRegister>(),
                                        [location](const auto& each) { return LiesInLocation(each, location); });
    }
    return _checkoutRegister;
}

Handle<Item> LevelManager::GetOrderItem(const std::string& groupName) const {
    // With an order sheet the name is a group to draw from, so repeated calls may give different
    // items. Without one it is taken as the item's own name. A name not among the available items
    // gives null.
    return availableItems.ValueOr(_orderSheet ? _orderSheet->GetRandom(groupName) : groupName, nullptr);
}

int LevelManager::GetPointsForItem(const std::string& itemName) const {
    // Without an order sheet items are worth 0 points, which leaves OrderValue with only the tips.
    return _orderSheet ? _orderSheet->GetPointsForItem(itemName) : 0;
}

std::vector<Handle<ItemMaker>> LevelManager::GetItemMakersForItem(const Item* item) const {
    return Catalogue().GetItemMakers(item);
}

std::vector<Handle<ItemCooker>> LevelManager::GetItemCookersForItem(const Item* item) const {
    return Catalogue().GetItemCookers(item);
}

const ItemCatalogue& LevelManager::Catalogue() const {
    // This checks that a catalogue exists, not that it has been filled: one built with delayed
    // initialization passes and gives empty results until its Init runs.
    if (!itemCatalogue) throw std::logic_error("Item Catalogue has not been initialized");
    return *itemCatalogue;
}
