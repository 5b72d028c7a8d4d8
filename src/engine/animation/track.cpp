/*
 * Turns the JSON of animation clips into tracks of timed keys and samples them. ReadTracks builds
 * a Track from each member, whose constructor splits the name, reads the keys, checks their order
 * and works out their channels. After that a track does not change: IndexAt finds the key in force
 * by binary search, and Sample blends from it to the next one. Errors in the content are thrown,
 * with the track's name and line where Track::Fail raises them.
 */
#include "engine/animation/track.h"

#include "engine/engine.h"

namespace engine {
namespace {

Ease ReadEase(const Json& json) {
    const std::optional<Ease> ease = ParseEase(json.AsString());
    if (!ease) json.Fail("there is no ease \"" + json.AsString() + "\"");
    return *ease;
}

// A value of any other form, such as plain text or a list of more than four numbers, leaves
// channelCount at 0, which RequireNumbers turns down.
void ReadChannels(Track::Key& key) {
    const Json& value = key.value;
    if (value.IsNumber()) {
        key.channels.fill(value.AsFloat());
        key.channelCount = 1;
    } else if (value.IsString() && value.AsString().starts_with('#')) {
        Color color;
        ReadValue(value, color);
        key.channels = {color.r, color.g, color.b, color.a};
        key.channelCount = 4;
    } else if (value.IsArray() && value.Items().size() <= key.channels.size() &&
               std::all_of(value.Items().begin(), value.Items().end(), std::mem_fn(&Json::IsNumber))) {
        // Channels that the list leaves out keep these values: [0.5, 0.2] becomes {0.5, 0.2, 0, 1}
        // with a count of 2.
        key.channels = {0, 0, 0, 1};
        for (const Json& item : value.Items()) key.channels[key.channelCount++] = item.AsFloat();
    }
}

Track::Key ReadKey(const Json& json, Ease defaultEase) {
    const std::vector<Json>& items = json.Items();
    if (items.size() != 2 && items.size() != 3) json.Fail("a key is [seconds, value] or [seconds, value, ease]");
    return {
        .time = items[0].AsFloat(), .value = items[1], .ease = items.size() == 3 ? ReadEase(items[2]) : defaultEase};
}

}  // namespace

Channels Mix(const Channels& from, const Channels& to, float amount) {
    Channels mixed;
    for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = std::lerp(from[i], to[i], amount);
    return mixed;
}

Track::Track(const Json::Member& member, Ease defaultEase) : _line(member.value.Line()) {
    const auto& [name, json] = member;
    // The last colon divides the name, so a target may hold colons itself: "a:b:c" is property "c"
    // of "a:b".
    const size_t colon = name.rfind(':');
    if (colon == std::string::npos) json.Fail("the track \"" + name + "\" should be named \"target:property\"");
    _target = name.substr(0, colon);
    _property = name.substr(colon + 1);

    // Only a list that starts with a list holds keys. Anything else, [1, 2] or an empty list
    // included, is one constant value at time 0, so a track has at least one key, as End, IndexAt
    // and Sample require.
    if (json.IsArray() && !json.Items().empty() && json.Items().front().IsArray()) {
        for (const Json& key : json.Items()) _keys.push_back(ReadKey(key, defaultEase));
    } else {
        _keys.push_back({.value = json});
    }
    const auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
    // IndexAt's binary search depends on this order. Equal times pass, which makes a sudden jump
    // possible.
    if (!std::is_sorted(_keys.begin(), _keys.end(), earlier)) Fail("its keys are not in order of time");
    for (Key& key : _keys) ReadChannels(key);
}

void Track::RequireNumbers() const {
    for (const Key& key : _keys) {
        if (key.channelCount == 0) Fail(key.value.Dump() + " is no number, vector or colour");
    }
}

void Track::Fail(const std::string& message) const {
    throw ContentError(fmt::format("track \"{}:{}\": {}", _target, _property, message), _line);
}

int Track::IndexAt(float time) const {
    // The search skips the first key, so a time before it still gives index 0. Of keys with equal
    // times the last one wins: with keys at 0, 1, 1 and 2, time 1 gives index 2.
    const auto after =
        std::partition_point(_keys.begin() + 1, _keys.end(), [=](const Key& key) { return key.time <= time; });
    return static_cast<int>(after - _keys.begin()) - 1;
}

Channels Track::Sample(float time) const {
    const int index = IndexAt(time);
    const Key& from = _keys[index];
    if (index + 1 == Count(_keys) || time <= from.time) return from.channels;
    const Key& to = _keys[index + 1];
    // The ease belongs to the key being approached. That key lies after `time`, so the divisor is
    // above zero: between keys at 1 and 3, time 2 eases 0.5.
    return Mix(from.channels, to.channels, Eased(to.ease, (time - from.time) / (to.time - from.time)));
}

void ReadTracks(const Json& clip, std::vector<Track>& tracks) {
    const Json* members = clip.Find("tracks");
    if (!members) return;
    const Json* ease = clip.Find("ease");
    for (const Json::Member& member : members->Members()) {
        // A null member adds nothing and leaves a track already read for that name in place.
        if (member.value.IsNull()) continue;
        Track track(member, ease ? ReadEase(*ease) : Ease::Linear);
        std::erase_if(tracks, [&](const Track& other) {
            return other.Target() == track.Target() && other.Property() == track.Property();
        });
        tracks.push_back(std::move(track));
    }
}

std::vector<std::string> ReadNames(const Json& parent, std::string_view key) {
    const Json* json = parent.Find(key);
    if (!json || json->IsNull()) return {};
    if (json->IsString()) return {json->AsString()};
    std::vector<std::string> names;
    for (const Json& item : json->Items()) names.push_back(item.AsString());
    return names;
}

}  // namespace engine
