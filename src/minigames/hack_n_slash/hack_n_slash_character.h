#pragma once

#include "engine/engine.h"

#include "level/world/paths/node.h"

namespace engine {
class Collider;
}

class Actor;
class MinigameHackNSlash;

/// An actor that walks freely, and strikes whoever is in its range, while it is activated.
class HackNSlashCharacter : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The first activation calls this, so an actor may carry the component through levels that never use it.
    virtual void Init();
    void Activate();
    void Deactivate();

    // Moving. A direction holds its y twice, as depth follows height.
    virtual Vec3 GetMovementDirection() const { return {}; }
    virtual bool CanMove(Vec3 direction);
    virtual bool PositionIsValid(Vec2 /*position*/) const { return true; }
    void Move(Vec3 direction);
    void Idle();
    Node::Dir VectorToDir(Vec2 direction) const;

    // Fighting
    Handle<HackNSlashCharacter> GetCharacterInRange();
    virtual bool CanAttack(const HackNSlashCharacter* target) const;
    virtual Routine Attack(Handle<HackNSlashCharacter> target);
    virtual void TakeDamage(float amount);
    virtual void Die() {}

    float movementSpeed = 5;
    float health = 3;
    float damage = 1;
    /// Seconds for which an attack and a hit keep it busy; their animations are fitted to these.
    float attackTime = 0.5f;
    float takeDamageTime = 0.5f;
    float attackCooldown = 3;
    std::string walkAnimation = "walk";
    std::string attackAnimation = "attack";
    std::string takeDamageAnimation = "hit";
    /// The radius of its trigger area: another character is in range while its body touches that.
    float reach = 1;
    /// Characters on this layer never count as in range.
    int ignoredLayer = -1;

    Handle<MinigameHackNSlash> minigame;
    bool active = false;
    bool isBusy = false;

protected:
    void Update() override;
    bool IsInRange(const HackNSlashCharacter* character) const;
    void Face(Vec2 point);

    Handle<Actor> actor;

private:
    Handle<engine::Collider> AddCircle(float radius);
    Routine Hurt(float amount);
    void OnTriggerEnter(engine::Collider* other);
    void OnTriggerExit(engine::Collider* other);

    std::vector<Handle<HackNSlashCharacter>> charactersInRange;
    Handle<engine::Collider> _body;
    Handle<engine::Collider> _triggerArea;
    engine::RoutineHandle _currentAction;
    /// Set by moves, and by the operative turning to an enemy picked out by the pointer.
    Node::Dir currentDirection = Node::Dir::E;
    double lastAttackTime = 0;
};
