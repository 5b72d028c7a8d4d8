#pragma once

#include <vector>

#include "engine/base/service.h"

/// What the Runtime does with all services at once.
namespace engine::Services {

/// May grow while it is walked.
const std::vector<System*>& Systems();
void DestroyAll();

}  // namespace engine::Services
