#include "app/register_components.h"

#include "engine/engine.h"

void RegisterMinigameComponents(engine::Registry& registry) {}
