#include "app/register_components.h"

#include "engine/engine.h"

void RegisterUIComponents(engine::Registry& registry) {}
