#include "level/flow/events/cast_events.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/events/stage.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/story_customer.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/customer_target.h"
#include "level/world/paths/spawn_point.h"
#include "level/world/props/clickable_actor.h"

namespace {

constexpr const char* kActorName = "actorName";

Handle<engine::Object> FindOrCreateActor(const std::string& name) {
    if (const Handle<engine::Object> spawned = M::LM()->GetSpawnedActor(name)) return spawned;
    const Handle<engine::Object> created = Stage::CreateActor(name);
    if (created) Stage::Register(name, created);
    return created;
}

/// The index is the role. -1 when all are taken, which is reported.
template <class Slots>
int FreeSlot(const Slots& slots, const std::string& actorName) {
    const int slot = engine::IndexOf(slots, nullptr);
    if (slot < 0) {
        DebugManager::LogTimelineError(
            "Could not spawn another operative, because all 4 opertaives are already spawned", actorName);
    }
    return slot;
}

Handle<SpawnPoint> FindSpawnPoint(const std::string& actorName) {
    const std::string name = "Spawn_" + actorName;
    const Handle<engine::Object> object = M::LM()->FindObject(name);
    if (!object) {
        DebugManager::LogTimelineError("Could not find " + name + "game object in the scene");
        return nullptr;
    }
    const Handle<SpawnPoint> point = object->GetComponent<SpawnPoint>();
    if (!point) DebugManager::LogTimelineError(name + "game object doesnt have a SpawnPoint component");
    return point;
}

/// Gives the actor the role of a worker in that slot and lets it idle. `prepare` initialises a new worker.
template <class Worker, class Prepare>
void Employ(engine::Object& actor, const std::string& actorName, Handle<Worker>& slot, int role,
            const std::string& roleName, Prepare prepare) {
    if (const Handle<engine::Object> parent = M::LM()->FindObject("Operatives")) actor.SetParent(parent);
    const Handle<SpawnPoint> spawnPoint = FindSpawnPoint(actorName);
    if (!spawnPoint) return;
    if (const Handle<Worker> already = actor.GetComponent<Worker>()) {
        DebugManager::LogTimelineError(actor.Name() + " already is " + roleName + "!");
        return already->Idle();
    }

    const Handle<Worker> worker = Stage::Recast<Worker>(&actor);
    const Handle<Node> start = worker->Current() ? worker->Current() : spawnPoint->spawn;
    prepare(*worker);
    Stage::PutOnNode(*worker, start);
    worker->role = static_cast<OperativeRole>(role);
    slot = worker;
    worker->Idle();
}

}  // namespace

void TimelineEventINITSC::Init(std::vector<std::string> actorNames, const std::string& place) {
    _actors = std::move(actorNames);
    _place = place;
}

void TimelineEventINITSC::Apply() {
    const Handle<engine::Object> actor = FindOrCreateActor(_actors.empty() ? std::string() : _actors.front());
    if (!actor) return;
    if (actor->GetComponent<StoryCustomer>()) {
        return DebugManager::LogTimelineError("Actor is a story customer already", _actors.front());
    }

    const Handle<PathTarget> target = C::FindListElementByName(M::LM()->pathTargets, _place);
    const Handle<CustomerTarget> place = target ? target->GetComponent<CustomerTarget>() : nullptr;
    if (!place) DebugManager::LogTimelineError("INIT_SC bad unknown place", _place);
    const Handle<Node> node = place ? place->node : nullptr;

    const Handle<StoryCustomer> lead = Stage::Recast<StoryCustomer>(actor);
    lead->Init();
    lead->SetNodes(node, node);
    if (const Handle<BubbleSpeaker> speaker = actor->GetComponent<BubbleSpeaker>()) speaker->Init();
    auto& customers = M::LM()->currentTimeline->spawnedCustomers;
    if (!engine::Contains(customers, actor)) customers.push_back(actor);
    AddFollowers(*lead, place);
}

void TimelineEventINITSC::AddFollowers(StoryCustomer& lead, const CustomerTarget* place) const {
    const auto spots = place ? place->GetFollowerTargets() : std::vector<Handle<FollowerTarget>>();
    for (const std::string& name : std::span(_actors).subspan(1)) {
        const Handle<engine::Object> actor = FindOrCreateActor(name);
        if (!actor) continue;
        C::CustomizeName(actor);
        const Handle<Follower> follower = Stage::Recast<Follower>(actor);
        if (const size_t index = lead.followers.size(); index < spots.size()) {
            follower->SetNodes(spots[index]->node, spots[index]->node);
        }
        follower->customer = &lead;
        lead.followers.push_back(follower);
    }
}

void TimelineEventINITPC::Init(const std::string& actorParamsString) {
    const TimelineParams params = C::GetTimelineParams(actorParamsString, kActorName);
    _actor = params.at(kActorName);
    _ignoreIdleAnimation = params.contains(C::IDLE_ANIMATION_IGNORE);
}

void TimelineEventINITPC::Apply() {
    auto& slots = M::LM()->operatives;
    const int role = FreeSlot(slots, _actor);
    if (role < 0) return;
    const bool isNew = !M::LM()->GetSpawnedActor(_actor);
    const Handle<engine::Object> actor = FindOrCreateActor(_actor);
    if (!actor) return;
    if (const Handle<Actor> view = actor->GetComponent<Actor>(); view && isNew) view->Init("", "");

    Employ(*actor, _actor, slots[role], role, "an operative", [this](Operative& operative) {
        operative.ignoreIdleAnimation = _ignoreIdleAnimation;
        operative.Init();
    });
}

void TimelineEventINITAO::Init(const std::string& actorParamsString, const std::string& placeName) {
    _actor = C::GetTimelineParams(actorParamsString, kActorName).at(kActorName);
    if (const Handle<PathTarget> place = Stage::FindPathTarget(placeName)) {
        _target = place->GetComponent<ActionOperativeTarget>();
    }
}

void TimelineEventINITAO::Apply() {
    auto& slots = M::LM()->actionOperatives;
    const int role = FreeSlot(slots, _actor);
    if (role < 0) return;
    const Handle<engine::Object> actor = M::LM()->GetSpawnedActor(_actor);
    if (!actor) return DebugManager::LogTimelineError("Could not find actor on the scene. Actor name - " + _actor);
    if (!_target) return DebugManager::LogTimelineError(actor->Name() + " has not found home ActionOperativeTarget!");

    Employ(*actor, _actor, slots[role], role, "an action operative",
           [this](ActionOperative& operative) { operative.Init(_target); });
}

void TimelineEventCLICKABLEACTOR::Init(const std::string& actorName, const std::string& placeName,
                                       bool ignoreClicksBetweenStops) {
    _actor = M::LM()->GetSpawned<Actor>(actorName);
    if (!_actor) DebugManager::LogTimelineError("Trying to set clickable actor, but actor is not spawned.", actorName);
    _target = Stage::FindPathTarget(placeName);
    _ignoreClicksBetweenStops = ignoreClicksBetweenStops;
}

void TimelineEventCLICKABLEACTOR::Apply() {
    if (_actor) _actor->GetObject()->AddComponent<ClickableActor>()->Init(_target, _ignoreClicksBetweenStops);
}

void TimelineEventTRYREACHTARGET::Init(const std::vector<std::string>& actorNames, const std::string& animName,
                                       const std::vector<std::string>& placeNames) {
    for (const std::string& name : actorNames) {
        const Handle<Actor> actor = M::LM()->GetSpawned<Actor>(name);
        if (!actor) {
            DebugManager::LogTimelineError("Trying to call TRY REACH TARGET on actor, but actor is not spawned.", name);
        } else if (&name == &actorNames.front()) {
            _actor = actor;
        } else {
            associatedActors.push_back(actor);
        }
    }
    for (const std::string& name : placeNames) _targets.push_back(Stage::FindPathTarget(name));
    _animationName = animName.empty() ? "walk" : animName;
}

void TimelineEventTRYREACHTARGET::Apply() {
    const Handle<ClickableActor> clickable = _actor ? _actor->GetComponent<ClickableActor>() : nullptr;
    if (!clickable) return;
    clickable->SetTargets(_targets);
    clickable->SetAssociatedActors(associatedActors);
    clickable->SetWalkAnimationName(_animationName);
    clickable->TryReachTarget();
}
