#include "app/register_components.h"

#include "engine/engine.h"

void RegisterEconomyComponents(engine::Registry& registry) {}
