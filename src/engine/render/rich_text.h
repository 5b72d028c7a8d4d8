#pragma once

#include "engine/engine.h"

namespace engine {

/// A text without its tags, and what the tags said about each stretch of it.
struct RichText {
    struct Run {
        /// Bytes of `plain`.
        size_t begin = 0, end = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        std::optional<Color> color;
        std::optional<float> size;
    };

    /// A tag that is never closed lasts to the end. What is no known tag stays in the text.
    static RichText Parse(std::string_view text);

    std::string plain;
    std::vector<Run> runs;
};

}  // namespace engine
