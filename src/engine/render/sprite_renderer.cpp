/*
 * Places a sprite at its object and offers it for drawing as a plain quad or through a draw list.
 * Both ways and the bounds use the same placement, so flips affect them alike. A picture marked to
 * stand among widgets is withheld from cameras while it has a canvas above it, and changes to its
 * presence are reported to the widget system.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/widget_system.h"

namespace engine {

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite);
    fields("flipX", flipX);
    fields("flipY", flipY);
    fields("size", size);
    fields("additive", additive);
    fields("amongWidgets", amongWidgets);
}

void SpriteRenderer::SetAmongWidgets(bool among) {
    // Only a real change is reported, so setting the same value again does not make the canvases
    // gather anew.
    if (std::exchange(amongWidgets, among) != among) Service<WidgetSystem>().NoteStructureChanged();
}

// A canvas gathers what it draws once its structure changes: showing or hiding such a picture is such a change.
void SpriteRenderer::OnEnable() {
    Renderer::OnEnable();
    if (amongWidgets) Service<WidgetSystem>().NoteStructureChanged();
}

void SpriteRenderer::OnDisable() {
    Renderer::OnDisable();
    if (amongWidgets) Service<WidgetSystem>().NoteStructureChanged();
}

bool SpriteRenderer::IsDrawnBy(const Camera& camera) const {
    // Without a canvas above it, a marked picture still belongs to its camera.
    return Renderer::IsDrawnBy(camera) && !(amongWidgets && Canvas::RootOf(GetObject()));
}

Affine SpriteRenderer::Placement() const {
    Affine placement = GetObject()->LocalToWorld();
    // Negating an axis mirrors about the pivot, not the middle: a sprite that spans 0 to 2 then
    // spans -2 to 0.
    if (flipX) placement.x = -placement.x;
    if (flipY) placement.y = -placement.y;
    return placement;
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    if (size == Vec2(0)) return sprite->Bounds();
    // With the pivot (0.5, 0), a size of (4, 2) spans (-2, 0) to (2, 2).
    const Vec2 corner = -sprite->Pivot() * size;
    return {corner, corner + size};
}

Rect SpriteRenderer::Bounds() const { return Placement().Bounds(LocalBounds()); }

Rect SpriteRenderer::OpaqueBounds() const {
    if (!sprite || size != Vec2(0)) return Bounds();
    return Placement().Bounds(sprite->OpaqueBounds());
}

bool SpriteRenderer::GatherQuad(PlainQuad& quad) const {
    if (!sprite || size != Vec2(0) || amongWidgets) return false;
    quad = {Placement(),          sprite->Bounds(), sprite->Uv(),         color,
            sprite->GetTexture(), whiteFill,        GetObject()->Layer(), additive};
    return true;
}

void SpriteRenderer::Draw(DrawList& list) { DrawTinted(list, Color::White()); }

void SpriteRenderer::DrawTinted(DrawList& list, Color tint) const {
    if (!sprite) return;
    list.SetAdditive(additive);
    const Color shown = tint * color;
    if (size == Vec2(0)) {
        list.AddSprite(*sprite, Placement(), shown);
    } else {
        // The bounds are in world units but the border is in pixels; at 0.01 units a pixel, a
        // border of 20 takes up 0.2.
        list.AddSlicedSprite(*sprite, LocalBounds(), 1 / kPixelsPerUnit, Placement(), shown);
    }
    // The list is shared, so what is drawn next must not inherit the additive mode.
    list.SetAdditive(false);
}

}  // namespace engine
