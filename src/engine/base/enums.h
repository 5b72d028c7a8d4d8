#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Enumerators are known by name from -8 to 247. Specialise for an enum with other values, or with second names:
///   template <> struct engine::EnumTraits<Skin> { static constexpr int kMin = 0, kMax = 1700;
///       static constexpr std::pair<const char*, Skin> kAliases[] = {{"OldName", Skin::Name}}; };
template <class E>
struct EnumTraits {
    static constexpr int kMin = -8, kMax = 247;
};

/// The names and values of one enum, in rising order of value.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int value;
    };

    EnumTable(std::string_view signature, int firstValue);
    void AddAlias(const char* name, int value) { _aliases.push_back({name, value}); }

    const std::vector<Entry>& Entries() const { return _entries; }
    std::string Name(int value) const;
    std::optional<int> Parse(std::string_view text, bool ignoreCase) const;

private:
    std::vector<Entry> _entries, _aliases;
};

namespace detail {

/// The compiler spells out each value in this function's signature: by its name where it has one.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

template <class E, int... Offsets>
EnumTable MakeEnumTable(std::integer_sequence<int, Offsets...>) {
    EnumTable table(SpellValues<static_cast<E>(EnumTraits<E>::kMin + Offsets)...>(), EnumTraits<E>::kMin);
    if constexpr (requires { EnumTraits<E>::kAliases; }) {
        for (const auto& [name, value] : EnumTraits<E>::kAliases) table.AddAlias(name, static_cast<int>(value));
    }
    return table;
}

}  // namespace detail

template <class E>
const EnumTable& EnumTableOf() {
    static const EnumTable table =
        detail::MakeEnumTable<E>(std::make_integer_sequence<int, EnumTraits<E>::kMax - EnumTraits<E>::kMin + 1>());
    return table;
}

/// The declared name of an `enum class` value, or its number when it has none.
template <class E>
std::string EnumName(E value) {
    return EnumTableOf<E>().Name(static_cast<int>(value));
}

/// Reads a name or a number.
template <class E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    const std::optional<int> value = EnumTableOf<E>().Parse(text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : EnumTableOf<E>().Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

}  // namespace engine
