#include "app/register_components.h"

#include "engine/engine.h"

void RegisterPresentationComponents(engine::Registry& registry) {}
