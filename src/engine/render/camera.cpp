/*
 * Maps points between the world, the camera's viewport and the pixels of its target, a texture or
 * a display. The conversions build on View and PixelRect, which are worked out afresh on each
 * call, so changes to size or position count at once. A camera is in RenderSystem's list only
 * while enabled.
 */
#include "engine/render/camera.h"

#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {

void ReadValue(const Json& json, Camera::LayerList& list) {
    list.mask = 0;
    for (const Json& layer : json.Items()) {
        // An entry may be a layer's name or its number; a mask of 0 means that no such layer
        // exists.
        const uint32_t mask = Layers::Mask(layer.IsString() ? Layers::FromName(layer.AsString()) : layer.AsInt());
        if (mask == 0) layer.Fail("there is no layer " + layer.Dump());
        list.mask |= mask;
    }
}

void Camera::Describe(Fields& fields) {
    fields("orthographicSize", orthographicSize);
    fields("depth", depth);
    fields("layers", _layers);
    fields("hiddenLayers", _hiddenLayers);
    fields("backgroundColor", backgroundColor);
    fields("viewport", viewport);
    fields("targetTexture", targetTexture);
    fields("targetDisplay", targetDisplay);
}

// With layers 0111 and hidden layers 0010, a cullingMask of 1111 becomes 0101.
void Camera::OnCreate() { cullingMask &= _layers.mask & ~_hiddenLayers.mask; }
void Camera::OnEnable() { Service<RenderSystem>().Add(this); }
void Camera::OnDisable() { Service<RenderSystem>().Remove(this); }

// Takes the first enabled camera with the tag, or null when there is none.
Handle<Camera> Camera::Main() {
    for (Camera* camera : Service<RenderSystem>().Cameras()) {
        if (camera->GetObject()->Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

Rect Camera::PixelRect() const {
    const Vec2 target = targetTexture ? targetTexture->Size() : Screen::SizeOf(targetDisplay);
    return {viewport.min * target, viewport.max * target};
}

float Camera::Aspect() const {
    // At least one pixel each way, so an empty target does not divide by zero.
    const Vec2 size = glm::max(PixelRect().Size(), Vec2(1));
    return size.x / size.y;
}

// orthographicSize is half the height: 5 at an aspect of 2 shows 20 by 10 units.
Rect Camera::View() const { return Rect::FromCenter(Position(), Vec2(Aspect(), 1) * (2 * orthographicSize)); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Rect view = View();
    // The view's minimum corner maps to 0 and its maximum to 1; z becomes the offset from the
    // camera.
    return {(Vec2(world) - view.min) / view.Size(), world.z - Position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    const Rect view = View();
    return {view.min + Vec2(point) * view.Size(), point.z + Position().z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect pixels = PixelRect();
    const Vec3 point = WorldToViewportPoint(world);
    return {pixels.min + Vec2(point) * pixels.Size(), point.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect pixels = PixelRect();
    return ViewportToWorldPoint(Vec3((Vec2(screen) - pixels.min) / pixels.Size(), screen.z));
}

}  // namespace engine
