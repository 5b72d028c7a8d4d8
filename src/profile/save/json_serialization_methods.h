#pragma once

#include "engine/engine.h"

#include "profile/save/json_serialized.h"

/// Writes the text of a save. Existing saves fix its layout: a line per member, flags as 1 and 0, nothing escaped,
/// and a comma after the last entry of a dictionary.
class JSONSerializationMethods {
public:
    void AppendString(std::string_view text);
    void AppendInt(int value) { _builder += std::to_string(value); }
    void AppendBool(bool value) { _builder += value ? '1' : '0'; }
    void AppendFloat(float value) { _builder += engine::FormatFloat(value); }
    void AppendObject(const IJSONSerialized& object);

    /// The value is one of the above, or a list, set or ordered map of them.
    template <class T>
    void AppendVariable(std::string_view name, const T& value) {
        AppendString(name);
        AppendVariableValue(value);
    }
    template <class T>
    void AppendVariableValue(const T& value) {
        _builder += ": ";
        Append(value);
    }

    void AppendBeginObject() { _builder += "{\n"; }
    void AppendEndObject() { _builder += "\n}\n"; }
    void AppendContinue() { _builder += ",\n"; }
    template <class Array>
    void AppendContinueInArray(int index, const Array& array) {
        if (index != engine::Count(array) - 1) AppendContinue();
    }

    /// The text without what would need escaping: quotes, backslashes and control characters.
    static std::string RemoveEscapeChars(std::string text);
    const std::string& GetCurrentString() const { return _builder; }

private:
    template <class Array>
    void AppendArray(const Array& array) {
        _builder += "[\n";
        int index = 0;
        for (const auto& element : array) {
            Append(element);
            AppendContinueInArray(index++, array);
        }
        _builder += ']';
    }

    template <class Dictionary>
    void AppendDictionary(const Dictionary& dictionary) {
        _builder += '\n';
        AppendBeginObject();
        for (const auto& [key, value] : dictionary) {
            AppendVariable(key, value);
            AppendContinue();
        }
        if (!dictionary.empty()) _builder.pop_back();
        AppendEndObject();
    }

    void Append(int value) { AppendInt(value); }
    void Append(bool value) { AppendBool(value); }
    void Append(float value) { AppendFloat(value); }
    void Append(const char* text) { AppendString(text); }
    void Append(const std::string& text) { AppendString(text); }
    void Append(const IJSONSerialized& object) { AppendObject(object); }
    template <class T>
    void Append(const std::shared_ptr<T>& object) {
        AppendObject(*object);
    }
    template <class T>
    void Append(const std::vector<T>& list) {
        AppendArray(list);
    }
    template <class T>
    void Append(const std::set<T>& set) {
        AppendArray(set);
    }
    template <class T>
    void Append(const engine::OrderedMap<std::string, T>& map) {
        AppendDictionary(map);
    }

    std::string _builder;
};
