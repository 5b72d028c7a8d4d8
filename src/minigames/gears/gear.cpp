/*
 * Seats gears on axles, works out which gear drives which, and turns them. Measuring comes before
 * set-up, which derives reach and speed from the measured radii. A play runs Disengage on the
 * gears, then GetNeighbourGears from the starting gear, then SetRotationStatesToNeighbours down
 * the resulting list, after which OnUpdate turns whatever has a direction. parentGear,
 * neighbourColliders and rotationState carry the result from one step to the next, so a stale
 * value from an earlier play would spoil the following one.
 */
#include "minigames/gears/gear.h"

#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

#include "debug/debug_manager.h"

namespace {

constexpr float kToothHeight = 0.25f;
constexpr float kSwingTime = 0.7f;
constexpr Vec3 kBehindAxle{0, 0, 0.1f};

// Exact comparison of floats works here because the radii passed in are read from colliders, not
// calculated again.
bool HasRadius(const Handle<engine::Collider>& collider, float radius) {
    const auto circle = collider.As<engine::CircleCollider>();
    return circle && circle->radius == radius;
}

}  // namespace

void TargetPosition::Describe(engine::Fields& fields) {
    fields("targetTransorm", targetTransorm);
    fields("targetGear", targetGear, engine::optional);
}

void TargetPosition::PlaceGear(Gear* gear, bool outlineGear) {
    // The move comes before the test, because CollidesWithObjects looks around the gear's current
    // position.
    gear->SetPosition(targetTransorm->Position() + kBehindAxle);
    gear->isPlaced = !gear->CollidesWithObjects(*this);
    sittingGear = gear->isPlaced ? gear : nullptr;
    if (!gear->isPlaced) {
        gear->ReturnHome();
    } else if (outlineGear && targetGear == gear) {
        gear->Lock();
        gear->IndicateLockDown();
    }
}

void Gear::SetGearHighestColliderRadius() {
    std::vector<float> radii;
    for (const auto& circle : GetComponents<engine::CircleCollider>()) radii.push_back(circle->radius);
    // Without circles both radii stay as they were, and the speed and reach derived from them mean
    // nothing.
    if (radii.empty()) return DebugManager::LogError("A gear needs circle colliders: " + Name());
    minColliderRadius = std::ranges::min(radii);
    colliderRadius = std::ranges::max(radii);
}

float Gear::PitchRadius() const { return colliderRadius - kToothHeight; }

void Gear::Init(float startingGearRadius, float gearsRotationAngle, float /*EncreasColliderScale*/,
                Action crashAction) {
    // Meshing gears need equal speed at the rim, so a smaller gear turns faster: with a starting
    // pitch radius of 1, an outer radius of 0.75 gives a pitch radius of 0.5, and 45 degrees per
    // second becomes 90. The outer radius must exceed kToothHeight, or this divides by zero or
    // turns negative.
    SetUp(startingGearRadius / PitchRadius() * gearsRotationAngle, 1, std::move(crashAction));
    if (!middleCollider) middleCollider = GetObject()->AddComponent<engine::CircleCollider>();
    middleCollider->radius = PitchRadius();
}

void Gear::SetUpAsStartingGear(float angle, float EncreasColliderScale, Action crashAction) {
    SetUp(angle, EncreasColliderScale, std::move(crashAction));
    DebugManager::Log(fmt::format("{}", gearAngle));
}

void Gear::SetUp(float angle, float reachScale, Action crashAction) {
    // Whatever position, rotation and scale the gear has now is what ReturnHome and RestartGear go
    // back to.
    initialPosition = Position();
    initialRotation = GetObject()->Rotation();
    initialScale = GetObject()->LocalScale();
    isPlaced = false;
    rotationState = RotationState::NotRotating;
    gearAngle = angle;
    EncreasedRadius = colliderRadius * reachScale;
    CrashAction = std::move(crashAction);
}

Gear::Colliders Gear::OthersWithin(float radius) const {
    const uint32_t layer = engine::Layers::Mask(engine::Layers::FromName(MINIGAME_MASK));
    Colliders found = engine::Physics::OverlapCircle(Position(), radius, layer);
    std::erase_if(found, [this](const auto& collider) { return collider->GetObject() == GetObject(); });
    return found;
}

// Teeth may overlap teeth, since that is how gears mesh; what counts is this gear's outer circle
// touching another's smallest one. With an outer radius of 1 and a hub of 0.3, centres closer than
// 1.3 collide.
bool Gear::CollidesWithObjects(const TargetPosition& targetPosition) const {
    return std::ranges::any_of(OthersWithin(colliderRadius), [&](const Handle<engine::Collider>& collider) {
        const Handle<Gear> other = collider->GetComponent<Gear>();
        return other && targetPosition.targetTransorm != other->GetObject() &&
               HasRadius(collider, other->minColliderRadius);
    });
}

void Gear::IndicateLockDown() { GetComponent<engine::SpriteRenderer>()->color = lockedColorRGBA; }

void Gear::ReturnToOriginalColor() { GetComponent<engine::SpriteRenderer>()->color = unlockedColorRGBA; }

void Gear::ReturnHome() {
    SetPosition(initialPosition);
    ReturnToInitialScale();
}

void Gear::RestartGear() {
    // Has to precede SetRotation, because ending a swing writes the angle from before it.
    Disengage();
    ReturnHome();
    GetObject()->SetRotation(initialRotation);
    ReturnToOriginalColor();
    isPlaced = false;
    gearIsLocked = false;
}

Gear::Gears Gear::GetNeighbourGears(const Gear* driver, bool goFurther) {
    Colliders touched = OthersWithin(EncreasedRadius);
    if (driver)
        std::erase_if(touched, [driver](const auto& collider) { return collider->GetObject() == driver->GetObject(); });
    // One gear can be touched through several of its circles; this keeps it from being listed once
    // for each.
    DeleteColliderDuplicats(touched);
    // All free neighbours are claimed before the descent into the first, so that a gear further
    // down cannot claim them.
    if (goFurther) SetGearAsAParentToChildren(touched);

    Gears reached;
    for (const Handle<engine::Collider>& collider : touched) {
        const Handle<Gear> neighbour = collider->GetComponent<Gear>();
        if (!neighbour) continue;
        reached.push_back(neighbour);
        DebugManager::Log(Name() + " Has neighbour " + neighbour->Name());
        if (!goFurther) continue;
        neighbourColliders.push_back(neighbour);
        // A gear claimed by another is still listed and driven, but not descended into, which ends
        // the recursion in a ring of gears.
        if (neighbour->parentGear == this) {
            std::ranges::copy(neighbour->GetNeighbourGears(this, true), std::back_inserter(reached));
        }
    }
    return reached;
}

void Gear::SetGearAsAParentToChildren(const Colliders& childrens) {
    for (const Handle<engine::Collider>& collider : childrens) {
        const Handle<Gear> child = collider->GetComponent<Gear>();
        if (child && !child->parentGear) child->parentGear = this;
    }
}

// Drops the hub and pitch circles. A gear needs two circles of different size: with one alone,
// smallest and largest are the same and nothing of it would remain. Colliders without a gear stay
// in, and the callers skip them.
void Gear::DeleteColliderDuplicats(Colliders& colliders) {
    std::erase_if(colliders, [](const Handle<engine::Collider>& collider) {
        const Handle<Gear> gear = collider->GetComponent<Gear>();
        if (!gear) return false;
        return HasRadius(collider, gear->minColliderRadius) ||
               (gear->middleCollider && HasRadius(collider, gear->middleCollider->radius));
    });
}

// Relies on drivers standing before the gears they drive in the list. In a ring of three, the
// first turns right and gives left to both others; when one of those then drives the other, the
// directions match and CrashAction runs. A ring of four alternates and turns.
void Gear::SetRotationStatesToNeighbours() {
    if (rotationState == RotationState::NotRotating) return;
    const bool clockwise = rotationState == RotationState::RightRotation;
    for (const Handle<Gear>& driven : neighbourColliders) {
        if (driven->rotationState == rotationState) {
            CrashAction();
        } else {
            driven->rotationState = clockwise ? RotationState::LeftRotation : RotationState::RightRotation;
            driven->isActive = true;
        }
    }
}

void Gear::RefreshGear() {
    parentGear = nullptr;
    rotationState = RotationState::NotRotating;
}

void Gear::Disengage() {
    StopSwinging();
    RefreshGear();
    neighbourColliders.clear();
    isActive = false;
}

void Gear::OnUpdate() {
    if (rotationState == RotationState::RightRotation) RotateRight();
    if (rotationState == RotationState::LeftRotation) RotateLeft();
}

void Gear::TurnFor(float anticlockwiseSeconds) {
    GetObject()->SetRotation(GetObject()->Rotation() + gearAngle * anticlockwiseSeconds);
}

void Gear::JammingAnimation() {
    if (rotationState == RotationState::NotRotating) return;
    // A play can ask for this several times. Going back to the resting angle first keeps the next
    // swing from starting at a tilted one.
    StopSwinging();
    _angleBeforeSwing = GetObject()->Rotation();
    const float swing = rotationState == RotationState::RightRotation ? -gearAngle : gearAngle;
    // The phase runs from -1 to 1, so the factor climbs from 0 to 1 and falls back to 0: at
    // gearAngle 45 the gear is 22.5 degrees out at phase -0.5 and 45 at phase 0. The swing is
    // captured by value, so clearing rotationState meanwhile does not disturb it.
    _swing = engine::Tween::Value(this, -1, 1, 2 * kSwingTime, [this, swing](float phase) {
        GetObject()->SetRotation(_angleBeforeSwing + swing * (1 - std::abs(phase)));
    });
}

void Gear::StopSwinging() {
    // After a swing has ended, the stored angle may be out of date and must not be written back.
    if (!_swing.IsRunning()) return;
    _swing.Stop();
    GetObject()->SetRotation(_angleBeforeSwing);
}
