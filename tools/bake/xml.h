#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// An element of an XML document, or a run of text when it has no name.
struct XmlNode {
    /// The document's root element. Throws an error that gives the line.
    static XmlNode Parse(std::string_view text);

    /// Empty when the element lacks it.
    std::string Attribute(const std::string& key) const;
    std::string ToString() const;

    std::string name;
    std::string text;
    std::map<std::string, std::string> attributes;
    std::vector<XmlNode> children;
};

}  // namespace bake
