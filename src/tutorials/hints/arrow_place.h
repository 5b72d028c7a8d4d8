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
};

/// An arrow that came down onto a slot of the tray along the screen's edge would lie across the slot above it: an
/// element of the interface is pointed at from its side that faces the middle of the screen, with the tip on its edge.
/// An element turned by a quarter, to the left or the right, is pointed at from the side that its turn names instead.
ArrowPlace BesideElement(const engine::RectTransform& element);

}  // namespace hints
