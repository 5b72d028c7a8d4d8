#pragma once

#include <string>

/// Something that can write itself into a save.
class IJSONSerialized {
public:
    virtual ~IJSONSerialized() = default;

    /// The object's members as text, without the braces around them.
    virtual std::string TranslateToJSON() const = 0;
};
