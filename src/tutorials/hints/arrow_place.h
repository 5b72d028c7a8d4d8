#pragma once

#include "engine/engine.h"

namespace engine {
class RectTransform;
}

namespace hints {

/// Where an arrow that points at an element of the interface stands, by its tip, and how far it is turned.
struct ArrowPlace {
    Vec2 tip;
    float rotation;
    /// Of the picture's own size.
    float size = 1;
};

/// An arrow that came down onto a slot of the tray along the screen's edge would lie across the slot above it: an
/// element of the interface is pointed at from its side that faces the middle of the screen, with the tip on its edge.
/// An element turned by a quarter, to the left or the right, is pointed at from the side that its turn names instead.
ArrowPlace BesideElement(const engine::RectTransform& element);

/// An arrow turned by `turn` comes at a round element from that side, its tip on the element's rim there: turned by
/// 45 degrees it comes slanting down from the upper left, onto the rim of the element's upper left quarter.
ArrowPlace OnTheRim(const engine::RectTransform& element, float turn);

/// Where an arrow's picture lies on the screen, in pixels, all through its bob, as two convex outlines: its head, a
/// triangle as wide as the picture that narrows to the tip, and its narrower shaft behind it. `picture` is the box of
/// what the picture shows, in the arrow's own space, pointing down at the origin; `bob` how far it is lifted at most,
/// in that space too, so that a smaller arrow bobs less far; `toScreen` takes a point of the world to the screen.
std::array<std::vector<Vec2>, 2> DrawnArrow(const engine::Rect& picture, float bob, const ArrowPlace& place,
                                            const std::function<Vec2(Vec2)>& toScreen);

/// How much of a rectangle a convex outline covers, in square pixels.
float CoveredArea(std::span<const Vec2> outline, const engine::Rect& rect);
/// How much of the round face that fills a square rectangle, as a round button's does, a convex outline covers, in
/// square pixels.
float CoveredRoundArea(std::span<const Vec2> outline, const engine::Rect& rect);
/// The area that an outline encloses.
float AreaOf(std::span<const Vec2> outline);

}  // namespace hints
