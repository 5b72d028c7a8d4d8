/*
 * Runs the widgets' share of a frame and registers their components by name. In the pointer and
 * layout phases it fits the canvases and then rebuilds the queued layouts; in the pointer phase
 * the input modules come after that, so that they work on rectangles that are up to date. Raycast
 * asks the canvases from the topmost down.
 */
#include "engine/widgets/widget_system.h"

#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

namespace engine {
namespace {

/// One layout can disturb another, as when a fitted text grows inside a list; contradictory ones never settle.
constexpr int kMaxLayoutPasses = 8;

/// Rises in the order of painting.
auto PaintOrder(const Canvas* canvas) {
    const Handle<Camera> camera = canvas->EventCamera();
    // Compared from left to right, so an overlay with sortingOrder 0 still ranks above a camera's
    // canvas with 10. A smaller z ranks higher, and the instance id settles ties so that the order
    // stays the same from call to call.
    return std::tuple(canvas->IsOverlay(), camera ? camera->depth : 0, canvas->sortingOrder, -canvas->Position().z,
                      -canvas->InstanceId());
}

}  // namespace

void WidgetSystem::OnPhase(Phase phase) {
    if (phase == Phase::Pointer || phase == Phase::Layout) {
        FitCanvases();
        FlushLayout();
    }
    if (phase != Phase::Pointer) return;
    // A module may add or remove others while it works, hence the snapshot and the check of each
    // handle.
    for (const Handle<PointerInputModule>& module : Snapshot(modules)) {
        if (module && module->IsActiveAndEnabled()) Guarded(module, "Process", [&] { module->Process(); });
    }
}

void WidgetSystem::FitCanvases() {
    // The loop below uses each entry unchecked, so the empty ones have to go first.
    std::erase(canvases, nullptr);
    // By index, since a rectangle's listener may make new canvases.
    for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->FitToScreen();
}

void WidgetSystem::QueueLayout(Object* root) {
    if (!Contains(_layoutQueue, root)) _layoutQueue.push_back(root);
}

void WidgetSystem::FlushLayout() {
    for (int pass = 0; pass < kMaxLayoutPasses && !_layoutQueue.empty(); ++pass) {
        // The queue is emptied before its roots are rebuilt, so what a rebuild queues, even the
        // same root, waits for the next pass. Whatever is left after the last pass stays queued
        // for the next flush.
        for (const Handle<Object>& root : std::exchange(_layoutQueue, {})) Layout::Rebuild(root);
    }
}

std::vector<Handle<Object>> WidgetSystem::Raycast(Vec2 screenPoint) {
    std::vector<Canvas*> shown;
    for (Canvas* canvas : canvases) {
        if (!canvas || !canvas->receivesPointer || !canvas->IsDrawnAlone()) continue;
        const Handle<Camera> camera = canvas->EventCamera();
        // A canvas whose camera draws into a texture is not found at a point of the screen; one
        // without a camera is kept.
        if (!camera || !camera->targetTexture) shown.push_back(canvas);
    }
    // In descending order, so that the hits of the canvas painted last come first in the list.
    std::ranges::sort(shown, std::greater(), PaintOrder);

    std::vector<Handle<Object>> hits;
    for (Canvas* canvas : shown) canvas->Raycast(screenPoint, hits);
    return hits;
}

void RegisterWidgetComponents(Registry& registry) {
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<CanvasScaler>("CanvasScaler");
    registry.Add<Mask>("Mask");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Text>("Text");
    registry.Add<LayoutElement>("LayoutElement");
    registry.Add<ContentSizeFitter>("ContentSizeFitter");
    registry.Add<ScaleToFit>("ScaleToFit");
    registry.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Add<GridLayoutGroup>("GridLayoutGroup");
    registry.Add<EventSystem>("EventSystem");
    registry.Add<StandardInputModule>("StandardInputModule");
    registry.Add<Button>("Button");
    registry.Add<Toggle>("Toggle");
    registry.Add<ToggleGroup>("ToggleGroup");
    registry.Add<Slider>("Slider");
    registry.Add<Scrollbar>("Scrollbar");
    registry.Add<ScrollRect>("ScrollRect");
    registry.Add<Dropdown>("Dropdown");
    registry.Add<InputField>("InputField");
}

}  // namespace engine
