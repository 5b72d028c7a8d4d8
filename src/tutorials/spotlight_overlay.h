#pragma once

#include "engine/engine.h"
#include "engine/widgets/graphic.h"

namespace engine {
class Texture;
}

/// Dims its rectangle in its colour, except for a soft hole in the rectangle of each active child: round in a square,
/// and in a long rectangle round at its ends and straight along its sides.
class SpotlightOverlay : public engine::Graphic {
public:
    /// The share of a hole's half width, from its middle line, that is fully lit; the rest fades into the dark.
    static constexpr float kLitShare = 0.8f;

    SpotlightOverlay() { raycastTarget = false; }

    void Draw(engine::DrawList& list, Color shown) override;

private:
    /// As shares of the overlay's own rectangle.
    std::vector<engine::Rect> Holes() const;

    std::vector<engine::Rect> _drawnHoles;
    Vec2 _drawnSize{0};
    Asset<engine::Texture> _mask;
};
