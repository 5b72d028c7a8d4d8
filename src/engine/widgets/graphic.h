#pragma once

#include "engine/engine.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

class DrawList;

/// Something that a canvas draws in its object's rectangle. A subclass that overrides the hooks calls these.
class Graphic : public Widget {
public:
    Color color;
    /// Whether it stops the pointer.
    bool raycastTarget = true;
    /// How far beyond its rectangle it does so.
    float hitPadding = 0;

    void Describe(Fields& fields) override;

    void SetAlpha(float alpha) { color.a = alpha; }
    /// A second colour, with which a button shows its state without touching `color`.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    /// `shown` is the colour with the tint and the groups' alpha applied. It must not change the scene.
    virtual void Draw(DrawList& list, Color shown) = 0;
    bool IsHitAt(Vec2 worldPoint) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _tint;
};

/// Cuts what is below it, for drawing and for the pointer, to the upright box around its rectangle.
class Mask : public Widget {
public:
    Insets padding;
    /// Whether a graphic on the mask's own object is drawn.
    bool showMaskGraphic = true;

    void Describe(Fields& fields) override;
    Rect WorldClip() const { return GetObject()->LocalToWorld().Bounds(padding.Shrink(GetRect())); }

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
