#pragma once

#include "engine/engine.h"

namespace engine {
class CircleCollider;
class Collider;
}  // namespace engine

class SelectableObject;
class SelectableSlot;
class SelectableSlotRaycastAccessor;

/// Finds the slot to move to in a direction, among accessors laid out freely on a plane: it sweeps circles that grow
/// along the direction, and prefers what is near and close to the line.
class RaycastSelector : public engine::Component {
public:
    using Accessor = SelectableSlotRaycastAccessor;
    using Accessors = std::vector<Handle<Accessor>>;
    using Colliders = std::vector<Handle<engine::Collider>>;
    using ChoiceFunction = std::function<Handle<engine::Collider>(Vec2 start, const Accessors& candidates)>;

    static constexpr float MAX_ORIGIN_SCORE = 100;
    static constexpr float MIN_ORIGIN_SCORE = 0;
    static constexpr float ORIGIN_SHAPE_FACTOR = 2.75f;
    static constexpr float MAX_DIRECTION_SCORE = 100;
    static constexpr float MIN_DIRECTION_SCORE = 0;
    static constexpr float DIRECTION_SHAPE_FACTOR = 0.2f;
    static constexpr float MIN_DISTANCE = 0.1f;

    int layerMask = -1;
    Handle<Accessor> currentSlot;
    /// Leaves a copy of `circleColliderDEBUG` for each circle of the last sweep.
    bool createDebugTrail = false;
    Handle<engine::CircleCollider> circleColliderDEBUG;
    std::vector<Handle<engine::Object>> CastedCircles;
    /// The slot scored last.
    std::string debugName;

    void Describe(engine::Fields& fields) override;
    void Init();

    /// Moves on and gives the new slot with its collider's centre and size; none when nothing lies that way.
    /// `choiceFunction`, if there is one, replaces the scoring.
    Handle<SelectableSlot> GetSlotToByDirection(Vec2 normalizedDirection, const ChoiceFunction& choiceFunction,
                                                Vec2& slotPosition, Vec2& slotSize);

    // The current accessor.
    void Select(Accessor* toSelect);
    void Select() {}
    void Deselect() {}
    void ChangeSelect(bool) {}
    Handle<SelectableObject> GetSelectedObject() const;

    // Places.
    static void ExtractSlotPosition(const Accessor* toSelect, Vec2& slotPosition, Vec2& slotSize);
    void ExtractSlotPosition(Vec2& slotPosition, Vec2& slotSize) const;
    Vec2 GetCurrentPosition(const Accessor* accessor) const;
    Vec2 GetCurrentPosition() const { return GetCurrentPosition(currentSlot.Get()); }
    /// Where a sweep in that direction starts.
    Vec2 GetCurrentPosition(Vec2 normalizedDirection) const;
    static Vec2 GetClosestBoundingBoxPointOnLine(const Accessor* accessor, Vec2 origin, Vec2 direction);
    Vec2 GetClosestToBoundsPosition(const Accessor* accessor, Vec2 point) const;

    // The sweep.
    /// Nearest first.
    Colliders CastCone(Vec2 origin, Vec2 normalizedDirection);
    Colliders CastConeAll(Vec2 normalizedDirection);
    /// Those of other accessors whose slots can be selected.
    Colliders ExtractCollidersWithRaycastAccessors(Colliders hits) const;
    /// Those that may be moved to from the current accessor's group.
    Accessors ExtractRaycastAccessorHits(const Colliders& hits) const;
    float CalculateRadius(float distance) const;
    static Vec2 CalculateCurrentCenter(float distance, Vec2 direction, Vec2 origin);

    // Scoring.
    Handle<Accessor> ChooseMostAccurateHit(const Accessors& hits, Vec2 normalizedDirection);
    float ChoiceCriterium(Vec2 origin, Vec2 candidate, Vec2 direction) const;
    float DistanceFromOriginModifier(Vec2 candidate, Vec2 origin) const;
    static float DistanceFromDirectionModifier(Vec2 candidate, Vec2 origin, Vec2 direction);
    static float DistanceDirectionFunction(float distance, float minDist);
    static float DistanceDirectionFunction(float distance);

private:
    void Start() override { Init(); }
    void LeaveDebugCircle(Vec2 center, float radius);

    float _initialCircleRadius = 0.1f;
    float _circleRadiusAtFinish = 0.5f;
    float _castRange = 10;
    float _stepFactor = 1;
    Handle<Accessor> _initialSlot;
};
