#pragma once

#include "engine/engine.h"

/// An animation's name with its optional parameters, as in "walk(skl=w,spd=3)".
class AnimationString {
public:
    explicit AnimationString(const std::string& text);

    /// Empty for a bare parameter list.
    std::string Name() const;
    bool Has(const std::string& key) const;
    /// Empty when the parameter is absent or has no value.
    std::string Get(const std::string& key) const;

private:
    std::map<std::string, std::string> _parameters;
};

/// An animation's name without its mood or costume: "eat" for "eat_happy".
inline std::string BaseAnimationName(const std::string& name) { return name.substr(0, name.find('_')); }

inline std::string AnimationOr(const std::string& name, const char* fallback) { return name.empty() ? fallback : name; }
