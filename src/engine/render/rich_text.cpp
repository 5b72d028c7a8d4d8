/*
 * Splits marked-up text into plain text and runs that carry the style in force. The loop takes
 * either a tag or a piece of text from the front until nothing is left. An accepted tag only
 * changes the set of open tags, while a piece is stamped with that set and appended. The runs
 * therefore follow each other without gaps and cover the plain text from its first byte to its
 * last.
 */
#include "engine/render/rich_text.h"

#include <pango/pango.h>

namespace engine {
namespace {

constexpr float kMaxTagSize = 500;

std::optional<Color> ParseColor(const std::string& text) {
    constexpr float kFull = 0xffff;
    PangoColor color;
    guint16 alpha = 0;
    if (!pango_color_parse_with_alpha(&color, &alpha, text.c_str())) return std::nullopt;
    // Pango's channels are 16 bits wide: 65535 becomes 1 and 13107 becomes 0.2.
    return Color{color.red / kFull, color.green / kFull, color.blue / kFull, alpha / kFull};
}

std::optional<float> ParseSize(const std::string& text) {
    const std::optional<float> size = ParseFloat(text);
    return size && *size > 0 && *size <= kMaxTagSize ? size : std::nullopt;
}

/// The tags that are open at some place in a text.
class OpenTags {
public:
    /// Takes what stands between the angle brackets, and tells whether it is a tag.
    bool Apply(std::string_view tag) {
        const bool closes = tag.starts_with('/');
        if (closes) tag.remove_prefix(1);
        const size_t equals = tag.find('=');
        const std::string name = ToLower(tag.substr(0, equals));
        const std::string value = equals == tag.npos ? "" : Trim(tag.substr(equals + 1), "\"' ");
        if (name == "b") return Count(_bold, closes);
        if (name == "i") return Count(_italic, closes);
        if (name == "u") return Count(_underline, closes);
        if (name == "color") return closes ? Pop(_colors) : Push(_colors, ParseColor(value));
        // An opening tag whose value does not parse is refused, so it stays in the text.
        if (name == "size") return closes ? Pop(_sizes) : Push(_sizes, ParseSize(value));
        return false;
    }

    RichText::Run RunOver(size_t begin, size_t end) const {
        return {begin, end, _bold > 0, _italic > 0, _underline > 0, Top(_colors), Top(_sizes)};
    }

private:
    static bool Count(int& depth, bool closes) {
        // Nested tags are counted, so "<b><b></b>" is still bold. A stray closing tag stops at 0
        // and cannot cancel a later opening one.
        depth = std::max(0, depth + (closes ? -1 : 1));
        return true;
    }
    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        return true;
    }
    template <class T>
    static std::optional<T> Top(const std::vector<T>& stack) {
        return stack.empty() ? std::nullopt : std::optional(stack.back());
    }

    int _bold = 0;
    int _italic = 0;
    int _underline = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
};

}  // namespace

RichText RichText::Parse(std::string_view text) {
    RichText result;
    OpenTags open;
    while (!text.empty()) {
        // Either bracket ends the search. In "<3 <b>" it stops at the second '<', so the first is
        // text and the tag still counts.
        const size_t tagEnd = text.starts_with('<') ? text.find_first_of("<>", 1) : text.npos;
        if (tagEnd != text.npos && text[tagEnd] == '>' && open.Apply(text.substr(1, tagEnd - 1))) {
            text.remove_prefix(tagEnd + 1);
            continue;
        }
        // The search skips the first byte, so a '<' that began no tag is consumed as text.
        // Otherwise the piece would be empty and the loop would never end.
        const std::string_view piece = text.substr(0, text.find('<', 1));
        result.runs.push_back(open.RunOver(result.plain.size(), result.plain.size() + piece.size()));
        result.plain += piece;
        text.remove_prefix(piece.size());
    }
    return result;
}

}  // namespace engine
