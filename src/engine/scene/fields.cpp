/*
 * Holds the list of fields and methods that a component describes, and turns JSON into the values
 * behind them. Read looks up each JSON member by name and hands it to the reader of that field's
 * type, while CopyFrom pairs two lists by position. The ReadValue overloads and ReadEnum convert
 * single values and fail on the JSON at fault, so that the error can name its place.
 */
#include "engine/scene/fields.h"

#include <charconv>

#include <fmt/core.h>

#include "engine/scene/field_codecs.h"

namespace engine {
namespace {

/// A list of `least` to N numbers; those left out keep the value they have in `numbers`.
template <size_t N>
std::array<float, N> ReadNumbers(const Json& json, size_t least, std::array<float, N> numbers = {}) {
    const std::vector<Json>& items = json.Items();
    if (items.size() < least || items.size() > N) json.Fail(fmt::format("expected a list of {} numbers", N));
    for (size_t i = 0; i < items.size(); ++i) numbers[i] = items[i].AsFloat();
    return numbers;
}

Color ReadHexColor(const Json& json) {
    std::string text = json.AsString();
    // std::size counts the closing zero of the literal, so it is 7 here, just the length of
    // "#rrggbb" with its hash. Such a text gets full alpha appended.
    if (text.size() == std::size("rrggbb")) text += "ff";
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // The length is tested first, so text[0] and text[1] exist when they are read. A character
    // that is no hex digit stops from_chars before `end`.
    if (text.size() != std::size("rrggbbaa") || text[0] != '#' || std::from_chars(&text[1], end, bits, 16).ptr != end) {
        json.Fail("expected a colour such as \"#f58a33\"");
    }
    // "#f58a33" has become 0xf58a33ff by now, which gives the bytes 245, 138, 51 and 255.
    return Color::FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

/// A subclass that lists a name again takes it over.
template <class Entry>
Entry FindLast(const std::vector<Entry>& entries, std::string_view name) {
    // Runs backwards because a base lists its fields first, so the entry of the most derived class
    // is met first.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->name == name) return *entry;
    }
    // An empty entry converts to false, which is how callers notice an unknown name.
    return {};
}

}  // namespace

void Fields::Add(const Field& field) { _fields.push_back(field); }
void Fields::Add(const DescribedMethod& method) { _methods.push_back(method); }
Field Fields::Find(std::string_view name) const { return FindLast(_fields, name); }
DescribedMethod Fields::FindMethod(std::string_view name) const { return FindLast(_methods, name); }

void Fields::Read(const Json& json, FieldReader& reader) const {
    for (const auto& [name, value] : json.Members()) {
        const Field field = Find(name);
        if (!field) value.Fail(fmt::format("unknown field \"{}\"", name));
        field.type->read(field.value, value, reader);
    }
}

void Fields::CopyFrom(const Fields& originals, const Copies& copies) const {
    // Values are paired by index and copied through untyped pointers, so lists of different length
    // must not get any further.
    if (originals._fields.size() != _fields.size()) throw std::logic_error("Describe must always list the same fields");
    for (size_t i = 0; i < _fields.size(); ++i)
        _fields[i].type->copy(_fields[i].value, originals._fields[i].value, copies);
}

void ReadValue(const Json& json, bool& value) { value = json.AsBool(); }
void ReadValue(const Json& json, int& value) { value = json.AsInt(); }
void ReadValue(const Json& json, float& value) { value = json.AsFloat(); }
void ReadValue(const Json& json, double& value) { value = json.AsDouble(); }
void ReadValue(const Json& json, std::string& value) { value = json.AsString(); }
void ReadValue(const Json& json, Json& value) { value = json; }

void ReadValue(const Json& json, Vec2& value) {
    const auto [x, y] = ReadNumbers<2>(json, 2);
    value = {x, y};
}

void ReadValue(const Json& json, Vec3& value) {
    // Two numbers are enough: [4, 5] gives {4, 5, 0}.
    const auto [x, y, z] = ReadNumbers<3>(json, 2);
    value = {x, y, z};
}

void ReadValue(const Json& json, Rect& value) {
    const auto [left, bottom, right, top] = ReadNumbers<4>(json, 4);
    value = {{left, bottom}, {right, top}};
}

void ReadValue(const Json& json, Color& value) {
    if (json.IsString()) return void(value = ReadHexColor(json));
    // Alpha may be left out: [1, 0.5, 0] keeps the 1 it starts with.
    const auto [r, g, b, a] = ReadNumbers<4>(json, 3, {1, 1, 1, 1});
    value = {r, g, b, a};
}

int ReadEnum(const Json& json, const EnumTable& table) {
    // A number is taken as it stands, without a look into the table.
    if (json.IsNumber()) return json.AsInt();
    if (const std::optional<int> value = table.Parse(json.AsString(), false)) return *value;
    std::vector<std::string> names;
    for (const auto& entry : table.Entries()) names.push_back(entry.name);
    json.Fail(fmt::format("\"{}\" is none of {:.300}", json.AsString(), Join(names, ", ")));
}

}  // namespace engine
