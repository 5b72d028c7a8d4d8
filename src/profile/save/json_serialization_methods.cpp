/*
 * Writes quoted strings and braced objects, and strips text of what the format cannot hold.
 */
#include "profile/save/json_serialization_methods.h"

void JSONSerializationMethods::AppendString(std::string_view text) {
    _builder += '"';
    _builder += text;
    _builder += '"';
}

void JSONSerializationMethods::AppendObject(const IJSONSerialized& object) {
    AppendBeginObject();
    _builder += object.TranslateToJSON();
    AppendEndObject();
}

std::string JSONSerializationMethods::RemoveEscapeChars(std::string text) {
    // The unsigned type matters: as negative chars, the bytes of accented UTF-8 letters would
    // count as below a space and vanish.
    std::erase_if(text, [](unsigned char c) { return c == '"' || c == '\\' || c < ' '; });
    return text;
}
