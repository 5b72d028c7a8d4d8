#pragma once

#include "engine/engine.h"
#include "engine/widgets/graphic.h"

namespace engine {
class Texture;
}

/// Dims its rectangle in its colour, except for a soft round hole in the rectangle of each active child.
class SpotlightOverlay : public engine::Graphic {
public:
    SpotlightOverlay() { raycastTarget = false; }

    void Draw(engine::DrawList& list, Color shown) override;

private:
    /// As shares of the overlay's own rectangle.
    std::vector<engine::Rect> Holes() const;

    std::vector<engine::Rect> _drawnHoles;
    Asset<engine::Texture> _mask;
};
