/*
 * Splits, joins, wraps, parses and formats UTF-8 text. Work that counts characters first turns the
 * text into code points with ToCodePoints, which relies on DecodeUtf8, and ToUtf8 turns them back.
 * Changes of case touch ASCII letters only, whatever the locale, and the number parsers share
 * ParseWhole, which accepts a text only if all of it is the number.
 */
#include "engine/base/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <cxxabi.h>
#include <fmt/core.h>

namespace engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    std::string digits = Trim(text);
    // std::from_chars takes no leading plus, so one is dropped. "+-5" keeps its plus and fails,
    // instead of passing as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
    Number value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Leftover characters, as in "12px", fail just like an empty text or a number out of range.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

// `at` must lie inside the text. It moves on by at least one byte, so loops over a text end; after
// a malformed sequence only the lead byte is skipped and decoding resumes at the next one.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // Stray continuation bytes (0x80 to 0xBF) and leads from 0xF8 up have no valid length and
    // count as 0.
    const size_t following = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (following == 0 || at + following > text.size()) return kReplacementCharacter;

    // Keeps the payload bits of the lead, 5, 4 or 3 of them for 1, 2 or 3 following bytes. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> following);
    for (size_t i = 0; i < following; ++i) {
        if ((text[at + i] & 0xC0) != 0x80) return kReplacementCharacter;
        code = code << 6 | (text[at + i] & 0x3F);
    }
    // A code that would fit a shorter sequence is rejected: C0 80 decodes to 0, below the 0x80
    // that two bytes must reach.
    constexpr char32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallestOfLength[following] || code > 0x10FFFF || isSurrogate) return kReplacementCharacter;
    at += following;
    return code;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // Empty pieces are kept, so "a,,b" gives "a", "" and "b", and an empty text gives one empty
    // piece. An empty separator would match everywhere without moving on, so it leaves the text
    // whole.
    for (size_t end; !separator.empty() && (end = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (size_t begin = text.find_first_not_of(separators); begin != text.npos;) {
        const size_t end = text.find_first_of(separators, begin);
        // At the last piece `end` is npos; substr then stops at the end of the text, and the next
        // search returns npos, which ends the loop.
        pieces.emplace_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        // The first piece is known by its address, not by `joined` being empty, so that an empty
        // first piece is still followed by a separator.
        if (&piece != pieces.data()) joined += separator;
        joined += piece;
    }
    return joined;
}

std::string Trim(std::string_view text, std::string_view characters) {
    const size_t begin = text.find_first_not_of(characters);
    if (begin == text.npos) return {};
    return std::string(text.substr(begin, text.find_last_not_of(characters) - begin + 1));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Inserted text is not searched again, and an empty `from` changes nothing.
    return Join(Split(text, from), to);
}

bool HasText(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerLetter);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperLetter);
    return upper;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::string WrapLines(std::string_view text, std::size_t length) {
    std::u32string wrapped;
    const std::u32string all = ToCodePoints(text);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = std::min(all.find(U'\n', start), all.size());
        if (end - start > length) {
            // The search may find a space right after a full line, so a word ending exactly at the
            // limit stays. "aaa bbb" with length 5 finds the space at 3 and becomes "aaa" and
            // "bbb".
            const std::size_t space = all.rfind(U' ', start + length);
            // A word longer than a line is cut at the limit.
            end = space != std::u32string::npos && space > start ? space : start + length;
        }
        wrapped.append(all, start, end - start);
        start = end;
        if (start < all.size()) {
            wrapped += U'\n';
            // The break replaces the space or newline it falls on; a word cut in the middle loses
            // no character.
            if (all[start] == U' ' || all[start] == U'\n') ++start;
        }
    }
    return ToUtf8(wrapped);
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    for (size_t at = 0; at < text.size();) codePoints += DecodeUtf8(text, at);
    return codePoints;
}

std::string ToUtf8(std::u32string_view codePoints) {
    constexpr unsigned kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t code : codePoints) {
        // The reverse of DecodeUtf8: 0xE9 needs one following byte, so the lead is 0xC0 | 3 = C3
        // and the next byte 0x80 | 0x29 = A9.
        const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        text += static_cast<char>(kLeadBits[following] | code >> 6 * following);
        for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return text;
}

int CharacterCount(std::string_view text) { return static_cast<int>(ToCodePoints(text).size()); }

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<long long> ParseLong(std::string_view text) { return ParseWhole<long long>(text); }

std::optional<float> ParseFloat(std::string_view text, Comma comma) {
    // "1,5" is 1.5 with DecimalPoint and "1,500" is 1500 with Grouping. Otherwise the comma stays,
    // and ParseWhole fails on it.
    const char* commaBecomes = comma == Comma::DecimalPoint ? "." : comma == Comma::Grouping ? "" : ",";
    const std::optional<float> value = ParseWhole<float>(ReplaceAll(text, ",", commaBecomes));
    // std::from_chars also reads "inf" and "nan", which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

// Gives the shortest text that reads back as the same float, so 0.1f becomes "0.1".
std::string FormatFloat(float value) { return fmt::format("{}", value); }

std::string ClassName(const std::type_info& type) {
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    const std::string name = demangled ? demangled : type.name();
    // The demangled name was allocated with malloc and belongs to the caller; freeing null does
    // nothing.
    std::free(demangled);
    // Without a colon rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

}  // namespace engine
