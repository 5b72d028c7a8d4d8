/*
 * Reports graphics and masks to the widget system as they come and go, so that canvases collect
 * their items again, and tests points against a graphic's padded rectangle.
 */
#include "engine/widgets/graphic.h"

#include "engine/widgets/layout.h"
#include "engine/widgets/widget_system.h"

namespace engine {

void Graphic::Describe(Fields& fields) {
    fields("color", color);
    fields("raycastTarget", raycastTarget);
    fields("hitPadding", hitPadding);
}

bool Graphic::IsHitAt(Vec2 worldPoint) const {
    if (!raycastTarget) return false;
    const Affine& toWorld = GetObject()->LocalToWorld();
    // A transform with a zero determinant has no inverse. Otherwise the point is brought into
    // local space, so rotated graphics are hit exactly.
    const bool isFlattened = toWorld.x.x * toWorld.y.y == toWorld.x.y * toWorld.y.x;
    const Rect rect = GetRect();
    return !isFlattened &&
           Rect{rect.min - hitPadding, rect.max + hitPadding}.Contains(toWorld.Inverse().Point(worldPoint));
}

// Drawing must not change the scene, so a missing rectangle is added now.
void Graphic::OnCreate() { GetRectTransform(); }

void Graphic::OnEnable() {
    Service<WidgetSystem>().NoteStructureChanged();
    Layout::MarkDirty(GetObject());
}

// Leaving calls for the same two notices as arriving; the qualified name keeps a subclass's
// OnEnable from running.
void Graphic::OnDisable() { Graphic::OnEnable(); }

void Mask::Describe(Fields& fields) {
    fields("padding", padding);
    fields("showMaskGraphic", showMaskGraphic);
}

void Mask::OnEnable() {
    GetRectTransform();
    Service<WidgetSystem>().NoteStructureChanged();
}

void Mask::OnDisable() { Service<WidgetSystem>().NoteStructureChanged(); }

}  // namespace engine
