#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/callback.h"

namespace engine {

class Component;
class Object;

/// Gives the component as some class, or null when it is not one.
using Caster = void* (*)(Component*);

template <class T>
void* CastTo(Component* component) {
    return dynamic_cast<T*>(component);
}

/// Resolves the references in a field's value. Both operations throw ContentError for one that leads nowhere.
class FieldReader {
public:
    virtual Object* ResolveObject(const Json& reference) = 0;
    virtual Component* ResolveComponent(const Json& reference, Caster cast, const std::type_info& type) = 0;

protected:
    ~FieldReader() = default;
};

/// While a tree of objects is copied: each original, by the identity of its life, with its copy.
using Copies = std::unordered_map<const void*, Tracked*>;

/// How values of a type are read and copied; see field_codecs.h for the types that are known.
template <class T>
struct Codec;

struct FieldType {
    void (*read)(void* value, const Json& json, FieldReader& reader);
    void (*copy)(void* to, const void* from, const Copies& copies);
    bool (*isEmptyReference)(const void* value);
};

template <class T>
inline constexpr FieldType kFieldType{
    [](void* value, const Json& json, FieldReader& reader) { Codec<T>::Read(*static_cast<T*>(value), json, reader); },
    [](void* to, const void* from, [[maybe_unused]] const Copies& copies) {
        if constexpr (requires { &Codec<T>::Copy; }) {
            Codec<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from), copies);
        } else {
            *static_cast<T*>(to) = *static_cast<const T*>(from);
        }
    },
    []([[maybe_unused]] const void* value) {
        if constexpr (requires { Codec<T>::kIsReference; }) return !*static_cast<const T*>(value);
        return false;
    },
};

/// One described field of one live component.
struct Field {
    std::string_view name;
    void* value = nullptr;
    const FieldType* type = nullptr;
    bool isOptional = false;

    explicit operator bool() const { return value != nullptr; }
    /// The field's value, or null when it is not exactly a T.
    template <class T>
    T* As() const {
        return type == &kFieldType<T> ? static_cast<T*>(value) : nullptr;
    }
};

/// What a scene binding or an animation event hands to a method.
struct Argument {
    Json value;
    Handle<Object> object;
};

template <class T>
T ArgumentAs(const Argument& argument);

/// One described method of one live component.
struct DescribedMethod {
    std::string_view name;
    void* self = nullptr;
    MethodKey key{};
    void (*thunk)(void* self, const MethodKey& key, const Argument& argument) = nullptr;

    explicit operator bool() const { return thunk != nullptr; }
    void operator()(const Argument& argument) const { thunk(self, key, argument); }
};

struct Optional {};
/// Marks a single reference that content may leave empty. Values, assets and lists may always be left out.
inline constexpr Optional optional;

/// Collects what a component, or a plain record inside one, offers to content. Names are literals; a class lists the
/// same fields every time, after those of its base.
class Fields {
public:
    template <class T>
    void operator()(std::string_view name, T& value) {
        Add({name, &value, &kFieldType<T>, false});
    }
    template <class T>
    void operator()(std::string_view name, T& value, Optional) {
        Add({name, &value, &kFieldType<T>, true});
    }

    /// A method with no parameter or one: a number, bool, text, enum, or a pointer to an object or component.
    template <class Self, class Result, class Class, class... Parameter>
    void Method(std::string_view name, Self* self, Result (Class::*method)(Parameter...)) {
        static_assert(sizeof...(Parameter) <= 1);
        Add({name, static_cast<Class*>(self), KeyOf(method),
             [](void* target, const MethodKey& key, [[maybe_unused]] const Argument& argument) {
                 Result (Class::*call)(Parameter...);
                 std::memcpy(&call, key.data(), sizeof call);
                 (static_cast<Class*>(target)->*call)(ArgumentAs<std::remove_cvref_t<Parameter>>(argument)...);
             }});
    }

    const std::vector<Field>& All() const { return _fields; }
    Field Find(std::string_view name) const;
    DescribedMethod FindMethod(std::string_view name) const;

    /// Sets the fields that the JSON object names. Throws ContentError.
    void Read(const Json& json, FieldReader& reader) const;
    void CopyFrom(const Fields& originals, const Copies& copies) const;

private:
    void Add(const Field& field);
    void Add(const DescribedMethod& method);

    std::vector<Field> _fields;
    std::vector<DescribedMethod> _methods;
};

}  // namespace engine
