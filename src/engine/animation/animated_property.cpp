/*
 * Connects an animation track to a live property and writes its values there. The constructor
 * finds the target, splits off a channel and binds either an object property or a component field,
 * checking the keys on the way. Numbers get a _get and _set pair and are blended; anything else
 * gets _switchTo and changes key by key. Begin must run before a blend, as Apply mixes from the
 * value it stored. Closures for "offset" refer to the AnimatedOffsets passed in, which therefore
 * has to outlive the property.
 */
#include "engine/animation/animated_property.h"

#include "engine/engine.h"
#include "engine/widgets/rect_transform.h"

namespace engine {
namespace {

/// A widget's place is its anchored position.
Vec3 PlaceOf(const Object* object) {
    const Handle<RectTransform> rect = object->GetComponent<RectTransform>();
    return rect ? Vec3(rect->AnchoredPosition(), object->LocalPosition().z) : object->LocalPosition();
}

void SetPlace(Object* object, Vec3 place) {
    if (const Handle<RectTransform> rect = object->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(place);
        // Setting the anchored position may have moved the local x and y, so these are taken as
        // they now are and only the depth is left to write.
        place = {Vec2(object->LocalPosition()), place.z};
    }
    if (place != object->LocalPosition()) object->SetLocalPosition(place);
}

/// Takes a channel such as ".x" off the end of a property, and gives its index or -1.
int TakeChannel(std::string_view& property) {
    constexpr std::string_view kLetters = "xyzwrgba";
    if (property.size() < 3 || property[property.size() - 2] != '.') return -1;
    const size_t letter = kLetters.find(property.back());
    if (letter == std::string_view::npos) return -1;
    property.remove_suffix(2);
    // Both spellings of a channel meet here: with four channels, "y" at 1 and "g" at 5 both give
    // 1. So "position.y" leaves "position" and returns 1.
    return static_cast<int>(letter % Channels().size());
}

Channels ToChannels(float value) { return {value}; }
Channels ToChannels(Vec2 value) { return {value.x, value.y}; }
Channels ToChannels(Vec3 value) { return {value.x, value.y, value.z}; }
Channels ToChannels(Color value) { return {value.r, value.g, value.b, value.a}; }

template <class T>
T FromChannels(const Channels& channels) {
    if constexpr (std::is_same_v<T, float>) {
        return channels[0];
    } else if constexpr (std::is_same_v<T, Color>) {
        return {channels[0], channels[1], channels[2], channels[3]};
    } else {
        // Vec2 comes this way too and drops the third number.
        return Vec3(channels[0], channels[1], channels[2]);
    }
}

class NoReferences final : public FieldReader {
    Object* ResolveObject(const Json& reference) override { reference.Fail("a reference cannot be animated"); }
    Component* ResolveComponent(const Json& reference, Caster, const std::type_info&) override {
        reference.Fail("a reference cannot be animated");
    }
};

void ReadInto(const Field& field, const Json& value) {
    NoReferences reader;
    field.type->read(field.value, value, reader);
}

}  // namespace

Object* FindAnimationTarget(Object& root, std::string_view path) {
    const bool isOptional = path.starts_with('?');
    // Removes one character or none, as the flag converts to 1 or 0. An empty path means the root
    // itself, and so does a lone "?".
    path.remove_prefix(isOptional);
    Object* target = path.empty() ? &root : root.Find(path).Get();
    if (!target && !isOptional) throw ContentError(fmt::format("there is no object \"{}\"", path));
    return target;
}

Nudge& AnimatedOffsets::NudgeOf(Object* object) {
    for (auto& [other, nudge] : _nudges) {
        if (other == object) return nudge;
    }
    // The first use of an object adds its entry. The reference returned holds only until another
    // entry is added, which may move the vector's contents.
    return _nudges.emplace_back(object, Nudge()).second;
}

Vec3 AnimatedOffsets::Get(Object* object) { return NudgeOf(object).Offset(); }

void AnimatedOffsets::Set(Object* object, Vec3 offset) {
    NudgeOf(object).Apply(
        offset, [=] { return PlaceOf(object); }, [=](Vec3 place) { SetPlace(object, place); });
}

void AnimatedOffsets::Clear() {
    for (const auto& [object, nudge] : _nudges) {
        // Set finds the entry that is already there, so the vector does not grow during this loop.
        // Objects that are gone are skipped.
        if (object) Set(object, Vec3(0));
    }
}

AnimatedProperty::AnimatedProperty(Object& root, const Track& track, AnimatedOffsets& offsets) : _track(&track) {
    Object* object = FindAnimationTarget(root, track.Target());
    // _target stays null for an absent optional object, which turns Begin and Apply into no-ops.
    if (!object) return;

    std::string_view property = track.Property();
    // The channel must go before the search for a dot, or "position.y" would be taken for a field
    // "y" of a component "position". The last dot then separates component and field.
    const int channel = TakeChannel(property);
    const size_t dot = property.rfind('.');
    if (dot == std::string_view::npos) {
        BindObject(object, property, offsets);
    } else if (Component* component = object->GetComponent(property.substr(0, dot))) {
        BindField(component, property.substr(0, dot), property.substr(dot + 1));
    } else if (!track.Target().starts_with('?')) {
        track.Fail("the object has no such component");
    }

    if (!_target) return;
    // A switched property has a channel count of 0, so "active.x" fails here, while -1, for no
    // channel, passes.
    if (channel >= _channelCount) track.Fail("the property has no such channel");
    if (channel >= 0) {
        _firstChannel = channel;
        _channelCount = 1;
    } else if (_channelCount == 3 && track.Keys().front().channelCount < 3) {
        _channelCount = 2;  // Depth stays unless the keys give it.
    }
}

template <class T, class Get, class Set>
void AnimatedProperty::BindBlended(Get get, Set set) {
    _track->RequireNumbers();
    // Counts the floats in the type: 1 for float, 2 for Vec2, 4 for Color. This holds only for
    // types made of nothing but floats.
    _channelCount = static_cast<int>(sizeof(T) / sizeof(float));
    _get = [get] { return ToChannels(get()); };
    _set = [set](const Channels& channels) { set(FromChannels<T>(channels)); };
}

void AnimatedProperty::BindFlag(std::function<void(bool)> set) {
    // The results are dropped; the calls are there so that a key that is not a flag fails while
    // binding instead of during play.
    for (const Track::Key& key : _track->Keys()) key.value.AsBool();
    _switchTo = [set](const Json& value) { set(value.AsBool()); };
}

void AnimatedProperty::BindObject(Object* object, std::string_view property, AnimatedOffsets& offsets) {
    // The closures below keep a plain pointer to the object. Begin and Apply test this handle
    // first, so they are not called once the object is gone.
    _target = object;
    if (property == "active") {
        BindFlag([=](bool active) { object->SetActive(active); });
    } else if (property == "position") {
        BindBlended<Vec3>([=] { return PlaceOf(object); }, [=](Vec3 place) { SetPlace(object, place); });
    } else if (property == "offset") {
        BindBlended<Vec3>([=, &offsets] { return offsets.Get(object); },
                          [=, &offsets](Vec3 by) { offsets.Set(object, by); });
    } else if (property == "scale") {
        BindBlended<Vec2>([=] { return object->LocalScale(); }, [=](Vec2 scale) { object->SetLocalScale(scale); });
    } else if (property == "rotation") {
        // Read as -180..180, so that a blend from a slight clockwise tilt does not spin the long way round.
        BindBlended<float>([=] { return std::remainder(object->LocalRotation(), 360.f); },
                           [=](float degrees) { object->SetLocalRotation(degrees); });
    } else {
        _track->Fail("objects have no such property");
    }
}

template <class T>
bool AnimatedProperty::TryBindBlendedField(Component* component, const Field& field) {
    T* value = field.As<T>();
    if (!value) return false;
    BindBlended<T>([=] { return *value; },
                   [=](T next) {
                       // The component is told only when the value really differs, so holding a
                       // steady value does not notify it each time.
                       if (std::exchange(*value, next) != next) component->OnFieldsChanged();
                   });
    return true;
}

void AnimatedProperty::BindField(Component* component, std::string_view typeName, std::string_view fieldName) {
    _target = component;
    // Handled ahead of the field lookup, so "enabled" always means the component's own switch.
    if (fieldName == "enabled") return BindFlag([=](bool enabled) { component->SetEnabled(enabled); });

    const Field field = component->FindField(fieldName);
    if (!field) _track->Fail("the component has no such field");
    // Each attempt fails unless the field has exactly that type, and the first match binds it.
    // Other types fall through to switching.
    if (TryBindBlendedField<float>(component, field) || TryBindBlendedField<Vec2>(component, field) ||
        TryBindBlendedField<Vec3>(component, field) || TryBindBlendedField<Color>(component, field)) {
        return;
    }

    // A spare component takes each value once, so that a missing sprite shows now and not when its key comes.
    const std::unique_ptr<Component> spare(Service<Registry>().Find(typeName)());
    if (const Field spareField = spare->FindField(fieldName)) {
        for (const Track::Key& key : _track->Keys()) ReadInto(spareField, key.value);
    }
    _switchTo = [=](const Json& value) {
        ReadInto(field, value);
        component->OnFieldsChanged();
    };
}

void AnimatedProperty::Begin() {
    // No key has the index -1, so the next Apply writes its key even if the same one was shown
    // last.
    _keyShown = -1;
    if (_target && _get) _blendFrom = _get();
}

void AnimatedProperty::Apply(float time, float weight) {
    if (!_target) return;
    if (_switchTo) {
        const int key = _track->IndexAt(time);
        // Writes only when the key changes; between keys, a value set by other code is left
        // standing.
        if (std::exchange(_keyShown, key) != key) _switchTo(_track->Keys()[key].value);
        return;
    }
    // Starts from the present value, so that channels the track does not drive are written back
    // unchanged.
    Channels value = _get();
    const Channels sample = _track->Sample(time);
    for (int i = 0; i < _channelCount; ++i) {
        // Samples count from 0 and the value from the first channel. For "position.y", value[1]
        // mixes _blendFrom[1] with sample[0]: from 10 towards 20 at weight 0.25 gives 12.5.
        value[_firstChannel + i] = std::lerp(_blendFrom[_firstChannel + i], sample[i], weight);
    }
    _set(value);
}

}  // namespace engine
