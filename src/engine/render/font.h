#pragma once

#include "engine/engine.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A choice among the system's typefaces, read from "fonts/PATH.json". Scripts that it lacks fall back to others.
struct Font {
    static Asset<Font> Load(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);

    std::string name;
    /// One family, or several with commas.
    std::string family = "M PLUS 1";
    int weight = 600;
    int boldWeight = 800;
    /// Such as "zh-Hans": it decides the form of the characters that Chinese, Japanese and Korean share.
    std::string language = "en";
};

}  // namespace engine
