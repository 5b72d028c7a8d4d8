/*
 * Takes level, location, episode and chapter names apart at their underscores and reads the
 * numbers by position. A level such as 3_12 has its location first and its own number second,
 * while location_name_3 carries its number third. A number that is missing or cannot be parsed
 * becomes 0, so callers cannot tell it from a real 0.
 */
#include "core/c.h"
#include "core/level_id.h"
#include "profile/player_profile.h"

namespace {

/// One of the pieces between the underscores; empty when there are too few.
std::string PartOf(const std::string& id, int index) {
    const std::vector<std::string> parts = engine::Split(id, '_');
    return engine::IsIndexOf(parts, index) ? parts[index] : std::string();
}

int NumberIn(const std::string& id, int index) { return engine::ParseInt(PartOf(id, index)).value_or(0); }

}  // namespace

bool PlayerProfile::IsLevelAdditional(const std::string& levelID) { return LevelId::IsAdditional(levelID); }

// Takes the last character whatever it is, so 3_12 gives 2; GetLevelLetter first asks whether the
// level is additional.
std::string PlayerProfile::GetAdditionalLevelLetter(const std::string& levelID) {
    return levelID.empty() ? std::string() : std::string(1, levelID.back());
}

std::string PlayerProfile::GetLevelLetter(const std::string& levelID) {
    return IsLevelAdditional(levelID) ? GetAdditionalLevelLetter(levelID) : std::string();
}

int PlayerProfile::LevelNameToInt(const std::string& levelName) { return NumberIn(levelName, 1); }

std::string PlayerProfile::GetDefaultLevelIndex() const { return PartOf(GetDefaultLevelName(), 1); }

// An empty type passes as well.
bool PlayerProfile::CheckIfSingleplayerOrMultiplayerLevel(const std::string& type) {
    return type.empty() || type == C::SINGLEPLAYER_LEVEL_TAG || type == C::MULTIPLAYER_LEVEL_TAG ||
           type == C::TUTORIAL_TAG;
}

int PlayerProfile::GetLocationFromLevelName(const std::string& levelName) { return NumberIn(levelName, 0); }

// Builds the form that GetLocationNumberFromName reads back: 3 becomes location_name_3, which
// gives 3 again.
std::string PlayerProfile::GetLocationNameFromLocationNumber(int location) {
    return fmt::format("location_name_{}", location);
}

std::string PlayerProfile::GetLocationNameFromLevelName(const std::string& levelName) {
    return GetLocationNameFromLocationNumber(GetLocationFromLevelName(levelName));
}

int PlayerProfile::GetLocationNumberFromName(const std::string& locationName) { return NumberIn(locationName, 2); }

// Pads the text on the left: 3 becomes 03, 12 stays, and a missing part gives 00.
std::string PlayerProfile::GetLocationTwoDigitNumberFromName(const std::string& locationName) {
    return fmt::format("{:0>2}", PartOf(locationName, 2));
}

int PlayerProfile::GetEpisodeNumberFromName(const std::string& episodeName) { return NumberIn(episodeName, 1); }
int PlayerProfile::GetChapterNumberFromName(const std::string& chapterName) { return NumberIn(chapterName, 1); }
