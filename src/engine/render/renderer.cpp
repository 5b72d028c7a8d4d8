/*
 * Enters a renderer in the RenderSystem while it is enabled and reports when it comes into view or
 * leaves it. Visibility is worked out afresh from the cameras at each call, and only the last
 * reported state is kept.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace engine {

void Renderer::Describe(Fields& fields) {
    fields("color", color);
    fields("sortingOrder", sortingOrder);
    fields("whiteFill", whiteFill);
}

void Renderer::OnEnable() { Service<RenderSystem>().Add(this); }

void Renderer::OnDisable() {
    Service<RenderSystem>().Remove(this);
    NoteVisibility(false);
}

bool Renderer::IsDrawnBy(const Camera& camera) const { return camera.SeesLayer(GetObject()->Layer()); }

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    if (IsOverlay()) return true;
    const Rect bounds = Bounds();
    const std::vector<Camera*>& cameras = Service<RenderSystem>().Cameras();
    return std::any_of(cameras.begin(), cameras.end(),
                       [&](const Camera* camera) { return IsDrawnBy(*camera) && camera->View().Overlaps(bounds); });
}

Event<bool>& Renderer::VisibilityChanged() {
    if (!_visibilityChanged) {
        _visibilityChanged = std::make_unique<Event<bool>>();
        Service<RenderSystem>().WatchVisibility(this);
    }
    return *_visibilityChanged;
}

void Renderer::NoteVisibility(bool visible) {
    // The new state is stored before handlers run. An unwatched renderer is only ever told false,
    // which it already holds, so it returns here and the event below exists whenever it is
    // reached.
    if (std::exchange(_wasVisible, visible) == visible) return;
    Guarded(this, "VisibilityChanged", [&] { _visibilityChanged->Raise(visible); });
}

}  // namespace engine
