/*
 * Stores download records as JSON text and finds them by name or path. ToJson writes an object
 * with a "paths" array, which FromJson reads back in the same order.
 */
#include "data/bundles/saved_asset_paths.h"

#include "core/c.h"

using engine::Json;

SavedAssetPaths SavedAssetPaths::FromJson(const std::string& text) {
    SavedAssetPaths saved;
    const Json document = C::DeserializeJson(text);
    const Json* records = document.Find("paths");
    if (!records || !records->IsArray()) return saved;
    for (const Json& record : records->Items()) {
        // This overload takes the path first, the reverse of the field order in AssetBundleData.
        // Both are strings, so a swap would still compile.
        saved.AddPath(C::GetValue<std::string>(record, "path"), C::GetValue<std::string>(record, "name"));
    }
    return saved;
}

std::string SavedAssetPaths::ToJson() const {
    Json records = Json::Array();
    for (const AssetBundleData& bundle : paths) {
        Json record = Json::Object();
        record.Set("name", bundle.name);
        record.Set("path", bundle.path);
        records.Add(std::move(record));
    }
    Json document = Json::Object();
    document.Set("paths", std::move(records));
    return document.Dump();
}

void SavedAssetPaths::RemovePath(const std::string& path) {
    // Erasing the end iterator is undefined behaviour, so the path has to be found first.
    if (ContainsPath(path)) paths.erase(std::ranges::find(paths, path, &AssetBundleData::path));
}

void SavedAssetPaths::RemoveAssetBundle(const std::string& assetBundleName) {
    // The look-up returns a copy, and the removal compares name and path together. That hits the
    // first record of the name and leaves later ones.
    if (const auto record = GetAssetBundleData(assetBundleName)) engine::RemoveFirst(paths, *record);
}

bool SavedAssetPaths::ContainsPath(const std::string& path) const {
    return std::ranges::find(paths, path, &AssetBundleData::path) != paths.end();
}

std::optional<AssetBundleData> SavedAssetPaths::GetAssetBundleData(const std::string& assetBundleName) const {
    const auto found = std::ranges::find(paths, assetBundleName, &AssetBundleData::name);
    return found == paths.end() ? std::nullopt : std::optional(*found);
}

std::string SavedAssetPaths::GetPathForAssetBundleFromList(const std::vector<AssetBundleData>& paths,
                                                           const std::string& assetBundleName) {
    // Wraps a copy of the list to reuse the look-up; a missing record becomes a default one, whose
    // path is empty.
    return SavedAssetPaths{paths}.GetAssetBundleData(assetBundleName).value_or(AssetBundleData()).path;
}
