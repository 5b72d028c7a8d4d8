#pragma once

#include "engine/animation/tween.h"
#include "engine/engine.h"

#include "level/flow/minigame/minigame_element.h"

namespace engine {
class CircleCollider;
class Collider;
}  // namespace engine

class Gear;

/// Right is clockwise.
enum class RotationState { NotRotating, RightRotation, LeftRotation };

/// An axle that a gear can be put on.
struct TargetPosition {
    void Describe(engine::Fields& fields);

    /// A gear that would reach into another's hub goes home instead. With `outlineGear`, the axle's own gear locks.
    void PlaceGear(Gear* gear, bool outlineGear);
    bool HasGear() const { return sittingGear != nullptr; }
    Handle<Gear> GetGear() const { return sittingGear; }
    void RemoveGear() { sittingGear = nullptr; }
    void RestartTargetPosition() { RemoveGear(); }

    /// Carries a collider.
    Handle<engine::Object> targetTransorm;
    /// The gear that belongs here.
    Handle<Gear> targetGear;
    Handle<Gear> sittingGear;
};

/// A gear with two circle colliders, around its teeth and around its hub. It drives the gears that its teeth reach.
class Gear : public MinigameElementButton {
public:
    using Gears = std::vector<Handle<Gear>>;
    using Colliders = std::vector<Handle<engine::Collider>>;

    static constexpr const char* MINIGAME_MASK = "StoryPopup";
    static constexpr Color lockedColorRGBA{0.6f, 0.6f, 0.6f, 1};
    static constexpr Color unlockedColorRGBA{1, 1, 1, 1};

    // Setting up. Measure it first; both set-ups take its home from where it stands.
    void SetGearHighestColliderRadius();
    /// Without the teeth. The gears' speeds go by the ratio of these.
    float PitchRadius() const;
    using MinigameElementButton::Init;
    void Init(float startingGearRadius, float gearsRotationAngle, float EncreasColliderScale, Action crashAction);
    void SetUpAsStartingGear(float angle, float EncreasColliderScale, Action crashAction);

    // Arranging
    bool CollidesWithObjects(const TargetPosition& targetPosition) const;
    void Lock() { gearIsLocked = true; }
    void IndicateLockDown();
    void ReturnToOriginalColor();
    void ChangeObjectScale(float toScale) { GetObject()->SetLocalScale(Vec2(toScale)); }
    void ReturnToInitialScale() { GetObject()->SetLocalScale(initialScale); }
    void ReturnHome();
    /// Puts it back as it was set up.
    void RestartGear();

    // Driving
    /// The gears that it meshes with and, with `goFurther`, all that they drive: depth first and with repeats.
    Gears GetNeighbourGears(const Gear* driver, bool goFurther);
    void SetGearAsAParentToChildren(const Colliders& childrens);
    /// Leaves each gear's outer circle only.
    static void DeleteColliderDuplicats(Colliders& colliders);
    void SetRotationStatesToNeighbours();
    void RefreshGear();
    /// Forgets all that the last play found out, and ends a jam's swing.
    void Disengage();

    // Turning
    void OnUpdate();
    void RotateRight() { TurnFor(-engine::Time::Delta()); }
    void RotateLeft() { TurnFor(engine::Time::Delta()); }
    void JammingAnimation();

    RotationState rotationState = RotationState::NotRotating;
    bool isPlaced = false;
    /// Reached by the last play.
    bool isActive = false;
    bool gearIsLocked = false;
    /// Degrees per second, and the swing of a jam.
    float gearAngle = 0;
    float colliderRadius = 0;
    float minColliderRadius = 0;
    /// How far it reaches for other gears.
    float EncreasedRadius = 0;

private:
    void SetUp(float angle, float reachScale, Action crashAction);
    Colliders OthersWithin(float radius) const;
    void TurnFor(float anticlockwiseSeconds);
    void StopSwinging();

    Vec3 initialPosition;
    float initialRotation = 0;
    Vec2 initialScale{1, 1};
    Handle<engine::CircleCollider> middleCollider;
    Handle<Gear> parentGear;
    /// The gears that it drives.
    Gears neighbourColliders;
    Action CrashAction;
    engine::Tween _swing;
    float _angleBeforeSwing = 0;
};
