#include "app/register_components.h"

#include "engine/engine.h"

void RegisterDataComponents(engine::Registry& registry) {}
