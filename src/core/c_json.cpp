/*
 * Reads saved JSON leniently: the public readers find a member by name, Convert turns its value
 * into the wanted type, and ConvertOrLog logs a value that will not convert. GetValue then falls
 * back to the default, while the list reader gives up the whole list.
 */
#include "core/c.h"
#include "debug/debug_manager.h"

namespace {

using engine::Json;

// Each gives nothing for a value of the wrong kind.
template <class T>
std::optional<T> Convert(const Json& value);

template <>
std::optional<int> Convert(const Json& value) {
    if (value.IsNumber()) return engine::RoundToInt(value.AsDouble());
    // A number is rounded, so 2.6 gives 3, and true counts as 1. Null matches no case, so it is
    // logged as the wrong kind.
    if (value.IsBool()) return value.AsBool() ? 1 : 0;
    return value.IsString() ? engine::ParseInt(value.AsString()) : std::nullopt;
}

template <>
std::optional<bool> Convert(const Json& value) {
    if (value.IsNumber()) return value.AsDouble() != 0;
    if (value.IsBool()) return value.AsBool();
    return value.IsString() ? engine::ParseBool(engine::Trim(value.AsString())) : std::nullopt;
}

template <>
std::optional<std::string> Convert(const Json& value) {
    if (value.IsNumber()) return fmt::format("{}", value.AsDouble());
    if (value.IsBool()) return value.AsBool() ? "True" : "False";
    // Null counts as an empty string here, so GetValue returns "" and not the caller's default.
    if (value.IsNull()) return std::string();
    return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

template <>
std::optional<Json> Convert(const Json& value) {
    // Null passes as well, so a null member is returned without a log entry.
    return value.IsObject() || value.IsNull() ? std::optional(value) : std::nullopt;
}

template <class T>
std::optional<T> ConvertOrLog(const Json& value, const std::string& memberName) {
    std::optional<T> converted = Convert<T>(value);
    if (!converted) DebugManager::LogError(fmt::format("The member \"{}\" holds the wrong kind of value.", memberName));
    return converted;
}

}  // namespace

Json C::DeserializeJson(const std::string& json) {
    std::optional<Json> parsed = Json::TryParse(json);
    return parsed && parsed->IsObject() ? std::move(*parsed) : Json();
}

template <class T>
T C::GetValue(const Json& json, const std::string& value, T defaultValue) {
    const Json* member = json.Find(value);
    return member ? ConvertOrLog<T>(*member, value).value_or(std::move(defaultValue)) : defaultValue;
}

template <class T>
std::vector<T> C::GetListWhithValuesOf(const Json& json, const std::string& value) {
    const Json* member = json.Find(value);
    // A missing member or one that is no array gives an empty list without a log entry.
    if (!member || !member->IsArray()) return {};
    std::vector<T> list;
    for (const Json& item : member->Items()) {
        std::optional<T> converted = ConvertOrLog<T>(item, value);
        // For int, [1, null, 3] gives an empty list, not 1 and 3.
        if (!converted) return {};
        list.push_back(std::move(*converted));
    }
    return list;
}

// The template bodies are in this source file, so other files can link only the types instantiated
// here. A new type needs a Convert specialization and a line below.
template bool C::GetValue(const Json&, const std::string&, bool);
template int C::GetValue(const Json&, const std::string&, int);
template std::string C::GetValue(const Json&, const std::string&, std::string);
template Json C::GetValue(const Json&, const std::string&, Json);
template std::vector<int> C::GetListWhithValuesOf(const Json&, const std::string&);
template std::vector<std::string> C::GetListWhithValuesOf(const Json&, const std::string&);
