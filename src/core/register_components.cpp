#include "app/register_components.h"

#include "engine/engine.h"

void RegisterCoreComponents(engine::Registry& registry) {}
