#include "app/register_components.h"

#include "engine/engine.h"

void RegisterDebugComponents(engine::Registry& registry) {}
