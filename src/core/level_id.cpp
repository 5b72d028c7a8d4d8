/*
 * Splits a level id into location, number and letter by peeling it from the end: the letter first,
 * then the location before the underscore, then the digits after it. Both halves must be plain
 * digits, otherwise the caller gets a default id.
 */
#include "core/level_id.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

LevelId LevelId::Parse(std::string_view text) {
    // A lower-case letter anywhere marks the last character as the letter. A misplaced one is left
    // in the rest and fails the digit checks: "1_2ab" leaves "1_2a" and is rejected.
    const std::string_view letter = IsAdditional(text) ? text.substr(text.size() - 1) : std::string_view();
    text.remove_suffix(letter.size());
    const int location = LocationOfName(text);
    const std::string_view number = text.substr(text.find('_') + 1);
    if (location < 0 || !IsDigits(number)) return {};
    return {location, std::string(number), std::string(letter)};
}

int LevelId::LocationOfName(std::string_view locationName) {
    const size_t underscore = locationName.find('_');
    if (underscore == std::string_view::npos || underscore + 1 == locationName.size()) return -1;
    const std::string_view digits = locationName.substr(0, underscore);
    return IsDigits(digits) ? engine::ParseInt(digits).value_or(-1) : -1;
}

bool LevelId::IsAdditional(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= 'a' && c <= 'z'; });
}

int LevelId::Number() const { return engine::ParseInt(number).value_or(-1); }
