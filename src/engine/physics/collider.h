#pragma once

#include <vector>

#include "engine/physics/shape.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace engine {

/// An area that the queries of physics.h find while it is enabled and its object active. Nothing is simulated.
class Collider : public Component {
public:
    void Describe(Fields& fields) override;

    virtual Shape WorldShape() const = 0;
    /// In world space, whether it is enabled or not.
    Rect Bounds() const { return WorldShape().Bounds(); }
    bool Contains(Vec2 worldPoint) const { return WorldShape().Overlaps(Shape::Circle(worldPoint, 0)); }
    Vec2 ClosestBoundsPoint(Vec2 worldPoint) const { return glm::clamp(worldPoint, Bounds().min, Bounds().max); }

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    Vec2 offset{0, 0};

    /// Raised once per frame at most, on both colliders of a pair of which at least one is a trigger, with the other.
    /// Disabling one of them counts as leaving; destroying one raises nothing.
    Event<Collider*> TriggerEntered;
    Event<Collider*> TriggerExited;

private:
    void OnEnable() override { SetTrigger(_isTrigger); }

    bool _isTrigger = false;
};

class CircleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Shape WorldShape() const override;

    /// In the object's own units; the larger of its two scales applies.
    float radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Shape WorldShape() const override;

    Vec2 size{1, 1};
};

class PolygonCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Shape WorldShape() const override;

    std::vector<Vec2> points;
};

}  // namespace engine
