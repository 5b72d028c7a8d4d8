#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/object.h"

namespace engine {

/// The component classes that scene files can name; reach it with Service<Registry>(). A class in a game namespace is
/// registered with a dot: "Root.Button".
class Registry {
public:
    template <class T>
    void Add(std::string name) {
        Add(std::move(name), typeid(T), &MakeComponent<T>);
    }

    /// Null for an unknown name.
    ComponentFactory Find(std::string_view name) const;
    /// Empty for a class that is not registered.
    std::string_view NameOf(const Component& component) const;

private:
    void Add(std::string name, const std::type_info& type, ComponentFactory factory);

    std::map<std::string, ComponentFactory, std::less<>> _factories;
    std::map<std::type_index, std::string> _names;
};

/// Adds the engine's own components. The Runtime calls it.
void RegisterEngineComponents(Registry& registry);

}  // namespace engine
