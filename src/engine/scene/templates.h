#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/async_operation.h"
#include "engine/scene/component.h"

namespace engine {

/// Templates are the files "templates/PATH.json". A loaded one is a tree of objects in no scene: it can be read and
/// copied, but it is never active and never found. It lives until Resources::ReleaseUnused finds no described field
/// that was ever set to it and no Keep for it; so after that call, load it again.
namespace Templates {

bool Exists(std::string_view path);
/// Null when it is missing; null and a reported fault when it is unreadable.
Handle<Object> Load(std::string_view path);
std::vector<Handle<Object>> LoadAll(std::string_view folder);
/// Loads in a later frame; Load then answers at once. Fails where Load gives null.
Operation LoadAsync(std::string_view path);
/// Keeps a template that code holds on to loaded for the rest of the run.
void Keep(const Object* original);

/// The template's root component of that class.
template <class T>
Handle<T> Load(std::string_view path) {
    const Handle<Object> root = Load(path);
    return root ? root->GetComponent<T>() : Handle<T>();
}

}  // namespace Templates

/// Copies a template or a live object, with all below it and all described fields; references within the tree lead to
/// the copies. The copy is named "Original(Clone)", keeps the local placement, and goes under `parent` or into the
/// active scene. Its creation calls run before this returns. Throws MissingReference for a null original.
Handle<Object> Instantiate(const Object* original, Object* parent = nullptr);
/// The same, placed at a world position before its creation calls.
Handle<Object> Instantiate(const Object* original, Vec3 position, Object* parent = nullptr);

namespace detail {
Component* InstantiateComponent(const Component* original, const Vec3* position, Object* parent);
}

/// Copies the component's whole object and gives the component's own copy.
template <std::derived_from<Component> T>
Handle<T> Instantiate(const Handle<T>& original, Object* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, nullptr, parent));
}
template <std::derived_from<Component> T>
Handle<T> Instantiate(const Handle<T>& original, Vec3 position, Object* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, &position, parent));
}

}  // namespace engine
