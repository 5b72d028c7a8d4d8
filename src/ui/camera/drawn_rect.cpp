/*
 * Finds where things of the level appear on the screen, in pixels, whichever camera draws them.
 * DrawnRect measures a whole object and DrawnPoint a single point; for a minigame in a popup both
 * project through the popup's camera and then into the rectangle of its picture. DrawnStations and
 * DrawnMarks gather such rectangles for the objects of certain types.
 */
#include "ui/camera/drawn_rect.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/lookup.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/stations/operative_target.h"
#include "ui/camera/camera_manager.h"
#include "ui/ui_manager.h"

std::optional<engine::Rect> DrawnRect(engine::Object& object) {
    if (!object.IsActive()) return std::nullopt;
    // A RectTransform without a canvas above it does not count; such an object is measured by its
    // renderers.
    if (const auto rect = object.GetComponent<engine::RectTransform>(); rect && engine::Canvas::RootOf(&object)) {
        return rect->ScreenBounds();
    }
    std::optional<engine::Rect> drawn;
    for (const Handle<engine::Renderer>& renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const engine::Rect bounds = renderer->Bounds();
        // The box grows to cover each enabled renderer: spans of 0 to 2 and 5 to 6 become 0 to 6,
        // gap included.
        drawn = drawn ? engine::Rect{glm::min(drawn->min, bounds.min), glm::max(drawn->max, bounds.max)} : bounds;
    }
    if (!drawn) return std::nullopt;
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    // The object's own layer decides which camera applies, even where the renderers sit on its
    // children.
    if (camera && camera->SeesLayer(object.Layer())) {
        const Vec2 a = Vec2(camera->WorldToScreenPoint({drawn->min, 0})),
                   b = Vec2(camera->WorldToScreenPoint({drawn->max, 0}));
        // The projected corners are sorted on each axis, so min stays below max whichever way
        // round the camera shows them.
        return engine::Rect{glm::min(a, b), glm::max(a, b)};
    }
    const Handle<Minigame> minigame = object.GetComponentInParent<Minigame>();
    const Handle<MinigamePopup> popup = minigame ? minigame->minigamePopup() : nullptr;
    const Handle<engine::Camera> own = popup ? M::UI()->GetMinigamePopupCamera(popup) : nullptr;
    const Handle<engine::RectTransform> picture = popup ? popup->PictureRect() : nullptr;
    if (!own || !picture || !own->SeesLayer(object.Layer())) return std::nullopt;
    const engine::Rect frame = picture->ScreenBounds();
    // Viewport coordinates run from 0 to 1 across the camera's view. In a picture that starts at x
    // = 200 and is 400 wide, 0.25 lands on 300.
    const Vec2 a = frame.min + frame.Size() * Vec2(own->WorldToViewportPoint({drawn->min, 0})),
               b = frame.min + frame.Size() * Vec2(own->WorldToViewportPoint({drawn->max, 0}));
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

Vec2 DrawnPoint(const engine::Object& object, Vec3 point) {
    const Handle<Minigame> minigame = object.GetComponentInParent<Minigame>();
    const Handle<MinigamePopup> popup = minigame ? minigame->minigamePopup() : nullptr;
    const Handle<engine::Camera> own = popup ? M::UI()->GetMinigamePopupCamera(popup) : nullptr;
    const Handle<engine::RectTransform> picture = popup ? popup->PictureRect() : nullptr;
    if (own && picture && own->SeesLayer(object.Layer())) {
        const engine::Rect frame = picture->ScreenBounds();
        return frame.min + frame.Size() * Vec2(own->WorldToViewportPoint(point));
    }
    // Where DrawnRect would give nothing, a point still gets a position, through the main camera.
    return Vec2(M::CM()->MainCamera()->WorldToScreenPoint(point));
}

std::vector<engine::Rect> DrawnStations() {
    std::vector<engine::Rect> stations;
    for (const Handle<OperativeTarget>& station : engine::FindAllOfType<OperativeTarget>()) {
        // Stations that are not drawn are left out, so the list can be shorter than the number of
        // stations.
        if (const auto drawn = DrawnRect(*station->GetObject())) stations.push_back(*drawn);
    }
    for (const Handle<ItemMaker>& stand : engine::FindAllOfType<ItemMaker>()) {
        if (const auto drawn = DrawnRect(*stand->GetObject())) stations.push_back(*drawn);
    }
    return stations;
}

std::vector<engine::Rect> DrawnMarks() {
    std::vector<engine::Rect> marks;
    for (const Handle<KeptInSight>& mark : engine::FindAllOfType<KeptInSight>()) {
        const engine::Object& thing = *mark->GetObject();
        const Vec3 at = thing.Position();
        // The size is centred on the object: a width of 2 at x = 5 spans 4 to 6.
        const Vec2 a = DrawnPoint(thing, {Vec2(at) - mark->size / 2.f, at.z});
        const Vec2 b = DrawnPoint(thing, {Vec2(at) + mark->size / 2.f, at.z});
        marks.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return marks;
}
