#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// Text is UTF-8 throughout, and nothing here depends on the locale.
namespace engine {

/// Keeps empty pieces: "a,,b" gives three and "" gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
/// Splits at any of the characters and drops empty pieces.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

std::string Trim(std::string_view text, std::string_view characters = " \t\r\n");
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool HasText(std::string_view text, std::string_view part);

/// These three know ASCII letters only: they are for keys and names, not for what the player reads.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Reads one character at `at` and moves past it; a byte that is not valid UTF-8 is read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& at);
/// A byte that is not valid UTF-8 becomes U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u32string_view codePoints);
int CharacterCount(std::string_view text);
/// Breaks the text into lines of at most `length` characters, at blanks where it has them, for a plain text display.
std::string WrapLines(std::string_view text, std::size_t length);

/// What a comma inside a number means.
enum class Comma { Invalid, DecimalPoint, Grouping };

/// The whole text must be the number, blanks around it and a sign aside. Nothing on overflow.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text, Comma comma = Comma::Invalid);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);
/// The shortest text that reads back as the same value: "40", "0.1".
std::string FormatFloat(float value);

/// A class's declared name without its namespaces: `ClassName(typeid(*this))`.
std::string ClassName(const std::type_info& type);

}  // namespace engine
