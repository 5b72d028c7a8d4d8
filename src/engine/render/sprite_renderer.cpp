#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"

namespace engine {

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite);
    fields("flipX", flipX);
    fields("flipY", flipY);
    fields("size", size);
    fields("additive", additive);
}

Affine SpriteRenderer::Placement() const {
    Affine placement = GetObject()->LocalToWorld();
    if (flipX) placement.x = -placement.x;
    if (flipY) placement.y = -placement.y;
    return placement;
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    if (size == Vec2(0)) return sprite->Bounds();
    const Vec2 corner = -sprite->Pivot() * size;
    return {corner, corner + size};
}

Rect SpriteRenderer::Bounds() const { return Placement().Bounds(LocalBounds()); }

bool SpriteRenderer::GatherQuad(PlainQuad& quad) const {
    if (!sprite || size != Vec2(0)) return false;
    quad = {Placement(),          sprite->Bounds(), sprite->Uv(),         color,
            sprite->GetTexture(), whiteFill,        GetObject()->Layer(), additive};
    return true;
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite) return;
    list.SetAdditive(additive);
    if (size == Vec2(0)) {
        list.AddSprite(*sprite, Placement(), color);
    } else {
        list.AddSlicedSprite(*sprite, LocalBounds(), 1 / kPixelsPerUnit, Placement(), color);
    }
}

}  // namespace engine
