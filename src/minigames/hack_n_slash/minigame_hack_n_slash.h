#pragma once

#include "level/flow/minigame/minigame.h"

namespace engine {
class Camera;
}

class HackNSlashOperative;
class HackNSlashRoom;

/// An action game in the level itself: the player steers an actor through a chain of rooms and beats the enemies of
/// each. It earns no reward.
class MinigameHackNSlash : public Minigame {
public:
    void Describe(engine::Fields& fields) override;
    /// The first of the actors is the one to steer.
    void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
              const std::string& txt, bool closable, Action onFail, Action onWin,
              RewardMinigameType rewardMinigameType) override;
    void InitOperative(const std::string& actorName);
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnMinigameFinish(bool interrupted) override;
    void HandleNestedGameplayFinish() override {}

    // The rooms
    void HandleRoomActivation();
    void OnRoomComplete(HackNSlashRoom* room);
    Handle<HackNSlashRoom> GetNextRoom(const HackNSlashRoom* room) const;

    // The camera rests on a room during its fight, and the operative pushes it on to the next.
    void LockCamera();
    void UnlockCamera() { cameraLocked = false; }
    void MoveCamera();

    float cameraSpeed = 5;
    /// One is shown for each point of the operative's health.
    std::vector<Handle<engine::Object>> hearts;

    std::vector<Handle<HackNSlashRoom>> rooms;
    Handle<HackNSlashRoom> previousRoom;
    Handle<HackNSlashRoom> currentRoom;
    Handle<HackNSlashOperative> operative;
    Handle<engine::Camera> camera;
    bool cameraLocked = true;
    bool started = false;
    bool complete = false;

private:
    /// How the first run began, since a run uses up its rooms and enemies.
    struct Outset {
        Handle<engine::Object> spareRooms;
        Vec3 operativePosition;
        float operativeHealth = 0;
        Vec2 scenePosition;
    };

    void Start() override;
    void CollectRooms();
    void RememberOutset();
    void ReturnToOutset();
    void ShowHealth();

    std::optional<Outset> _outset;
};
