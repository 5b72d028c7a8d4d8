#pragma once

#include "engine/engine.h"

/// A downloaded bundle and where its file lies.
struct AssetBundleData {
    bool operator==(const AssetBundleData&) const = default;

    std::string name;
    std::string path;
};

/// The records of the bundles downloaded so far. Look-ups and removals take the first match.
class SavedAssetPaths {
public:
    using AssetBundleData = ::AssetBundleData;

    /// Text that cannot be read gives no records.
    static SavedAssetPaths FromJson(const std::string& text);
    std::string ToJson() const;

    int Count() const { return engine::Count(paths); }
    AssetBundleData& operator[](int index) { return paths.at(index); }

    void AddPath(AssetBundleData assetBundleData) { paths.push_back(std::move(assetBundleData)); }
    void AddPath(const std::string& path, const std::string& assetBundleName) {
        paths.push_back({assetBundleName, path});
    }
    void RemovePath(const std::string& path);
    void RemoveAssetBundle(const std::string& assetBundleName);

    bool ContainsPath(const std::string& path) const;
    bool ContainsAssetBundle(const std::string& assetBundleName) const {
        return GetAssetBundleData(assetBundleName).has_value();
    }
    std::optional<AssetBundleData> GetAssetBundleData(const std::string& assetBundleName) const;
    /// Empty when there is no such record.
    std::string GetPathForAssetBundle(const std::string& assetBundleName) const {
        return GetPathForAssetBundleFromList(paths, assetBundleName);
    }
    static std::string GetPathForAssetBundleFromList(const std::vector<AssetBundleData>& paths,
                                                     const std::string& assetBundleName);

    std::vector<AssetBundleData> paths;
};
