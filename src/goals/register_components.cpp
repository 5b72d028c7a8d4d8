#include "app/register_components.h"

#include "engine/engine.h"

void RegisterGoalComponents(engine::Registry& registry) {}
