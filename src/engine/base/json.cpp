#include "engine/base/json.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/core.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/base/strings.h"

namespace engine {
namespace {

/// Values are copied and destroyed recursively, so their depth has to be bounded.
constexpr size_t kMaxDepth = 200;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Turns the reader's events into a tree.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    // The stream must be the one the reader consumes, because its position at each event tells the
    // line.
    TreeBuilder(std::string_view text, const rapidjson::MemoryStream& stream) : _text(text), _stream(stream) {}

    bool Null() { return Add(Here(Json())); }
    bool Bool(bool value) { return Add(Here(value)); }
    bool Int(int value) { return Double(value); }
    bool Uint(unsigned value) { return Double(value); }
    // Numbers are all kept as doubles, so whole ones beyond 2^53 can lose their last digits:
    // 9007199254740993 becomes 9007199254740992.
    bool Int64(int64_t value) { return Double(static_cast<double>(value)); }
    bool Uint64(uint64_t value) { return Double(static_cast<double>(value)); }
    bool Double(double value) { return Add(Here(value)); }
    bool String(const char* text, unsigned length, bool) { return Add(Here(std::string(text, length))); }
    bool Key(const char* text, unsigned length, bool) {
        // The null holds the place until the value arrives; Add then fills the last member. A
        // repeated key gets a second member.
        _open.back().Members().push_back({std::string(text, length), Json()});
        return true;
    }
    bool StartObject() { return Open(Json::Object()); }
    bool StartArray() { return Open(Json::Array()); }
    bool EndObject(unsigned) { return Close(); }
    bool EndArray(unsigned) { return Close(); }

    Json TakeRoot() { return std::move(_root); }
    // 200 open containers pass and the next one is refused. It stays on the stack, so Parse can
    // still tell this failure from a syntax error.
    bool IsTooDeep() const { return _open.size() > kMaxDepth; }

    // Counts on from the last call, so the whole text is scanned once. An offset before the one
    // reached gives the line already reached, not its own.
    int LineAt(size_t offset) {
        for (; _counted < std::min(offset, _text.size()); ++_counted) _line += _text[_counted] == '\n';
        return _line;
    }

private:
    Json Here(Json value) {
        value.SetLine(LineAt(_stream.Tell()));
        return value;
    }
    bool Open(Json container) {
        // The line is set at the opening bracket and Close leaves it alone, so errors about a
        // container point to its start.
        _open.push_back(Here(std::move(container)));
        return !IsTooDeep();
    }
    bool Close() {
        // For {"a": [1]} the list closes first and fills "a"; then the object closes, finds the
        // stack empty and becomes the root.
        Json container = std::move(_open.back());
        _open.pop_back();
        return Add(std::move(container));
    }
    bool Add(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
        } else if (_open.back().IsArray()) {
            _open.back().Add(std::move(value));
        } else {
            _open.back().Members().back().value = std::move(value);
        }
        return true;
    }

    std::string_view _text;
    const rapidjson::MemoryStream& _stream;
    std::vector<Json> _open;
    Json _root;
    size_t _counted = 0;
    int _line = 1;
};

const char* Describe(Json::Type type) {
    // The order must match Json::Type, whose value is the index.
    constexpr const char* kNames[] = {"null", "true or false", "a number", "a text", "a list", "an object"};
    return kNames[static_cast<int>(type)];
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted +=
            static_cast<unsigned char>(c) < ' ' ? fmt::format("\\u{:04x}", static_cast<int>(c)) : std::string(1, c);
    }
    return quoted + '"';
}

}  // namespace

std::string ContentError::In(std::string_view file) const {
    return _line > 0 ? fmt::format("{}:{}: {}", file, _line, what()) : fmt::format("{}: {}", file, what());
}

Json::Json() = default;
// A truth value is stored as 0 or 1 in `_number`, where AsBool and Dump look for it.
Json::Json(bool value) : _type(Type::Bool), _number(value) {}
Json::Json(int value) : _type(Type::Number), _number(value) {}
Json::Json(double value) : _type(Type::Number), _number(value) {}
Json::Json(std::string value) : _type(Type::String), _string(std::move(value)) {}
// Without this overload a literal would turn into a bool, since C++ prefers that built-in
// conversion to making a std::string.
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Array() {
    Json array;
    array._type = Type::Array;
    return array;
}

Json Json::Object() {
    Json object;
    object._type = Type::Object;
    return object;
}

Json Json::Parse(std::string_view text) {
    // The reader does not skip the mark itself and would report it as a bad value.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // Iterative parsing keeps the nesting off the call stack, so very deep text reaches the
    // builder's depth check.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseTrailingCommasFlag | rapidjson::kParseCommentsFlag;
    rapidjson::MemoryStream stream(text.data(), text.size());
    TreeBuilder builder(text, stream);
    const rapidjson::ParseResult result = rapidjson::Reader().Parse<kFlags>(stream, builder);
    // A handler that returns false also ends up here, as a termination error; the depth is asked
    // first to give a clearer message.
    if (result.IsError()) {
        throw ContentError(builder.IsTooDeep() ? "nested too deeply" : rapidjson::GetParseError_En(result.Code()),
                           builder.LineAt(result.Offset()));
    }
    return builder.TakeRoot();
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const ContentError&) {
        return std::nullopt;
    }
}

std::string Json::Dump() const {
    std::vector<std::string> pieces;
    switch (_type) {
        case Type::Null: return "null";
        case Type::Bool: return _number != 0 ? "true" : "false";
        // JSON has no spelling for infinity or NaN, so these are written as null and read back as
        // null, not as numbers.
        case Type::Number: return std::isfinite(_number) ? fmt::format("{}", _number) : "null";
        case Type::String: return Quote(_string);
        case Type::Array:
            for (const Json& item : _items) pieces.push_back(item.Dump());
            return '[' + Join(pieces, ",") + ']';
        case Type::Object:
            for (const auto& [key, value] : _members) pieces.push_back(Quote(key) + ':' + value.Dump());
            return '{' + Join(pieces, ",") + '}';
    }
    return {};
}

void Json::Expect(Type type) const {
    if (_type != type) Fail(fmt::format("expected {}, found {}", Describe(type), Describe(_type)));
}

void Json::Fail(const std::string& message) const { throw ContentError(message, _line); }

bool Json::AsBool() const {
    Expect(Type::Bool);
    return _number != 0;
}

int Json::AsInt() const {
    const double number = AsDouble();
    // 2.0 passes and 2.5 does not. The range is checked before the cast, which is undefined for a
    // double that does not fit; NaN fails the first test because it equals nothing, itself
    // included.
    if (number != std::floor(number) || number < INT_MIN || number > INT_MAX) Fail("expected a whole number");
    return static_cast<int>(number);
}

float Json::AsFloat() const { return static_cast<float>(AsDouble()); }

double Json::AsDouble() const {
    Expect(Type::Number);
    return _number;
}

const std::string& Json::AsString() const {
    Expect(Type::String);
    return _string;
}

const std::vector<Json>& Json::Items() const {
    Expect(Type::Array);
    return _items;
}

// Adding to the list can move its items, so references to them do not outlast a change.
std::vector<Json>& Json::Items() {
    Expect(Type::Array);
    return _items;
}

const std::vector<Json::Member>& Json::Members() const {
    Expect(Type::Object);
    return _members;
}

std::vector<Json::Member>& Json::Members() {
    Expect(Type::Object);
    return _members;
}

const Json* Json::Find(std::string_view key) const {
    // Walks backwards to meet the last of a repeated key first. It reads `_members` directly,
    // which is empty for other types, so nothing is thrown.
    for (auto member = _members.rbegin(); member != _members.rend(); ++member) {
        if (member->key == key) return &member->value;
    }
    return nullptr;
}

const Json& Json::At(std::string_view key) const {
    // Checked first, so that a value of the wrong type is reported as such and not as a missing
    // key.
    Expect(Type::Object);
    const Json* member = Find(key);
    if (!member) Fail(fmt::format("\"{}\" is missing", key));
    return *member;
}

void Json::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members()) {
        // The member's value raises the error, because it knows the line and the key does not.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) value.Fail(fmt::format("unknown key \"{}\"", key));
    }
}

void Json::Set(std::string key, Json value) {
    // A replaced value keeps its place in the order, and of a repeated key only the last is
    // changed. On anything but an object Find gives null and Members then throws, so a null value
    // does not turn into an object.
    if (const Json* existing = Find(key)) {
        *const_cast<Json*>(existing) = std::move(value);
    } else {
        Members().push_back({std::move(key), std::move(value)});
    }
}

// Items throws unless this is a list, a null value included; start from Json::Array().
void Json::Add(Json item) { Items().push_back(std::move(item)); }

}  // namespace engine
