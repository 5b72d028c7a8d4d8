/*
 * Parses the text once, in the constructor, into a map that holds the name under the main key, so
 * that Name() is a lookup like that of a parameter.
 */
#include "level/world/actors/animation_string.h"

#include "core/c.h"

namespace {
constexpr const char* kMainKey = "animation";
}

AnimationString::AnimationString(const std::string& text) : _parameters(C::GetTimelineParams(text, kMainKey)) {}

std::string AnimationString::Name() const { return Get(kMainKey); }

bool AnimationString::Has(const std::string& key) const { return _parameters.contains(key); }

std::string AnimationString::Get(const std::string& key) const {
    const auto found = _parameters.find(key);
    return found == _parameters.end() ? "" : found->second;
}
