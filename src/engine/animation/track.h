#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/base/json.h"

namespace engine {

/// A number, vector or colour, as up to four channels.
using Channels = std::array<float, 4>;

Channels Mix(const Channels& from, const Channels& to, float amount);

/// The keys of one animated property, as both animators and skeletons write them. See docs/animation.md.
class Track {
public:
    struct Key {
        float time = 0;
        Json value;
        Ease ease = Ease::Linear;
        /// A single number fills all four; a colour is opaque unless it says otherwise.
        Channels channels{};
        /// How many channels the value gave; 0 for one that cannot be blended.
        int channelCount = 0;
    };

    /// Reads the member `"target:property": keys`. Throws ContentError.
    Track(const Json::Member& member, Ease defaultEase);

    const std::string& Target() const { return _target; }
    const std::string& Property() const { return _property; }
    const std::vector<Key>& Keys() const { return _keys; }
    float End() const { return _keys.back().time; }
    /// Throws ContentError unless every key can be blended.
    void RequireNumbers() const;
    [[noreturn]] void Fail(const std::string& message) const;

    /// The last key at or before `time`, or else the first.
    int IndexAt(float time) const;
    Channels Sample(float time) const;

private:
    std::string _target, _property;
    std::vector<Key> _keys;
    int _line;
};

/// Reads the "tracks" and "ease" of a clip into `tracks`, replacing those for the same target and property.
void ReadTracks(const Json& clip, std::vector<Track>& tracks);

/// Reads a member that holds one text or a list of them; an absent one gives none.
std::vector<std::string> ReadNames(const Json& parent, std::string_view key);

/// The position of the first element with that `name`, or -1.
template <class Named>
int IndexOfName(const std::vector<Named>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
