/*
 * Keeps one line object, created on first need and then updated by each draw.
 */
#include "ui/effects/line_drawer.h"

#include "engine/render/line_renderer.h"

void LineDrawer::init(float lineSize) {
    // An existing line keeps its width, so the default passed by a draw does not override the
    // constructor's.
    if (_lineRenderer) return;
    _lineRenderer = engine::Object::Create("LineObj")->AddComponent<engine::LineRenderer>();
    _lineSize = lineSize;
}

void LineDrawer::DrawLineInGameView(Vec3 start, Vec3 end, Color color) {
    init(kDefaultWidth);
    _lineRenderer->color = color;
    _lineRenderer->width = _lineSize;
    _lineRenderer->points = {Vec2(start), Vec2(end)};
}

void LineDrawer::Destroy() {
    if (_lineRenderer) engine::Destroy(std::exchange(_lineRenderer, nullptr)->GetObject());
}
