#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Shows a sprite with its pivot at the object. Final, since the render system draws a plain picture from what it
/// gathers, without calling `Draw`.
class SpriteRenderer final : public Renderer {
public:
    Asset<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;
    /// When not zero, the sprite is sliced to this size in world units.
    Vec2 size;
    bool additive = false;
    /// Below a canvas, it is drawn by the canvas among its widgets, in their order, rather than by its camera: a
    /// picture placed in the world that must stand between two layers of the interface.
    bool amongWidgets = false;

    void Describe(Fields& fields) override;
    Rect Bounds() const override;
    /// The part of `Bounds` that the shown pixels of the sprite fill (Sprite::OpaqueBounds); a sliced sprite fills
    /// the whole.
    Rect OpaqueBounds() const;
    void Draw(DrawList& list) override;
    void DrawTinted(DrawList& list, Color tint) const;
    bool GatherQuad(PlainQuad& quad) const override;
    bool IsDrawnBy(const Camera& camera) const override;
    void SetAmongWidgets(bool among);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Affine Placement() const;
    Rect LocalBounds() const;
};

}  // namespace engine
