/*
 * Lets a script tie objects to a moving master, record attachments for actors and switch objects
 * on or off. Scene objects are looked up in Apply and not in Init, so one that appears in between
 * is still found. What is missing is reported and passed over, without stopping the script. After
 * a change of looks or of a togglable, the camera manager is asked to apply the local
 * configuration anew.
 */
#include "level/flow/events/scene_events.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/chance_sheet.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/actor_state_manager.h"
#include "level/world/paths/movement.h"
#include "level/world/props/togglable.h"
#include "ui/camera/camera_manager.h"

namespace {

// Returns the null along with the warning, and leaves the outcome to the caller: a missing master
// ends the row, a missing slave is just left out.
Handle<engine::Object> FindOrWarn(const std::string& name) {
    const Handle<engine::Object> object = M::LM()->FindObject(name);
    if (!object) DebugManager::PromptWarning("Could not find Game Object: " + name);
    return object;
}

}  // namespace

void AttachmentTimelineEvent::Init(const std::string& master, std::vector<std::string> slaves) {
    _masterName = master;
    _slaveNames = std::move(slaves);
}

void AttachmentTimelineEvent::Apply() {
    const Handle<engine::Object> master = FindOrWarn(_masterName);
    if (!master) return;
    const Handle<Movement> movement = master->GetComponent<Movement>();
    if (!movement) return DebugManager::PromptWarning("Could not find Movement Component in: " + _masterName);
    for (const std::string& name : _slaveNames) {
        if (const Handle<engine::Object> slave = FindOrWarn(name)) Link(*movement, *slave);
    }
}

// The link has two sides: the master's list, and the slave's pointer back if it has a Movement of
// its own. Both must change together, here and in DETACH.
void TimelineEventATTACH::Link(Movement& master, engine::Object& slave) {
    // Each ATTACH adds an entry without looking for an earlier one, and each DETACH removes one,
    // so the two should come in pairs.
    master.attachedTransforms.emplace_back(&slave);
    if (const Handle<Movement> movement = slave.GetComponent<Movement>()) movement->masterMovement = &master;
}

void TimelineEventDETACH::Link(Movement& master, engine::Object& slave) {
    engine::RemoveFirst(master.attachedTransforms, &slave);
    if (const Handle<Movement> movement = slave.GetComponent<Movement>()) movement->masterMovement = nullptr;
}

void TimelineEventSTATE::Init(const std::string& actorName, const std::string& status) {
    // The name is resolved into a list of names already here, so Apply works with what the sheet
    // gave at Init.
    _actorNames = M::MM()->CustomerSheet()->GetAll(actorName);
    _statusSufix = status;
}

void TimelineEventSTATE::Apply() {
    for (const std::string& name : _actorNames) {
        if (!name.empty()) M::ActorStateManager()->AddActorsAttachment(name, _statusSufix);
    }
    // Once for the row, after all its names are recorded.
    M::CM()->ApplyNewLocalConfig(false);
}

void TimelineEventTOGGLE::Init(const std::string& objectName, std::vector<std::string> states) {
    _objectName = objectName;
    _states = std::move(states);
}

void TimelineEventTOGGLE::Apply() {
    const Handle<Actor> actor = M::LM()->GetSpawned<Actor>(_objectName);
    // A spawned actor takes precedence over a togglable of the same name, but only if the row
    // lists attachments. Without them, even an actor's name is looked up among the togglables.
    if (actor && !_states.empty()) {
        for (const std::string& attachment : _states) actor->ToggleAnimationAttachment(attachment);
    } else {
        ToggleTogglable();
    }
    // A scene that has just been switched may bring its own camera configuration.
    M::CM()->ApplyNewLocalConfig(false);
}

void TimelineEventTOGGLE::ToggleTogglable() const {
    const Handle<LevelManager> level = M::LM();
    const Handle<Togglable> togglable = level->togglableObjects.ValueOr(_objectName, nullptr);
    if (!togglable) return DebugManager::LogTimelineWarning("Object is not togglable", _objectName);

    // The timeline notes each use, the level each object once: switching one lamp twice in a
    // script makes two entries here and one in the level's list. A timeline must be running.
    level->currentTimeline->usedTogglables.push_back(togglable);
    if (!engine::Contains(level->usedTogglables, togglable)) level->usedTogglables.push_back(togglable);
    // A row without states makes one call with an empty state; "a" and "b" make two calls, in that
    // order.
    if (_states.empty()) togglable->Toggle("");
    for (const std::string& state : _states) togglable->Toggle(state);
}
