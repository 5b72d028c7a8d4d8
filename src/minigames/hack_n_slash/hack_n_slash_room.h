#pragma once

#include "engine/engine.h"

namespace engine {
class Collider;
}

class HackNSlashEnemy;
class MinigameHackNSlash;

/// One screen of a hack-and-slash minigame. Once activated it sends its waves of enemies, one after another.
class HackNSlashRoom : public engine::Component {
public:
    struct EnemyWave {
        void Describe(engine::Fields& fields);
        /// Hides the enemies until the wave is activated.
        void Init(MinigameHackNSlash* owner);
        void Activate();
        bool IsOver() const { return enemies.empty(); }

        std::vector<Handle<HackNSlashEnemy>> enemies;
        bool isActive = false;
    };

    void Describe(engine::Fields& fields) override;

    // Its stages, in order
    void Init(MinigameHackNSlash* owner);
    void Unlock() { ShowWalls(true); }
    void Activate();
    void HandleWaves();
    void Complete();

    void Hide() { SetActive(false); }
    void Show() { SetActive(true); }

    /// A door is shut while its collider is enabled.
    Handle<engine::Collider> entranceDoor;
    Handle<engine::Collider> exitDoor;
    Handle<engine::Object> wallsParent;
    /// It is activated when the camera has come this near.
    float activationDistance = 2;
    std::vector<EnemyWave> enemyWaves;

    Handle<MinigameHackNSlash> minigame;
    /// The fight is on.
    bool isActive = false;
    int currentWaveIndex = 0;

private:
    void Update() override;
    void ShowWalls(bool show);
};
