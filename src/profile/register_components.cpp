#include "app/register_components.h"

#include "engine/engine.h"

void RegisterProfileComponents(engine::Registry& registry) {}
