#include "app/register_components.h"

#include "engine/engine.h"

void RegisterPublisherComponents(engine::Registry& registry) {}
