/*
 * Converts described fields from scene JSON and from one copy to another, choosing a Codec by the
 * field's type at compile time. Codecs of containers and pointers hand their elements on to the
 * element's codec, so types nest freely. Read resolves references through the FieldReader, while
 * Copy looks them up in a table from originals to copies. Nested copies go through CopyField, not
 * Codec<T>::Copy, because the codec for plain values has only a Read.
 */
#pragma once

// The types a described field can have, and how each is written in a scene:
//   bool, int, float, double, std::string, Json      as they are
//   enum class                                       "Name" or its number
//   Vec2, Vec3, Rect                                 [x, y], [x, y, z] (z may be left out), [left, bottom, right, top]
//   Color                                            "#rrggbb", "#rrggbbaa" or [r, g, b, a]
//   Handle<Object>, Handle<a component>              a reference, or null
//   Asset<T>                                         its path, or null
//   Event<...>                                       a list of bound calls
//   a record with Describe, or a shared_ptr to one   an object
//   vector, array, optional, and maps keyed by text or enum, of all of these
// For another type, specialise Codec with a static Read.

#include <array>
#include <optional>

#include "engine/base/enums.h"
#include "engine/base/math.h"
#include "engine/base/resources.h"
#include "engine/base/strings.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"

namespace engine {

// These throw ContentError.
void ReadValue(const Json& json, bool& value);
void ReadValue(const Json& json, int& value);
void ReadValue(const Json& json, float& value);
void ReadValue(const Json& json, double& value);
void ReadValue(const Json& json, std::string& value);
void ReadValue(const Json& json, Json& value);
void ReadValue(const Json& json, Vec2& value);
void ReadValue(const Json& json, Vec3& value);
void ReadValue(const Json& json, Rect& value);
void ReadValue(const Json& json, Color& value);
int ReadEnum(const Json& json, const EnumTable& table);

// ReadEnum works on ints and a table, so one compiled function serves every enum and only this
// cast is made per type.
template <class E>
    requires std::is_enum_v<E>
void ReadValue(const Json& json, E& value) {
    value = static_cast<E>(ReadEnum(json, EnumTableOf<E>()));
}

// The value binds to a non-const reference, so no conversion helps a type to qualify: a short does
// not pass for an int and needs its own overload.
template <class T>
concept PlainValue = requires(const Json& json, T& value) { ReadValue(json, value); };
// Components have a Describe too, but are left out here, since fields refer to them by handle and
// do not contain them.
template <class T>
concept Record = !std::is_base_of_v<Component, T> && requires(T& record, Fields& fields) { record.Describe(fields); };
template <class T>
concept LoadedByPath = requires(const std::string& path) { T::Load(path); };

template <class T>
void CopyField(T& to, const T& from, const Copies& copies) {
    kFieldType<T>.copy(&to, &from, copies);
}

template <PlainValue T>
struct Codec<T> {
    static void Read(T& value, const Json& json, FieldReader&) { ReadValue(json, value); }
};

template <Record T>
struct Codec<T> {
    // The cast is there for the source of a copy, which is const, while Describe may be a
    // non-const method.
    static Fields Described(const T& record) {
        Fields fields;
        const_cast<T&>(record).Describe(fields);
        return fields;
    }
    static void Read(T& value, const Json& json, FieldReader& reader) { Described(value).Read(json, reader); }
    static void Copy(T& to, const T& from, const Copies& copies) { Described(to).CopyFrom(Described(from), copies); }
};

template <class T>
struct Codec<Handle<T>> {
    static constexpr bool kIsReference = true;
    static void Read(Handle<T>& value, const Json& json, FieldReader& reader) {
        if (json.IsNull()) {
            value = nullptr;
        } else if constexpr (std::is_same_v<T, Object>) {
            value = reader.ResolveObject(json);
        } else {
            value = dynamic_cast<T*>(reader.ResolveComponent(json, &CastTo<T>, typeid(T)));
        }
    }
    // A handle into the copied set moves to the copy; others keep their target. When A is copied
    // with its child B, a handle to B becomes one to B's copy, while a handle to an outside C
    // still points to C. An empty handle, or one whose target is gone, is not looked up and is
    // taken over as it is.
    static void Copy(Handle<T>& to, const Handle<T>& from, const Copies& copies) {
        const auto copy = from ? copies.find(from.GetLife().Identity()) : copies.end();
        to = copy == copies.end() ? from : Handle<T>(dynamic_cast<T*>(copy->second));
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const Json& json, [[maybe_unused]] FieldReader& reader) {
        if (json.IsNull()) {
            value = nullptr;
        } else if constexpr (LoadedByPath<T>) {
            value = Resources::Load<T>(json.AsString());
            // A path that loads nothing is a content error here, so only a written null leaves the
            // pointer empty.
            if (!value) json.Fail("there is no " + ClassName(typeid(T)) + " \"" + json.AsString() + "\"");
        } else {
            value = std::make_shared<T>();
            Codec<T>::Read(*value, json, reader);
        }
    }
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, [[maybe_unused]] const Copies& copies) {
        // Things loaded by path stay shared between original and copy. A record gets a fresh
        // instance, so that changing the copy leaves the original alone; two pointers to one
        // record end up with a record each.
        to = from;
        if constexpr (!LoadedByPath<T>) {
            if (from) CopyField(*(to = std::make_shared<T>()), *from, copies);
        }
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Json& json, FieldReader& reader) {
        value.reset();
        // The value is created anew before reading, so nothing of an earlier one remains; null
        // just leaves it empty.
        if (!json.IsNull()) Codec<T>::Read(value.emplace(), json, reader);
    }
    static void Copy(std::optional<T>& to, const std::optional<T>& from, const Copies& copies) {
        to.reset();
        if (from) CopyField(to.emplace(), *from, copies);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const Json& json, FieldReader& reader) {
        list.clear();
        for (const Json& item : json.Items()) {
            // Reads into a local, since the elements of a vector<bool> cannot bind to a bool&. If
            // an item throws, the list holds the items before it.
            T value{};
            Codec<T>::Read(value, item, reader);
            list.push_back(std::move(value));
        }
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, const Copies& copies) {
        to.clear();
        for (const T& original : from) {
            T value{};
            CopyField(value, original, copies);
            to.push_back(std::move(value));
        }
    }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
    static void Read(std::array<T, N>& list, const Json& json, FieldReader& reader) {
        // Unlike a vector, an array is not cleared first. With N = 3, two entries set list[0] and
        // list[1] and leave list[2] at its earlier value, while four entries fail.
        if (json.Items().size() > N) json.Fail("at most " + std::to_string(N) + " entries fit here");
        for (size_t i = 0; i < json.Items().size(); ++i) Codec<T>::Read(list[i], json.Items()[i], reader);
    }
    static void Copy(std::array<T, N>& to, const std::array<T, N>& from, const Copies& copies) {
        for (size_t i = 0; i < N; ++i) CopyField(to[i], from[i], copies);
    }
};

template <class Map>
    requires requires { typename Map::mapped_type; }
// Matches any type with a mapped_type, so ordered and hashed maps share this codec.
struct Codec<Map> {
    static void Read(Map& map, const Json& json, FieldReader& reader) {
        map.clear();
        for (const auto& [name, value] : json.Members()) {
            // Wraps the key's text as JSON so that ReadValue can parse it as text or as an enum.
            // It is given the line of its value, so an error in the key can be placed in the file.
            Json keyText(name);
            keyText.SetLine(value.Line());
            typename Map::key_type key{};
            ReadValue(keyText, key);
            // Names that parse to the same key are read into one entry, the later over the
            // earlier.
            Codec<typename Map::mapped_type>::Read(map[key], value, reader);
        }
    }
    static void Copy(Map& to, const Map& from, const Copies& copies) {
        to.clear();
        // Keys are taken over unchanged; only the values have their references redirected.
        for (const auto& [key, value] : from) CopyField(to[key], value, copies);
    }
};

template <>
struct Codec<EventBase> {
    static void Read(EventBase& event, const Json& json, FieldReader& reader);
    static void Copy(EventBase& to, const EventBase& from, const Copies& copies);
};

// Bound calls live in EventBase whatever the arguments are, so events of all signatures use the
// one codec compiled in event.cpp.
template <class... Args>
struct Codec<Event<Args...>> : Codec<EventBase> {};

/// With no argument given, a method gets its parameter's default value.
template <class T>
T ArgumentAs(const Argument& argument) {
    if constexpr (PlainValue<T>) {
        // The default is that of the type, such as 0, false or an empty text, not a default
        // argument in the method's declaration.
        T value{};
        if (!argument.value.IsNull()) ReadValue(argument.value, value);
        return value;
    } else if constexpr (std::is_convertible_v<Handle<Object>, T>) {
        return argument.object;
    } else {
        using Target = std::remove_reference_t<decltype(*std::declval<T>())>;
        // Here T is a handle or pointer to a component, and dereferencing it gives the type to
        // look for. The lookup happens at each call on the bound object; with no object the method
        // receives an empty handle.
        return argument.object ? argument.object->GetComponent<Target>() : Handle<Target>();
    }
}

}  // namespace engine
