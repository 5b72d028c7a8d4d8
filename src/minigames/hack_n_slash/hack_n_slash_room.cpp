/*
 * Runs the fight of one room by polling its waves each frame. Initialising hides the enemies and
 * opens the entrance; activation shuts it and lets the polling begin. Dying enemies leave their
 * wave by themselves, and an emptied wave gives way to the next. After the last one the exit opens
 * and the minigame is told.
 */
#include "minigames/hack_n_slash/hack_n_slash_room.h"

#include "engine/physics/collider.h"

#include "minigames/hack_n_slash/hack_n_slash_enemy.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"

void HackNSlashRoom::EnemyWave::Describe(engine::Fields& fields) { fields("enemies", enemies); }

void HackNSlashRoom::EnemyWave::Init(MinigameHackNSlash* owner) {
    for (const Handle<HackNSlashEnemy>& enemy : enemies) {
        // This points into the room's vector of waves, so that vector must not grow or shrink
        // afterwards.
        enemy->wave = this;
        enemy->minigame = owner;
        enemy->SetActive(false);
    }
}

void HackNSlashRoom::EnemyWave::Activate() {
    isActive = true;
    for (const Handle<HackNSlashEnemy>& enemy : enemies) {
        enemy->SetActive(true);
        enemy->Activate();
    }
}

void HackNSlashRoom::Describe(engine::Fields& fields) {
    fields("entranceDoor", entranceDoor, engine::optional);
    fields("exitDoor", exitDoor, engine::optional);
    fields("wallsParent", wallsParent, engine::optional);
    fields("activationDistance", activationDistance);
    fields("enemyWaves", enemyWaves);
}

void HackNSlashRoom::Init(MinigameHackNSlash* owner) {
    minigame = owner;
    if (entranceDoor) entranceDoor->SetEnabled(false);
    ShowWalls(false);
    for (EnemyWave& wave : enemyWaves) wave.Init(owner);
}

void HackNSlashRoom::ShowWalls(bool show) {
    if (wallsParent) wallsParent->SetActive(show);
}

void HackNSlashRoom::Activate() {
    if (entranceDoor) entranceDoor->SetEnabled(true);
    isActive = true;
}

void HackNSlashRoom::Update() {
    if (isActive) HandleWaves();
}

void HackNSlashRoom::HandleWaves() {
    // A wave that has not begun skips the increment. Two waves thus go: activate 0, activate 1,
    // complete; a room without waves completes at once.
    if (engine::IsIndexOf(enemyWaves, currentWaveIndex) && enemyWaves[currentWaveIndex].isActive) {
        if (!enemyWaves[currentWaveIndex].IsOver()) return;
        ++currentWaveIndex;
    }
    engine::IsIndexOf(enemyWaves, currentWaveIndex) ? enemyWaves[currentWaveIndex].Activate() : Complete();
}

void HackNSlashRoom::Complete() {
    if (exitDoor) exitDoor->SetEnabled(false);
    isActive = false;
    minigame->OnRoomComplete(this);
}
