#pragma once

#include "minigames/hack_n_slash/hack_n_slash_character.h"

namespace engine {
class InputPlayer;
}

/// The character that the player steers, within the camera's view, by keys, gamepad or pointer.
///
/// With the pointer or a finger, a press on the ground walks it there, and holding it on keeps it walking towards the
/// pointer; a press on an enemy walks it up to that enemy and swings at it once it is in range, again and again for as
/// long as the press is held. Keys and stick take over from the pointer as soon as they are used.
class HackNSlashOperative : public HackNSlashCharacter {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    Vec3 GetMovementDirection() const override;
    bool PositionIsValid(Vec2 position) const override;
    /// It also swings at nobody.
    bool CanAttack(const HackNSlashCharacter* target) const override;
    Routine Attack(Handle<HackNSlashCharacter> target) override;
    /// Asks whether to play the level again.
    void Die() override;

    /// Where a press on the ground sends it, if anywhere.
    std::optional<Vec2> PointerGoal() const { return _goal; }
    /// The enemy that a press picked out, while it lives.
    Handle<HackNSlashCharacter> PointerQuarry() const { return _quarry; }

    int playerId = 0;

private:
    void Update() override;
    void ReadPointer();
    Vec2 InsideView(Vec2 point) const;
    Handle<HackNSlashCharacter> EnemyAt(Vec2 point) const;
    Vec3 Towards(Vec2 point) const;
    bool QuarryInRange() const;

    const engine::InputPlayer* _player = nullptr;
    std::optional<Vec2> _goal;
    Handle<HackNSlashCharacter> _quarry;
    /// The press that picked the quarry, or steers towards the goal, is still down.
    bool _pointerHeld = false;
    /// A swing is owed to the quarry: a fresh press on it, or one held on it.
    bool _strikeOwed = false;
};
