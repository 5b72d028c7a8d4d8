#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/object.h"

// Searches over all loaded scenes. They see active objects only, unless told otherwise.
namespace engine {

namespace detail {
std::vector<Component*> FindAll(const std::type_info& type, Caster cast, Inactive inactive);
}

/// Subclasses and disabled components included, oldest first; within a scene that is the order of its file.
template <class T>
std::vector<Handle<T>> FindAllOfType(Inactive inactive = Inactive::Skip) {
    return Object::AllAs<T>(detail::FindAll(typeid(T), &CastTo<T>, inactive));
}

template <class T>
Handle<T> FindOfType(Inactive inactive = Inactive::Skip) {
    const std::vector<Component*> all = detail::FindAll(typeid(T), &CastTo<T>, inactive);
    return Object::As<T>(all.empty() ? nullptr : all.front());
}

/// The first in scene and hierarchy order. "Parent/Child" finds the child of an object of that name.
Handle<Object> FindByName(std::string_view name);
/// The same, leaving one scene out.
Handle<Object> FindByNameOutside(const Scene* scene, std::string_view name);
Handle<Object> FindByTag(std::string_view tag);
std::vector<Handle<Object>> FindAllByTag(std::string_view tag);

}  // namespace engine
