/*
 * Enters the debug component types into the engine's registry, each under a string equal to its
 * class name; a further type for this group needs its own line here.
 */
#include "app/register_components.h"

#include "debug/animation_viewer.h"
#include "debug/animation_viewer_list.h"
#include "debug/common_debug_panel.h"
#include "debug/debug_manager.h"
#include "debug/timeline_debug_panel.h"

void RegisterDebugComponents(engine::Registry& registry) {
    registry.Add<DebugManager>("DebugManager");
    registry.Add<CommonDebugPanel>("CommonDebugPanel");
    registry.Add<TimelineDebugPanel>("TimelineDebugPanel");
    registry.Add<AnimationViewer>("AnimationViewer");
    registry.Add<AnimationViewerList>("AnimationViewerList");
    registry.Add<AnimationViewerSlot>("AnimationViewerSlot");
}
