#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame.h"

namespace engine {
class WorldText;
}

class GunScript;
class ObjectClockWiseRotator;
class ObjectHolder;
class ObjectToCreate;

/// Hold to aim and release to fire items into circling holders, three to a holder, until every recipe card is made.
class MinigameAim : public Minigame {
public:
    using GunShotEvent = Event<>;

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;

    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    /// The circle keeps its angle and the speed that it has gained.
    void OnMinigameRestart() override;
    void OnCloseMiniGameByX() override;
    void OnButtonDown(MinigameElementButton* button) override;

    void InitializeMinigame();
    int ShotsLeft() const { return currentShotCount; }
    /// Whether a release would fire now.
    bool CanShoot() const { return started && !completed && afterRestartDelay <= 0; }

    // The gun
    void FillBulletsQueue();
    Handle<engine::Object> GetBulletFromQueue();
    Handle<engine::Object> GetRandomBullet() const;
    void ShootGun();

    // Outcomes
    void CheckIfReachesTheGoal(ObjectHolder* objectHolder);
    void OnGotGoalEvent();
    /// Asks to try again once the shots are spent and none is in flight.
    void CheckCurrentShotCount();
    void OutOfBulletsEvent();

    // The holders
    void DisableAllLeftObjectsItems();
    void ActivateHoldersColliders() { EnableHoldersColliders(true); }
    void DisactivateHoldersColliders() { EnableHoldersColliders(false); }

    /// Item templates with distinct sprites. The gun is loaded with the first three.
    std::vector<Handle<engine::Object>> objectsToShoot;
    std::vector<Handle<ObjectToCreate>> whatToCreateObjects;
    std::vector<Handle<ObjectHolder>> slotsHolders;
    Handle<GunScript> gunScript;
    /// World units per second.
    int speedOfBullets = 8;
    GunShotEvent gunShotEvent;

    Handle<ObjectClockWiseRotator> baseCircle;
    /// The circle that gains `angleToIncreas` degrees per second with each full holder.
    Handle<ObjectClockWiseRotator> baseCirclePrefab;
    float angleToIncreas = 0;
    bool rotateBaseCircle = true;
    bool rotateObjectHolders = false;
    bool showRecipe = true;

    bool limitedShots = false;
    int availableShotsCount = 0;
    Handle<engine::Object> shotsLeftObject;
    /// The text keys of the question that is asked when the shots have run out.
    std::string title;
    std::string description;

private:
    void Aim();
    void Fire();
    void OnRetryAnswered(bool retry);
    void SetShotsLeft(int count);
    void EnableHoldersColliders(bool enable);

    std::deque<Handle<engine::Object>> bulletsQueue;
    Handle<engine::WorldText> shotsLeftText;
    int currentShotCount = 0;
    int objsToMakeCounter = 0;
    float afterRestartDelay = 0;
    bool started = false;
    bool completed = false;
    bool readyToShoot = false;
    bool clickOnMinigameButton = false;
};
