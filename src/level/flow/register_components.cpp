#include "app/register_components.h"

#include "engine/engine.h"

void RegisterFlowComponents(engine::Registry& registry) {}
