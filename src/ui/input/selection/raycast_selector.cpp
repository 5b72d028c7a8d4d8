/*
 * Finds the slot that lies in a given direction from the current one. CastCone sweeps a row of
 * circles outward, the Extract methods drop what can't be chosen, and either the caller's function
 * or the built-in score picks one of the rest. The pick becomes currentSlot, from which the next
 * search starts and whose group limits it.
 */
#include "ui/input/selection/raycast_selector.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include "core/extensions.h"
#include "ui/input/selection/selectable_slot.h"

namespace {

constexpr float kLongestFirstStep = 0.1f;

/// None for an accessor that leads to no slot.
Handle<engine::BoxCollider> ColliderOf(const SelectableSlotRaycastAccessor* accessor) {
    return accessor && accessor->GetSelectableSlot() ? accessor->AssociatedCollider() : nullptr;
}

}  // namespace

// circleColliderDEBUG may be left out as long as createDebugTrail is off, since LeaveDebugCircle
// copies it without asking.
void RaycastSelector::Describe(engine::Fields& fields) {
    fields("initialCircleRadius", _initialCircleRadius);
    fields("circleRadiusAtFinish", _circleRadiusAtFinish);
    fields("castRange", _castRange);
    fields("stepFactor", _stepFactor);
    fields("layerMask", layerMask);
    fields("initialSlot", _initialSlot, engine::optional);
    fields("circleColliderDEBUG", circleColliderDEBUG, engine::optional);
    fields("createDebugTrail", createDebugTrail);
}

void RaycastSelector::Init() {
    if (_initialSlot) currentSlot = _initialSlot;
}

Handle<SelectableSlot> RaycastSelector::GetSlotToByDirection(Vec2 normalizedDirection,
                                                             const ChoiceFunction& choiceFunction, Vec2& slotPosition,
                                                             Vec2& slotSize) {
    // These stand when nothing is found; in that case the current slot stays selected as well.
    slotPosition = {0, 0};
    slotSize = {1, 1};
    const Accessors candidates = ExtractRaycastAccessorHits(CastConeAll(normalizedDirection));
    Handle<Accessor> chosen;
    if (!choiceFunction) {
        chosen = ChooseMostAccurateHit(candidates, normalizedDirection);
    } else if (const auto collider = choiceFunction(GetCurrentPosition(normalizedDirection), candidates)) {
        chosen = collider->GetComponent<Accessor>();
    }
    if (!chosen) return nullptr;

    // Must come before the next call, which reads the bounds from currentSlot.
    Select(chosen);
    ExtractSlotPosition(slotPosition, slotSize);
    return chosen->GetSelectableSlot();
}

void RaycastSelector::Select(Accessor* toSelect) { currentSlot = toSelect; }

Handle<SelectableObject> RaycastSelector::GetSelectedObject() const {
    const auto slot = currentSlot ? currentSlot->GetSelectableSlot() : nullptr;
    return slot ? slot->GetActiveStation() : nullptr;
}

// Places

void RaycastSelector::ExtractSlotPosition(const Accessor* toSelect, Vec2& slotPosition, Vec2& slotSize) {
    const engine::Rect bounds = toSelect ? toSelect->AssociatedCollider()->Bounds() : engine::Rect{};
    slotPosition = bounds.Center();
    slotSize = bounds.Size();
}

void RaycastSelector::ExtractSlotPosition(Vec2& slotPosition, Vec2& slotSize) const {
    ExtractSlotPosition(currentSlot, slotPosition, slotSize);
}

// The middle of the collider, its offset included. The selector's own place stands in when there
// is no accessor or it leads to no slot, so a first search has somewhere to start.
Vec2 RaycastSelector::GetCurrentPosition(const Accessor* accessor) const {
    const auto collider = ColliderOf(accessor);
    return collider ? Vec2(collider->Position()) + collider->offset : Vec2(Position());
}

Vec2 RaycastSelector::GetCurrentPosition(Vec2 normalizedDirection) const {
    return GetClosestBoundingBoxPointOnLine(currentSlot, GetCurrentPosition(), normalizedDirection);
}

// Shifts the origin by half the extents on each axis, so the sweep starts off the middle toward
// the chosen side. With extents (2, 1) and direction (1, 0) it moves by (1, 0).
Vec2 RaycastSelector::GetClosestBoundingBoxPointOnLine(const Accessor* accessor, Vec2 origin, Vec2 direction) {
    const auto collider = accessor ? accessor->AssociatedCollider() : nullptr;
    return collider ? origin + direction * collider->Bounds().Extents() / 2.f : origin;
}

Vec2 RaycastSelector::GetClosestToBoundsPosition(const Accessor* accessor, Vec2 point) const {
    const auto collider = ColliderOf(accessor);
    return collider ? collider->ClosestBoundsPoint(point) : GetCurrentPosition(accessor);
}

// The sweep

RaycastSelector::Colliders RaycastSelector::CastCone(Vec2 origin, Vec2 normalizedDirection) {
    // Clears the circles of the sweep before, so the trail shows the latest one.
    Extensions::DestroyObjectsFromList(CastedCircles);
    CastedCircles.clear();

    Colliders hits;
    // Each circle's centre lies one radius beyond the last distance, so neighbours overlap and
    // leave no gap along the line. With radii from 1 to 3, a range of 10 and a step factor of 1,
    // the start at 0.1 gives a radius of 1.02 and a centre at 1.12, then 1.224 and 2.344. The
    // range is checked before the step, so the last centre may lie beyond it.
    for (float distance = std::min(_initialCircleRadius / 2, kLongestFirstStep); distance < _castRange;) {
        const float radius = CalculateRadius(distance) * _stepFactor;
        // A radius of zero or less would not move the distance on, and the loop would never end.
        if (radius <= 0) break;
        distance += radius;
        const Vec2 center = CalculateCurrentCenter(distance, normalizedDirection, origin);
        for (const auto& hit : engine::Physics::OverlapCircle(center, radius, static_cast<uint32_t>(layerMask))) {
            // Overlapping circles meet the same collider more than once; it is kept once.
            if (!engine::Contains(hits, hit)) hits.push_back(hit);
        }
        if (createDebugTrail) LeaveDebugCircle(center, radius);
    }
    // Nearest first, which also settles ties in the scoring later.
    std::ranges::stable_sort(hits, {}, [=](const auto& hit) { return glm::distance(origin, Vec2(hit->Position())); });
    return hits;
}

void RaycastSelector::LeaveDebugCircle(Vec2 center, float radius) {
    const auto circle = engine::Instantiate(circleColliderDEBUG, Vec3(center, 0), GetObject());
    circle->radius = radius;
    CastedCircles.emplace_back(circle->GetObject());
}

RaycastSelector::Colliders RaycastSelector::CastConeAll(Vec2 normalizedDirection) {
    return ExtractCollidersWithRaycastAccessors(CastCone(GetCurrentPosition(normalizedDirection), normalizedDirection));
}

// Drops colliders without an accessor, the current slot itself and inactive accessors. The list
// comes in by value, so the caller's is untouched.
RaycastSelector::Colliders RaycastSelector::ExtractCollidersWithRaycastAccessors(Colliders hits) const {
    std::erase_if(hits, [this](const engine::Collider* hit) {
        const auto accessor = hit->GetComponent<Accessor>();
        return !accessor || accessor == currentSlot || !accessor->IsActive();
    });
    return hits;
}

RaycastSelector::Accessors RaycastSelector::ExtractRaycastAccessorHits(const Colliders& hits) const {
    // With no current slot, or one whose object is switched off, there is no group to stay in and
    // every candidate is open.
    const bool anyGroup = !currentSlot || !currentSlot->GetObject()->IsActive();
    Accessors accessors;
    for (const auto& hit : hits) {
        const auto accessor = hit->GetComponent<Accessor>();
        if (!accessor || accessor == currentSlot) continue;
        if (anyGroup || accessor->IfBelongsToGroup(currentSlot->GetGroup())) accessors.push_back(accessor);
    }
    return accessors;
}

// Grows or shrinks evenly with distance: from 2 to 6 over a range of 10, the radius at 5 is 4.
float RaycastSelector::CalculateRadius(float distance) const {
    return engine::Lerp(_initialCircleRadius, _circleRadiusAtFinish, distance / _castRange);
}

Vec2 RaycastSelector::CalculateCurrentCenter(float distance, Vec2 direction, Vec2 origin) {
    return origin + direction * distance;
}

// Scoring

Handle<SelectableSlotRaycastAccessor> RaycastSelector::ChooseMostAccurateHit(const Accessors& hits,
                                                                             Vec2 normalizedDirection) {
    const Vec2 origin = GetCurrentPosition();
    Handle<Accessor> best;
    // Below zero, so that a candidate scoring 0 can still be chosen. Of equal scores the earlier
    // hit wins, which is the nearer one after the sort in CastCone.
    float bestScore = -1;
    for (const auto& hit : hits) {
        if (hit == currentSlot) continue;
        debugName = hit->GetSelectableSlot()->Name();
        const float score = ChoiceCriterium(origin, GetClosestToBoundsPosition(hit, origin), normalizedDirection);
        if (score > bestScore) {
            bestScore = score;
            best = hit;
        }
    }
    return best;
}

float RaycastSelector::ChoiceCriterium(Vec2 origin, Vec2 candidate, Vec2 direction) const {
    return DistanceFromOriginModifier(candidate, origin) * DistanceFromDirectionModifier(candidate, origin, direction);
}

// Runs from the highest score near the origin to the lowest at the full cast range, where the
// ratio is 1 whatever the shape factor.
float RaycastSelector::DistanceFromOriginModifier(Vec2 candidate, Vec2 origin) const {
    const float distance = std::max(glm::distance(candidate, origin), MIN_DISTANCE);
    return engine::Lerp(MAX_ORIGIN_SCORE, MIN_ORIGIN_SCORE, std::pow(distance / _castRange, ORIGIN_SHAPE_FACTOR));
}

// Scores by the distance to the line through the origin: for direction (1, 0), a candidate at (3,
// 2) has its foot at (3, 0) and lies 2 off. The line runs both ways, so keeping candidates ahead
// is left to the sweep.
float RaycastSelector::DistanceFromDirectionModifier(Vec2 candidate, Vec2 origin, Vec2 direction) {
    const Vec2 along = engine::Normalized(direction);
    const Vec2 foot = origin + along * glm::dot(candidate - origin, along);
    return engine::Lerp(MAX_DIRECTION_SCORE, MIN_DIRECTION_SCORE,
                        DistanceDirectionFunction(glm::distance(candidate, foot), MIN_DISTANCE));
}

// Gives 0 up to minDist and nears 1 far away, as a weight for the blend above. With a shape factor
// of 1, a minDist of 1 and a distance of 4 it is 1 - 0.25 = 0.75. The lower limit also keeps a
// distance of 0 from being divided by.
float RaycastSelector::DistanceDirectionFunction(float distance, float minDist) {
    return 1 - DistanceDirectionFunction(std::max(distance, minDist)) / DistanceDirectionFunction(minDist);
}

float RaycastSelector::DistanceDirectionFunction(float distance) {
    return std::pow(1 / distance, DIRECTION_SHAPE_FACTOR);
}
