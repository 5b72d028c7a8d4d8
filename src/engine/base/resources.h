#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

/// Shared, loaded data such as a sprite or a clip. One path gives one instance, so assets compare by identity.
/// A kind of asset provides `static Asset<T> Load(const std::string& path)`, which gives null for a missing file and
/// throws ContentError for a broken one, and for LoadAll `static std::vector<std::string> List(const std::string&
/// folder)`, which gives whole paths.
template <class T>
using Asset = std::shared_ptr<T>;

namespace Resources {

namespace detail {
using Loader = std::shared_ptr<void> (*)(const std::string& path);
std::shared_ptr<void> Load(const std::type_info& kind, std::string_view path, Loader loader);
}  // namespace detail

/// Null when it is missing; null and a reported fault when it is broken.
template <class T>
Asset<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(
        detail::Load(typeid(T), path, [](const std::string& at) -> std::shared_ptr<void> { return T::Load(at); }));
}

template <class T>
std::vector<Asset<T>> LoadAll(const std::string& folder) {
    std::vector<Asset<T>> assets;
    for (const std::string& path : T::List(folder)) {
        if (Asset<T> asset = Load<T>(path)) assets.push_back(std::move(asset));
    }
    return assets;
}

/// Frees the templates and assets that nothing refers to any more, then raises Runtime::UnusedReleased.
void ReleaseUnused();

}  // namespace Resources
}  // namespace engine
