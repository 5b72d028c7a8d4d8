#include "app/register_components.h"

#include "engine/engine.h"

void RegisterWorldComponents(engine::Registry& registry) {}
