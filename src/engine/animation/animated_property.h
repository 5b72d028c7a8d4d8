#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/animation/nudge.h"
#include "engine/animation/track.h"
#include "engine/scene/component.h"

namespace engine {

/// The "offset" that one animator's tracks share for each object.
class AnimatedOffsets {
public:
    Vec3 Get(Object* object);
    void Set(Object* object, Vec3 offset);
    /// Puts every object back where it rests.
    void Clear();

private:
    Nudge& NudgeOf(Object* object);

    std::vector<std::pair<Handle<Object>, Nudge>> _nudges;
};

/// One track of a clip, tied to the live property that it drives.
class AnimatedProperty {
public:
    /// Throws ContentError when the target, the property or a key's value does not fit what is below `root`.
    AnimatedProperty(Object& root, const Track& track, AnimatedOffsets& offsets);

    /// Remembers the present value, for a blend to start from.
    void Begin();
    void Apply(float time, float weight);

private:
    void BindObject(Object* object, std::string_view property, AnimatedOffsets& offsets);
    void BindField(Component* component, std::string_view typeName, std::string_view fieldName);
    void BindFlag(std::function<void(bool)> set);
    template <class T, class Get, class Set>
    void BindBlended(Get get, Set set);
    template <class T>
    bool TryBindBlendedField(Component* component, const Field& field);

    const Track* _track;
    /// Null for an optional target that is absent.
    Handle<Tracked> _target;

    // A property either blends or switches.
    std::function<Channels()> _get;
    std::function<void(const Channels&)> _set;
    std::function<void(const Json&)> _switchTo;

    /// The channels that the track writes.
    int _firstChannel = 0;
    int _channelCount = 0;
    Channels _blendFrom{};
    int _keyShown = -1;
};

/// Follows the target path of a track or an event. One that starts with "?" may lead nowhere, and then gives null;
/// any other throws ContentError.
Object* FindAnimationTarget(Object& root, std::string_view path);

}  // namespace engine
