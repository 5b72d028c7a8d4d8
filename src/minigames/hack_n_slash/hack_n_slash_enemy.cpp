/*
 * Sends an enemy after the operative until some character is in its range, and strikes its name
 * off its wave when it dies.
 */
#include "minigames/hack_n_slash/hack_n_slash_enemy.h"

#include "minigames/hack_n_slash/hack_n_slash_operative.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "ui/audio/sound_markers.h"

void HackNSlashEnemy::Describe(engine::Fields& fields) {
    HackNSlashCharacter::Describe(fields);
    fields("deathEffect", deathEffect, engine::optional);
}

Vec3 HackNSlashEnemy::GetMovementDirection() const {
    if (!minigame->operative) return {};
    // An operative 3 to the right and 4 up gives (0.6, 0.8, 0.8).
    const Vec2 direction = engine::Normalized(Vec2(minigame->operative->Position() - Position()));
    return {direction, direction.y};
}

bool HackNSlashEnemy::CanMove(Vec3 direction) {
    return HackNSlashCharacter::CanMove(direction) && !GetCharacterInRange();
}

bool HackNSlashEnemy::CanAttack(const HackNSlashCharacter* target) const {
    return target && HackNSlashCharacter::CanAttack(target);
}

void HackNSlashEnemy::Die() {
    // The room takes an empty list for a beaten wave, so the enemy must leave it here.
    if (wave) engine::RemoveFirst(wave->enemies, this);
    if (deathEffect) engine::Instantiate(deathEffect)->SetPosition(Position());
    minigame->PlayMinigameSound(MinigameSoundMarker::aimGunShot);
    engine::Destroy(GetObject());
}
