#include "tutorials/hints/arrow_place.h"

#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

namespace hints {

namespace {

/// The arrow points down; turned by these, it points the other ways.
constexpr float kPointingLeft = -90;
constexpr float kPointingRight = 90;
constexpr float kPointingUp = 180;
/// The arrow's head takes this part of its length from the tip, and its shaft this part of its width.
constexpr float kHeadShare = 36.f / 66;
constexpr float kShaftShare = 12.f / 28;

/// The part of a convex outline on the inner side of one edge of a rectangle: `inside` tells which side that is, and
/// `cross` where a line between two points crosses the edge.
std::vector<Vec2> ClipTo(const std::vector<Vec2>& outline, const std::function<bool(Vec2)>& inside,
                         const std::function<Vec2(Vec2, Vec2)>& cross) {
    std::vector<Vec2> kept;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
        if (inside(from)) kept.push_back(from);
        if (inside(from) != inside(to)) kept.push_back(cross(from, to));
    }
    return kept;
}

}  // namespace

ArrowPlace BesideElement(const engine::RectTransform& element) {
    const engine::Rect world = element.WorldBounds();
    const Vec2 middle = world.Center();
    // A point turned by a quarter names the side to point from itself, where the side towards the middle of the
    // screen holds something else: the lives' hearts are pointed at from their left, as from below the arrow would
    // lie across the chapter's sign under the counters.
    const float turn = element.GetObject()->LocalRotation();
    if (turn == kPointingRight) return {{world.min.x, middle.y}, kPointingRight};
    if (turn == kPointingLeft) return {{world.max.x, middle.y}, kPointingLeft};
    const Vec2 screen = engine::Screen::Size();
    const Vec2 toMiddle = (screen / 2.f - element.ScreenBounds().Center()) / screen;
    if (std::abs(toMiddle.x) > std::abs(toMiddle.y)) {
        return toMiddle.x > 0 ? ArrowPlace{{world.max.x, middle.y}, kPointingLeft}
                              : ArrowPlace{{world.min.x, middle.y}, kPointingRight};
    }
    return toMiddle.y > 0 ? ArrowPlace{{middle.x, world.max.y}, 0} : ArrowPlace{{middle.x, world.min.y}, kPointingUp};
}

ArrowPlace OnTheRim(const engine::RectTransform& element, float turn) {
    const engine::Rect world = element.WorldBounds();
    const float radius = std::min(world.Width(), world.Height()) / 2;
    // Unturned, the arrow comes from above; a turn takes it round anticlockwise.
    const float angle = turn * engine::kDegToRad;
    const Vec2 from(-std::sin(angle), std::cos(angle));
    return {world.Center() + radius * from, turn};
}

std::array<std::vector<Vec2>, 2> DrawnArrow(const engine::Rect& picture, float bob, const ArrowPlace& place,
                                            const std::function<Vec2(Vec2)>& toScreen) {
    const engine::Affine toWorld = engine::Affine::From(place.tip, place.rotation, Vec2(place.size));
    const auto drawn = [&](std::initializer_list<Vec2> outline) {
        std::vector<Vec2> points;
        for (const Vec2& point : outline) points.push_back(toScreen(toWorld.Point(point)));
        return points;
    };
    const float middle = picture.Center().x, half = picture.Width() / 2, shaft = kShaftShare * half;
    const float tip = picture.min.y, neck = tip + kHeadShare * picture.Height(), end = picture.max.y + bob;
    return {drawn({{middle, tip},
                   {middle + half, neck},
                   {middle + half, neck + bob},
                   {middle - half, neck + bob},
                   {middle - half, neck}}),
            drawn({{middle - shaft, neck}, {middle + shaft, neck}, {middle + shaft, end}, {middle - shaft, end}})};
}

float CoveredArea(std::span<const Vec2> outline, const engine::Rect& rect) {
    std::vector<Vec2> part(outline.begin(), outline.end());
    const auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    };
    const auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    };
    part = ClipTo(
        part, [&](Vec2 p) { return p.x >= rect.min.x; }, atX(rect.min.x));
    part = ClipTo(
        part, [&](Vec2 p) { return p.x <= rect.max.x; }, atX(rect.max.x));
    part = ClipTo(
        part, [&](Vec2 p) { return p.y >= rect.min.y; }, atY(rect.min.y));
    part = ClipTo(
        part, [&](Vec2 p) { return p.y <= rect.max.y; }, atY(rect.max.y));
    return part.size() < 3 ? 0 : AreaOf(part);
}

float CoveredRoundArea(std::span<const Vec2> outline, const engine::Rect& rect) {
    // The face as a polygon of many sides, each of which keeps what lies on its inner side.
    constexpr int kSides = 24;
    const Vec2 middle = rect.Center();
    const float radius = std::min(rect.Width(), rect.Height()) / 2;
    std::vector<Vec2> part(outline.begin(), outline.end());
    for (int side = 0; side < kSides && part.size() >= 3; ++side) {
        const float from = float(side) / kSides * 2 * engine::kPi, to = float(side + 1) / kSides * 2 * engine::kPi;
        const Vec2 a = middle + radius * Vec2(std::cos(from), std::sin(from));
        const Vec2 b = middle + radius * Vec2(std::cos(to), std::sin(to));
        const auto beyond = [&](Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        part = ClipTo(
            part, [&](Vec2 p) { return beyond(p) >= 0; },
            [&](Vec2 p, Vec2 q) { return p + (q - p) * (beyond(p) / (beyond(p) - beyond(q))); });
    }
    return part.size() < 3 ? 0 : AreaOf(part);
}

float AreaOf(std::span<const Vec2> outline) {
    float twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

}  // namespace hints
