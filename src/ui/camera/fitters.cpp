/*
 * Small components that hand the gameplay camera to a canvas and keep a collider or a skeleton
 * graphic in step with a rectangle.
 */
#include "ui/camera/fitters.h"

#include "engine/animation/skeleton_graphic.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"

#include "core/m.h"
#include "ui/camera/camera_manager.h"

void CanvasCameraSetter::Start() { GetComponent<engine::Canvas>()->worldCamera = M::CM()->gameplayCamera; }

void SizeAdjuster::Describe(engine::Fields& fields) {
    fields("sourceTransform", sourceTransform, engine::optional);
    fields("targetCollider", targetCollider, engine::optional);
}

void SizeAdjuster::Update() {
    if (sourceTransform && targetCollider) targetCollider->size = sourceTransform->Size();
}

void SkeletonGraphicFitter::Start() { _graphicSize = GetComponent<engine::SkeletonGraphic>()->FigureSize(); }

void SkeletonGraphicFitter::Update() {
    if (_graphicSize.x <= 0 || _graphicSize.y <= 0) return;
    // The smaller ratio fits both ways without distortion: a figure of 200 by 100 in a square of
    // 100 gives 0.5 and 1, so 0.5.
    const Vec2 fit = engine::RectTransform::Of(GetObject())->Size() / _graphicSize;
    GetObject()->SetLocalScale(Vec2(std::min(fit.x, fit.y)));
}
