/*
 * Leads the operative through a chain of rooms, one fight at a time. Launching finds the operative
 * and the rooms, and either records how things stand or restores them for another run. Each update
 * then moves the camera while it is unlocked, activates the current room once the camera is near,
 * and refreshes the hearts. A beaten room reports back, which unlocks the camera and the next
 * room, or finishes the game after the last.
 */
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"

#include "engine/render/camera.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "minigames/hack_n_slash/hack_n_slash_operative.h"
#include "minigames/hack_n_slash/hack_n_slash_room.h"
#include "ui/camera/camera_manager.h"

namespace {

constexpr float kCameraLockSeconds = 1;

}  // namespace

void MinigameHackNSlash::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("cameraSpeed", cameraSpeed);
    fields("hearts", hearts);
}

void MinigameHackNSlash::Start() { CollectRooms(); }

// The level may hide this object before it has started, so the launch asks too.
void MinigameHackNSlash::CollectRooms() {
    // Both the start and the launch come here, and only the first finds the list empty.
    // Initialising the rooms again would hide enemies that are already fighting.
    if (!rooms.empty()) return;
    rooms = GetComponentsInChildren<HackNSlashRoom>();
    for (const Handle<HackNSlashRoom>& room : rooms) room->Init(this);
    camera = M::CM()->gameplayCamera;
}

void MinigameHackNSlash::Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
                              const std::string& txt, bool closable, Action onFail, Action onWin,
                              RewardMinigameType /*rewardMinigameType*/) {
    if (actors.empty()) {
        DebugManager::LogTimelineError("Minigame Hack N Slash has to have defined operative", Name());
    } else {
        InitOperative(actors.front());
    }
    CollectRooms();
    // The rooms must be collected before they can be copied, and the current room chosen only
    // afterwards, since a return replaces them all.
    if (operative) _outset ? ReturnToOutset() : RememberOutset();
    currentRoom = GetNextRoom(nullptr);
    Minigame::Init(te, actors, animaName, txt, closable, std::move(onFail), std::move(onWin),
                   RewardMinigameType::storyBasedMinigame);
}

void MinigameHackNSlash::InitOperative(const std::string& actorName) {
    operative = nullptr;
    const Handle<engine::Object> actor = M::LM()->GetSpawnedActor(actorName);
    if (!actor) return DebugManager::LogTimelineError("Minigame Hack N Slash operative has to be spawned", actorName);
    operative = actor->GetComponent<HackNSlashOperative>();
    if (!operative) operative = actor->AddComponent<HackNSlashOperative>();
    operative->minigame = this;
}

void MinigameHackNSlash::RememberOutset() {
    const Handle<engine::Object> spares = engine::Object::Create("SpareRooms", GetObject());
    spares->SetActive(false);
    for (const Handle<HackNSlashRoom>& room : rooms) {
        // The copies are taken before any fight, while the waves still hold all their enemies.
        engine::Instantiate(room->GetObject(), spares)->SetPosition(room->Position());
    }
    _outset = {spares, operative->Position(), operative->health, M::CM()->ScenePosition()};
}

void MinigameHackNSlash::ReturnToOutset() {
    // Emptying the list lets the collection below run again. Rooms beaten in the last run may
    // already be destroyed, hence the null check.
    for (const Handle<HackNSlashRoom>& room : std::exchange(rooms, {})) {
        if (!room) continue;
        room->Hide();
        engine::Destroy(room->GetObject());
    }
    // The spares are copied once more rather than moved, so they remain for further runs.
    for (const auto& spare : _outset->spareRooms->Children()) engine::Instantiate(spare, GetObject());
    CollectRooms();
    previousRoom = nullptr;

    operative->SetPosition(_outset->operativePosition);
    operative->health = _outset->operativeHealth;
    M::CM()->MoveSceneCamera(_outset->scenePosition, M::CM()->SceneScale(), 0);
    // An interrupted run may have left the camera unlocked, and moving it needs a previous room,
    // which is null again now.
    cameraLocked = true;
}

void MinigameHackNSlash::OnStart() {
    Minigame::OnStart();
    started = true;
    complete = false;
    // It could never be won, and would hold the level for good.
    if (!operative || !currentRoom) return OnMinigameFinish(true);
    // The first room starts without waiting for the camera to come near.
    currentRoom->Unlock();
    currentRoom->Activate();
    operative->Activate();
}

void MinigameHackNSlash::OnUpdate(float /*deltaTime*/) {
    if (!started || complete) return;
    if (!cameraLocked) MoveCamera();
    HandleRoomActivation();
    ShowHealth();
}

void MinigameHackNSlash::ShowHealth() {
    // A part of a point still shows a whole heart: at a health of 2.5, hearts 0, 1 and 2 are
    // shown.
    for (int i = 0; i < engine::Count(hearts); ++i) hearts[i]->SetActive(static_cast<float>(i) < operative->health);
}

void MinigameHackNSlash::MoveCamera() {
    // The camera waits until the operative is right of its centre, then follows the line between
    // the two rooms. At a speed of 5, a frame of 0.02 seconds moves it by 0.1.
    if (operative->Position().x <= camera->Position().x) return;
    const Vec3 direction = engine::Normalized(currentRoom->Position() - previousRoom->Position());
    camera->SetPosition(camera->Position() + Vec3(Vec2(direction) * cameraSpeed * engine::Time::Delta(), 0));
}

void MinigameHackNSlash::HandleRoomActivation() {
    if (currentRoom->isActive) return;
    if (glm::distance(Vec2(currentRoom->Position()), Vec2(camera->Position())) > currentRoom->activationDistance)
        return;
    // The camera glides the rest of the way to the room's position, and the operative no longer
    // pushes it.
    LockCamera();
    currentRoom->Activate();
}

void MinigameHackNSlash::LockCamera() {
    M::CM()->MoveSceneCamera(currentRoom->Position(), M::CM()->SceneScale(), kCameraLockSeconds);
    cameraLocked = true;
}

void MinigameHackNSlash::OnRoomComplete(HackNSlashRoom* room) {
    currentRoom = GetNextRoom(room);
    // The room just beaten is kept until the next one is beaten, because the camera takes its
    // direction from it. Only the one before it goes.
    if (previousRoom) engine::Destroy(previousRoom->GetObject());
    previousRoom = room;
    if (!currentRoom) return OnMinigameFinish(false);
    UnlockCamera();
    currentRoom->Unlock();
}

Handle<HackNSlashRoom> MinigameHackNSlash::GetNextRoom(const HackNSlashRoom* room) const {
    // Null gives -1 + 1 = 0, the first room. The last of three gives 3, which is out of range and
    // so yields null.
    const int next = (room ? engine::IndexOf(rooms, room) : -1) + 1;
    return engine::IsIndexOf(rooms, next) ? rooms[next] : nullptr;
}

void MinigameHackNSlash::OnMinigameFinish(bool interrupted) {
    // Only the first call in a run gets through; starting a run clears the flag.
    if (std::exchange(complete, true)) return;
    if (operative && operative->active) {
        operative->Deactivate();
        operative->Idle();
    }
    onSuccess.Raise();
    Minigame::OnMinigameFinish(interrupted);
}
