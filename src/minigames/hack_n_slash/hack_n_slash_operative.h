#pragma once

#include "minigames/hack_n_slash/hack_n_slash_character.h"

namespace engine {
class InputPlayer;
}

/// The character that the player steers, within the camera's view, by keys or gamepad.
class HackNSlashOperative : public HackNSlashCharacter {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    Vec3 GetMovementDirection() const override;
    bool PositionIsValid(Vec2 position) const override;
    /// It also swings at nobody.
    bool CanAttack(const HackNSlashCharacter* target) const override;
    /// Asks whether to play the level again.
    void Die() override;

    int playerId = 0;

private:
    const engine::InputPlayer* _player = nullptr;
};
