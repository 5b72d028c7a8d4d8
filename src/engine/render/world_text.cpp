/*
 * Draws and measures a text in the world through a TextLabel, which gets the current public fields
 * before each use, so changing a field needs no further call.
 */
#include "engine/render/world_text.h"

#include "engine/render/sprite.h"

namespace engine {

void WorldText::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("text", text);
    fields("box", box);
    fields("font", style.font);
    fields("size", style.size);
    fields("style", style.style);
    fields("alignment", style.alignment);
    fields("lineSpacing", style.lineSpacing);
    fields("shrinkToFit", style.shrinkToFit);
    fields("outlineWidth", style.outlineWidth);
    fields("outlineColor", style.outlineColor);
}

TextLabel& WorldText::Label() const {
    _label.SetText(text);
    _label.SetStyle(style);
    return _label;
}

// Scales art pixels to units before the object's own transform applies: a box 200 wide spans 2
// units on an unscaled object.
Affine WorldText::Placement() const {
    return GetObject()->LocalToWorld() * Affine::From({}, 0, Vec2(1 / kPixelsPerUnit));
}

Rect WorldText::Bounds() const { return Placement().Bounds(Label().Bounds(Rect::FromCenter({}, box))); }

void WorldText::Draw(DrawList& list) { Label().Draw(list, Rect::FromCenter({}, box), Placement(), color); }

}  // namespace engine
