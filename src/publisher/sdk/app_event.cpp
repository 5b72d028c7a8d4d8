/*
 * Spells out levels and enum values as the words used in tracked events.
 */
#include "publisher/sdk/app_event.h"

#include "engine/engine.h"

namespace lssdk {
namespace {

// The enum's number picks the word, so each list must follow its enum's order; a number outside
// the list gives other.
template <class Enum>
std::string WordFor(Enum value, const std::vector<std::string>& words, const std::string& other) {
    return engine::IsIndexOf(words, static_cast<int>(value)) ? words[static_cast<int>(value)] : other;
}

}  // namespace

std::string Level::ToString() const {
    // Chapter 2, number 5 and type value 1 give "2_5_bonus"; an unlisted type gives "2_5_".
    return fmt::format("{}_{}_{}", chapter, number, WordFor(type, {"story", "bonus", "challenge"}, ""));
}

AppEvent AppEvent::DifficultyChanged(LevelDifficulty difficulty) {
    return {"difficultyChanged", {{"difficulty", WordFor(difficulty, {"easy", "medium", "hard"}, "errorDifficulty")}}};
}

AppEvent AppEvent::AtMoment(Text name, const Level& level, LevelMoment moment) {
    return {name, {{"where", level.ToString()}, {"when", WordFor(moment, {"before", "after"}, "errorMoment")}}};
}

}  // namespace lssdk
