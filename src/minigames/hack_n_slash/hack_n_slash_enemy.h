#pragma once

#include "minigames/hack_n_slash/hack_n_slash_character.h"
#include "minigames/hack_n_slash/hack_n_slash_room.h"

/// Walks towards the operative until anybody is in its range, and strikes them.
class HackNSlashEnemy : public HackNSlashCharacter {
public:
    void Describe(engine::Fields& fields) override;
    Vec3 GetMovementDirection() const override;
    bool CanMove(Vec3 direction) override;
    bool CanAttack(const HackNSlashCharacter* target) const override;
    void Die() override;

    /// A template, left where it dies.
    Handle<engine::Object> deathEffect;
    /// Owned by the room that this enemy is in.
    HackNSlashRoom::EnemyWave* wave = nullptr;
};
