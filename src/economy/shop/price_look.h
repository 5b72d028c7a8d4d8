#pragma once

#include "engine/engine.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

/// How a button that carries a price in gems shows whether the player can pay it yet: while short, a plain face and the
/// price in red. It can still be pressed, and the purchase is refused.
class PriceLook {
public:
    /// Looks short so, else as the button was first seen.
    void Show(engine::Button& button, bool affordable);

    /// How the button looks while the player has too few gems.
    Asset<engine::Sprite> shortFace;
    Color shortPriceColor{0.79f, 0.26f, 0.24f, 1};

private:
    Handle<engine::Button> _button;
    Handle<engine::Text> _price;
    Color _paidColor;
    Handle<engine::Image> _face;
    Asset<engine::Sprite> _paidFace;
};
