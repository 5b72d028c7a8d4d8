#pragma once

#include "engine/engine.h"
#include "engine/platform/web_request.h"

/// Data files packed into one. While a bundle is loaded, its files are found under their own paths, before the
/// built-in ones. On disk it is a signature line and then, for each file, its path and size on a line each and its
/// bytes.
class AssetBundle {
public:
    /// The bytes of a bundle of these files.
    static std::string Pack(const engine::Files::Package& files);
    /// Null when the bytes are not a whole bundle.
    static std::shared_ptr<AssetBundle> Load(std::string name, std::string_view bytes);

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _files != nullptr; }
    void Unload() { _files.reset(); }

    std::vector<std::string> GetAllScenePaths() const;
    /// The template (T is `engine::Object`) or asset whose file has that name, letter case aside; else null.
    template <class T>
    auto LoadAsset(const std::string& assetName) const {
        const std::optional<std::string> path = FindResourcePath(assetName);
        if constexpr (std::is_same_v<T, engine::Object>) {
            return path ? engine::Templates::Load(*path) : nullptr;
        } else {
            return path ? engine::Resources::Load<T>(*path) : nullptr;
        }
    }

private:
    std::optional<std::string> FindResourcePath(const std::string& assetName) const;

    std::string _name;
    std::shared_ptr<const engine::Files::Package> _files;
};

/// A bundle file being read. It moves on whenever it is asked whether it is done.
class AssetBundleCreateRequest {
public:
    AssetBundleCreateRequest(std::string bundleName, const std::string& path);

    bool IsDone();
    float Progress() const { return _read ? _read->Progress() : 1; }
    /// Null until it is done, and when the file is missing or broken.
    const std::shared_ptr<AssetBundle>& GetAssetBundle() const { return _bundle; }

private:
    std::string _bundleName;
    std::optional<engine::WebRequest> _read;
    std::shared_ptr<AssetBundle> _bundle;
};

using BundleRequest = std::shared_ptr<AssetBundleCreateRequest>;
using BundleRequests = std::vector<BundleRequest>;
