#include "engine/base/services.h"

namespace engine {
namespace {

std::vector<void (*)()> destroyers;
std::vector<System*> systems;

}  // namespace

void detail::AdoptService(void (*destroy)(), System* system) {
    destroyers.push_back(destroy);
    if (system) systems.push_back(system);
}

const std::vector<System*>& Services::Systems() { return systems; }

void Services::DestroyAll() {
    // A destructor may use a service that is already gone, which brings it back to the list.
    while (!destroyers.empty()) {
        const auto destroy = destroyers.back();
        destroyers.pop_back();
        destroy();
    }
    systems.clear();
}

}  // namespace engine
