#include "app/register_components.h"

#include "debug/debug_manager.h"

void RegisterDebugComponents(engine::Registry& registry) { registry.Add<DebugManager>("DebugManager"); }
