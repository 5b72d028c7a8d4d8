#include "app/register_components.h"

#include "engine/engine.h"

void RegisterTutorialComponents(engine::Registry& registry) {}
