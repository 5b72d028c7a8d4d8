/*
 * Reads font descriptions from JSON below the fonts folder and lists the paths found there.
 */
#include "engine/render/font.h"

namespace engine {

Asset<Font> Font::Load(const std::string& path) {
    // Without readable JSON the result is null; a key that is absent keeps the default from the
    // struct.
    const std::optional<Json> json = Files::ReadJson("fonts/" + path + ".json");
    if (!json) return nullptr;
    json->AllowOnly({"family", "weight", "boldWeight", "language"});
    auto font = std::make_shared<Font>();
    font->name = Split(path, '/').back();
    if (const Json* value = json->Find("family")) font->family = value->AsString();
    if (const Json* value = json->Find("weight")) font->weight = value->AsInt();
    if (const Json* value = json->Find("boldWeight")) font->boldWeight = value->AsInt();
    if (const Json* value = json->Find("language")) font->language = value->AsString();
    return font;
}

std::vector<std::string> Font::List(const std::string& folder) {
    // Slashes at the ends are dropped, so "/menu/" and "menu" both give paths that begin with
    // "menu/".
    const std::string top = Trim(folder, "/");
    std::vector<std::string> paths = Files::List("fonts/" + top, ".json");
    for (std::string& path : paths) path = top + "/" + path;
    return paths;
}

}  // namespace engine
