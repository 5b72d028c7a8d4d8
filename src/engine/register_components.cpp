#include "engine/engine.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {}

}  // namespace engine
