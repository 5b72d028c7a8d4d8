/*
 * Parses XML into a tree of XmlNode and writes it back as text. GLib's parser calls OnStart,
 * OnText and OnEnd in document order, and they share a stack of the elements still open, with the
 * innermost at the back.
 */
#include "bake/xml.h"

#include <stdexcept>

#include <glib.h>

namespace bake {
namespace {

using OpenElements = std::vector<XmlNode>;

void OnStart(GMarkupParseContext*, const char* name, const char** keys, const char** values, void* data, GError**) {
    XmlNode& element = static_cast<OpenElements*>(data)->emplace_back();
    element.name = name;
    for (; *keys; ++keys, ++values) element.attributes[*keys] = *values;
}

// Takes the finished element off the stack before adding it to its parent, which is then at the
// back.
void OnEnd(GMarkupParseContext*, const char*, void* data, GError**) {
    auto& open = *static_cast<OpenElements*>(data);
    XmlNode element = std::move(open.back());
    open.pop_back();
    open.back().children.push_back(std::move(element));
}

void OnText(GMarkupParseContext*, const char* text, gsize length, void* data, GError**) {
    static_cast<OpenElements*>(data)->back().children.emplace_back().text.assign(text, length);
}

// GLib allocates the escaped text; it is copied into the returned string before g_autofree
// releases it.
std::string Escape(const std::string& text) {
    g_autofree char* escaped = g_markup_escape_text(text.data(), gssize(text.size()));
    return escaped;
}

}  // namespace

XmlNode XmlNode::Parse(std::string_view text) {
    // The stack starts with a nameless node as the root's parent, so OnEnd has somewhere to put
    // the root too.
    OpenElements open(1);
    const GMarkupParser parser{OnStart, OnEnd, OnText, nullptr, nullptr};
    g_autoptr(GMarkupParseContext) context =
        g_markup_parse_context_new(&parser, G_MARKUP_TREAT_CDATA_AS_TEXT, &open, nullptr);
    g_autoptr(GError) error = nullptr;
    if (!g_markup_parse_context_parse(context, text.data(), gssize(text.size()), &error) ||
        !g_markup_parse_context_end_parse(context, &error)) {
        throw std::runtime_error(error->message);
    }
    if (open.front().children.empty()) throw std::runtime_error("there is no root element");
    return std::move(open.front().children.front());
}

std::string XmlNode::Attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

std::string XmlNode::ToString() const {
    if (name.empty()) return Escape(text);
    std::string xml = "<" + name;
    // The map gives the attributes sorted by key, so their order in the source does not affect the
    // output.
    for (const auto& [key, value] : attributes) xml += " " + key + "=\"" + Escape(value) + '"';
    xml += '>';
    for (const XmlNode& child : children) xml += child.ToString();
    return xml + "</" + name + ">";
}

}  // namespace bake
