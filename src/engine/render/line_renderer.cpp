/*
 * Draws its points as separate straight segments, placing them in the world the same way for the
 * drawing as for the bounds.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/draw_list.h"

namespace engine {

void LineRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("points", points);
    fields("width", width);
    fields("loop", loop);
    fields("useWorldSpace", useWorldSpace);
}

Vec2 LineRenderer::WorldPoint(size_t index) const {
    return useWorldSpace ? points[index] : GetObject()->LocalToWorld().Point(points[index]);
}

Rect LineRenderer::Bounds() const {
    Rect bounds = Rect::FromCenter(points.empty() ? Vec2(Position()) : WorldPoint(0), {});
    for (size_t i = 1; i < points.size(); ++i) bounds = bounds.Including(WorldPoint(i));
    // Half the width is added all round: points (0, 0) and (1, 0) at width 0.05 reach from
    // (-0.025, -0.025) to (1.025, 0.025).
    return {bounds.min - width / 2, bounds.max + width / 2};
}

void LineRenderer::Draw(DrawList& list) {
    for (size_t i = 1; i < points.size(); ++i) list.AddLine(WorldPoint(i - 1), WorldPoint(i), width, color);
    // Two points already share their only segment, so closing the loop takes three.
    if (loop && points.size() > 2) list.AddLine(WorldPoint(points.size() - 1), WorldPoint(0), width, color);
}

}  // namespace engine
