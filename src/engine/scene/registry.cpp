/*
 * Maps names to component factories, and classes back to names.
 */
#include "engine/scene/registry.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace engine {

void Registry::Add(std::string name, const std::type_info& type, ComponentFactory factory) {
    // The name is copied here because it is still needed below. Repeating a registration changes
    // nothing; a different factory under a taken name is reported, and the first one stays.
    const auto [entry, added] = _factories.emplace(name, factory);
    if (!added && entry->second != factory) return Faults::Report("two components are registered as " + name);
    _names.emplace(type, std::move(name));
}

ComponentFactory Registry::Find(std::string_view name) const {
    const auto found = _factories.find(name);
    return found == _factories.end() ? nullptr : found->second;
}

std::string_view Registry::NameOf(const Component& component) const {
    // typeid of the reference gives the object's actual class, not Component.
    const auto found = _names.find(typeid(component));
    return found == _names.end() ? std::string_view() : found->second;
}

}  // namespace engine
