#pragma once

#include "engine/engine.h"

namespace engine {
class BoxCollider;
class RectTransform;
}  // namespace engine

/// Gives the canvas on its object the gameplay camera, which lives in another scene.
class CanvasCameraSetter : public engine::Component {
private:
    void Start() override;
};

/// Keeps a box collider the size of a rectangle.
class SizeAdjuster : public engine::Component {
public:
    Handle<engine::RectTransform> sourceTransform;
    Handle<engine::BoxCollider> targetCollider;

    void Describe(engine::Fields& fields) override;

private:
    void Update() override;
};

/// Scales the skeleton graphic on its object so that it fits the object's rectangle.
class SkeletonGraphicFitter : public engine::Component {
private:
    void Start() override;
    void Update() override;

    Vec2 _graphicSize{0, 0};
};

/// Marks a camera that level scripts move.
class CameraMovement : public engine::Component {};
