#pragma once

#include "engine/engine.h"

namespace engine {

class Canvas;
class EventSystem;
class PointerInputModule;

/// The widgets' part of the frame: pointer events before the updates, and layout after them.
class WidgetSystem final : public System {
public:
    std::vector<Handle<Canvas>> canvases;
    std::vector<Handle<PointerInputModule>> modules;
    std::vector<Handle<EventSystem>> eventSystems;

    void OnPhase(Phase phase) override;

    /// Changes when something that canvases draw appears, disappears or changes its place in the order.
    uint32_t StructureVersion() const { return _structureVersion; }
    void NoteStructureChanged() { ++_structureVersion; }

    void QueueLayout(Object* root);
    void FlushLayout();
    std::vector<Handle<Object>> Raycast(Vec2 screenPoint);

private:
    void FitCanvases();

    uint32_t _structureVersion = 1;
    std::vector<Handle<Object>> _layoutQueue;
};

void RegisterWidgetComponents(Registry& registry);

}  // namespace engine
