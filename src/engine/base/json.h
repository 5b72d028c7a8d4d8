#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Something is wrong in a content file. Whoever catches it knows the file and reports it with the line.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message, int line = 0) : std::runtime_error(message), _line(line) {}
    /// "file:line: message".
    std::string In(std::string_view file) const;

private:
    int _line;
};

/// A JSON value. Objects keep their members in order, and parsed values know their line.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    struct Member;

    Json();
    Json(bool value);
    Json(int value);
    Json(double value);
    Json(std::string value);
    Json(const char* value);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();
    static Json Array();
    static Json Object();

    /// Takes trailing commas and comments. Throws ContentError for bad or absurdly deep text.
    static Json Parse(std::string_view text);
    /// Nothing for empty or unreadable text.
    static std::optional<Json> TryParse(std::string_view text);
    std::string Dump() const;

    Type GetType() const { return _type; }
    bool IsNull() const { return _type == Type::Null; }
    bool IsBool() const { return _type == Type::Bool; }
    bool IsNumber() const { return _type == Type::Number; }
    bool IsString() const { return _type == Type::String; }
    bool IsArray() const { return _type == Type::Array; }
    bool IsObject() const { return _type == Type::Object; }

    // These throw ContentError when the value is of another type.
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    /// The member, or null when it is absent or this is no object. Of a repeated key the last counts.
    const Json* Find(std::string_view key) const;
    /// The member; throws ContentError when it is absent.
    const Json& At(std::string_view key) const;
    /// Throws ContentError for a member that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    void Set(std::string key, Json value);
    void Add(Json item);

    int Line() const { return _line; }
    void SetLine(int line) { _line = line; }
    [[noreturn]] void Fail(const std::string& message) const;

private:
    void Expect(Type type) const;

    Type _type = Type::Null;
    int _line = 0;
    double _number = 0;
    std::string _string;
    std::vector<Json> _items;
    std::vector<Member> _members;
};

struct Json::Member {
    std::string key;
    Json value;
};

}  // namespace engine
