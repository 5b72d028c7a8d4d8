/*
 * Drives a fighter that walks, strikes and gets hurt. Each Update chooses one thing in a fixed
 * order: attack, else move, else idle. The Attack and Hurt routines hold isBusy while they last,
 * which blocks all three, and share _currentAction so that a hit can cut a strike short. Who can
 * be struck comes from charactersInRange, which the trigger circle's enter and exit events keep up
 * to date.
 */
#include "minigames/hack_n_slash/hack_n_slash_character.h"

#include "engine/physics/collider.h"

#include "level/world/actors/actor.h"

namespace {

constexpr float kBodyRadius = 0.4f;
// Scales the walk animation with the speed: a movementSpeed of 2 plays it at rate 1, and 4 at rate
// 2.
constexpr float kWalkCyclesPerUnit = 0.5f;
// Compared with a squared length, so directions shorter than 0.00001 count as standing still.
constexpr float kLeastSquaredDirection = 1e-10f;

}  // namespace

void HackNSlashCharacter::Describe(engine::Fields& fields) {
    fields("movementSpeed", movementSpeed);
    fields("health", health);
    fields("damage", damage);
    fields("attackTime", attackTime);
    fields("attackCooldown", attackCooldown);
    fields("takeDamageTime", takeDamageTime);
    fields("walkAnimation", walkAnimation);
    fields("attackAnimation", attackAnimation);
    fields("takeDamageAnimation", takeDamageAnimation);
    fields("reach", reach);
    fields("ignoredLayer", ignoredLayer);
}

void HackNSlashCharacter::Init() {
    actor = GetComponent<Actor>();
    actor->Init("", "");
    _body = AddCircle(kBodyRadius);
    // The reach is read here once; changing it later does not resize the circle.
    _triggerArea = AddCircle(reach);
    _triggerArea->SetTrigger(true);
    _triggerArea->TriggerEntered.Subscribe(this, &HackNSlashCharacter::OnTriggerEnter);
    _triggerArea->TriggerExited.Subscribe(this, &HackNSlashCharacter::OnTriggerExit);
}

Handle<engine::Collider> HackNSlashCharacter::AddCircle(float radius) {
    const auto circle = GetObject()->AddComponent<engine::CircleCollider>();
    circle->radius = radius;
    return circle;
}

void HackNSlashCharacter::Activate() {
    // The colliders are created on the first activation, and must exist before the loop below
    // enables them.
    if (!actor) Init();
    active = true;
    for (engine::Collider* collider : {_body, _triggerArea}) collider->SetEnabled(true);
}

void HackNSlashCharacter::Deactivate() {
    // A second call in a row does nothing.
    if (!std::exchange(active, false)) return;
    for (engine::Collider* collider : {_body, _triggerArea}) collider->SetEnabled(false);
}

void HackNSlashCharacter::Update() {
    // With no time passing, nothing may start, not even an attack, which does not depend on the
    // delta.
    if (!active || engine::Time::Delta() == 0) return;
    const Vec3 direction = GetMovementDirection();
    const Handle<HackNSlashCharacter> target = GetCharacterInRange();
    if (CanAttack(target)) {
        _currentAction = StartRoutine(Attack(target));
    } else if (CanMove(direction)) {
        Move(direction);
    } else if (!isBusy) {
        Idle();
    }
}

bool HackNSlashCharacter::CanMove(Vec3 direction) {
    return !isBusy && glm::dot(Vec2(direction), Vec2(direction)) >= kLeastSquaredDirection;
}

void HackNSlashCharacter::Move(Vec3 direction) {
    const Vec3 step = engine::Normalized(direction) * movementSpeed * engine::Time::Delta();
    // A blocked step is dropped whole: the fighter neither slides along the obstacle nor turns
    // towards it.
    if (step == Vec3(0) || !PositionIsValid(Position() + step)) return;
    currentDirection = VectorToDir(step);
    actor->PlayFacing(currentDirection, walkAnimation, true, movementSpeed * kWalkCyclesPerUnit);
    SetPosition(Position() + step);
}

void HackNSlashCharacter::Idle() { actor->PlayAnimation(Actor::SkeletonType::Default, "ambient", false); }

// There are just two facings, east and west. Purely vertical movement keeps the present one.
Node::Dir HackNSlashCharacter::VectorToDir(Vec2 direction) const {
    if (direction.x == 0) return currentDirection;
    return direction.x > 0 ? Node::Dir::E : Node::Dir::W;
}

Handle<HackNSlashCharacter> HackNSlashCharacter::GetCharacterInRange() {
    // Handles that have become null must go first, because the loop looks into each one.
    std::erase_if(charactersInRange, [](const auto& character) { return !character; });
    for (const Handle<HackNSlashCharacter>& character : charactersInRange) {
        // New arrivals are added at the end, so this is the active character that entered first,
        // not the nearest. Inactive ones stay listed and count again once they are active.
        if (character->GetObject()->IsActive()) return character;
    }
    return nullptr;
}

bool HackNSlashCharacter::IsInRange(const HackNSlashCharacter* character) const {
    return character && std::ranges::any_of(charactersInRange, [&](const auto& in) { return in.Get() == character; });
}

void HackNSlashCharacter::Face(Vec2 point) { currentDirection = VectorToDir(point - Vec2(Position())); }

// Looks at the cooldown and isBusy alone, so a strike can begin with nobody in reach; Attack then
// deals no damage.
bool HackNSlashCharacter::CanAttack(const HackNSlashCharacter* /*target*/) const {
    return !isBusy && engine::Time::Now() - lastAttackTime >= attackCooldown;
}

Routine HackNSlashCharacter::Attack(Handle<HackNSlashCharacter> target) {
    isBusy = true;
    const Actor::Facing facing = Actor::DirectionToSkeletonType(currentDirection);
    actor->SetSkeleton(facing.type, facing.flip);
    // The rate fits the animation into attackTime: 1.2 seconds of animation in 0.4 seconds plays
    // at rate 3. attackTime must not be zero.
    actor->PlayAnimation(facing.type, attackAnimation, false, facing.flip,
                         actor->GetAnimationDuration(attackAnimation) / attackTime, true);
    if (target) target->TakeDamage(damage);
    // Taken before the wait, so the cooldown includes the strike: with an attackTime of 0.5 and a
    // cooldown of 2, the next one can come 1.5 seconds after this ends.
    lastAttackTime = engine::Time::Now();
    co_await engine::Seconds(attackTime);
    isBusy = false;
}

void HackNSlashCharacter::TakeDamage(float amount) {
    // Further hits on a dead fighter are ignored, so Die is not called again.
    if (health <= 0) return;
    // An attack left running would clear isBusy at its end, in the middle of the hurt. Damage it
    // has already dealt stands.
    _currentAction.Stop();
    _currentAction = StartRoutine(Hurt(amount));
}

Routine HackNSlashCharacter::Hurt(float amount) {
    isBusy = true;
    actor->PlayAnimation(Actor::SkeletonType::Default, takeDamageAnimation, false, false,
                         actor->GetAnimationDuration(takeDamageAnimation) / takeDamageTime, true);
    health -= amount;
    // With health 10 and hits of 4, health goes to 6, 2 and -2, and the third hit gets here.
    if (health <= 0) Die();
    co_await engine::Seconds(takeDamageTime);
    isBusy = false;
}

void HackNSlashCharacter::OnTriggerEnter(engine::Collider* other) {
    const auto character = other->GetComponentInParent<HackNSlashCharacter>();
    // Only solid bodies count. Without the trigger test, two fighters would be in range as soon as
    // their reach circles touched.
    if (!character || other->IsTrigger() || other->GetObject()->Layer() == ignoredLayer) return;
    // The exit handler removes one entry, so a duplicate would leave a character listed after it
    // has gone.
    if (!engine::Contains(charactersInRange, character)) charactersInRange.push_back(character);
}

void HackNSlashCharacter::OnTriggerExit(engine::Collider* other) {
    // Mirrors the test on entering: another's reach circle moving away must not remove a fighter
    // whose body is still inside.
    if (!other->IsTrigger()) engine::RemoveFirst(charactersInRange, other->GetComponentInParent<HackNSlashCharacter>());
}
