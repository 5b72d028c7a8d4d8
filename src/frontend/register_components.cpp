#include "app/register_components.h"

#include "engine/engine.h"

void RegisterFrontendComponents(engine::Registry& registry) {}
