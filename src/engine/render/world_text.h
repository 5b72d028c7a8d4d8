#pragma once

#include "engine/render/renderer.h"
#include "engine/render/text_label.h"

namespace engine {

/// A text that stands in the world. Its lengths are art pixels, a hundred to the unit.
class WorldText : public Renderer {
public:
    std::string text;
    TextStyle style;
    /// The box around the object that the text wraps and shrinks in; zero lets it run freely from the object.
    Vec2 box;

    void Describe(Fields& fields) override;
    void SetText(std::string value) { text = std::move(value); }

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    TextLabel& Label() const;
    Affine Placement() const;

    mutable TextLabel _label;
};

}  // namespace engine
