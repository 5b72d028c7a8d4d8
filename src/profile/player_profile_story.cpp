/*
 * Answers where the player stands in the story, which is arranged in chapters, episodes, levels
 * and locations. The answers are derived from the level records and the configured order of ids,
 * with the current level as the anchor: its episode is the last unlocked one, and that episode's
 * chapter the last unlocked chapter. The "last" queries scan their lists from the back through one
 * helper. A few getters also repair the slot when its stored id is empty or unknown, so reading
 * can change the state.
 */
#include "core/event_manager.h"
#include "debug/debug_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace {

using Ids = std::vector<std::string>;

/// Empty when none passes.
template <class Test>
std::string LastWhere(const Ids& ids, Test test) {
    // Searches from the back, so "last" means last in the order of ids, not the most recently
    // unlocked. With a, b and c where a and b pass, the result is b.
    const auto found = std::find_if(ids.rbegin(), ids.rend(), test);
    return found == ids.rend() ? std::string() : *found;
}

/// The levels of an episode that is expected to have some.
Ids RequiredLevelsOf(const std::string& episode) {
    Ids levels = PlayerProfile::GetEpisodeLevels(episode);
    if (levels.empty()) DebugManager::LogWarning("There is no levels in episode");
    return levels;
}

std::shared_ptr<ChapterData> ChapterOfLevel(const std::string& level) {
    const std::string episode = PlayerProfile::GetEpisodeIdFromLevelName(level);
    for (const auto& chapter : GameData::Config().Chapters()) {
        // The first matching chapter in configuration order wins; a level whose episode is in no
        // chapter gives nullptr.
        if (PlayerProfile::ChapterContainsEpisode(chapter->Id(), episode)) return chapter;
    }
    return nullptr;
}

std::string FirstChapterId() {
    const auto& chapters = GameData::Config().Chapters();
    return chapters.empty() ? std::string() : chapters.front()->Id();
}

}  // namespace

std::string PlayerProfile::GetCurrentChapter() {
    std::string& chapter = Current().currentChapter;
    // The variable is a reference, so the replacement for an empty or removed chapter is written
    // into the slot. Nothing is saved at this point.
    if (chapter.empty() || !GameData::Config().ChapterExists(chapter)) chapter = FirstChapterId();
    return chapter;
}

std::string PlayerProfile::GetLastUnlockedChapter() const {
    // Despite its name, GetNextLevel() without an argument returns the current level of the active
    // mode.
    const auto chapter = ChapterOfLevel(GetNextLevel());
    return chapter ? chapter->Id() : FirstChapterId();
}

std::shared_ptr<ChapterData> PlayerProfile::GetChapterDataByLevelName(const std::string& levelName) const {
    return ChapterOfLevel(levelName.empty() ? GetLastLevel() : levelName);
}

bool PlayerProfile::ChapterCointainsMultiplayerLevel(const ChapterSheetData& chapterData) const {
    return std::ranges::any_of(chapterData.levels, [this](const std::string& level) {
        const auto record = GetLevelData(level);
        return record && record->levelType == C::MULTIPLAYER_LEVEL_TAG;
    });
}

std::string PlayerProfile::GetCurrentEpisodeId() {
    std::string& episode = Current().currentEpisode;
    // Only free-to-play replaces an empty or unknown episode, again directly in the slot. The
    // premium edition returns the stored value as it is, which may be empty.
    if (C::IF_ENABLE_FREE_TO_PLAY && (episode.empty() || !GameData::Config().EpisodeExists(episode))) {
        episode = M::MM()->ChapterSheet()->GetFirstEpisodeName();
    }
    return episode;
}

void PlayerProfile::SetCurrentEpisode(const std::string& episodeId) {
    if (episodeId.empty()) return;
    Current().currentEpisode = episodeId;
    M::EM()->OnEpisodeChanged(episodeId);
}

std::string PlayerProfile::GetLastUnlockedEpisodeName() const { return GetEpisodeIdFromLevelName(GetNextLevel()); }

bool PlayerProfile::NextEpisodeAvaliable() {
    const std::string episode = GetCurrentEpisodeId();
    // Both conditions concern the current episode: it has to belong to the current chapter, and
    // its last level has to be completed.
    return ChapterContainsEpisode(GetCurrentChapter(), episode) && IsEpisodeFullyUnlocked(episode);
}

bool PlayerProfile::isEpisodeUnlocked(const std::string& episodeName, const Slot* save) const {
    const std::string firstLevel = GetLevelByNumber(1);
    return std::ranges::any_of(RequiredLevelsOf(episodeName), [&](const std::string& level) {
        const auto record = (save ? *save : Current()).FindLevel(level);
        // Level number 1 counts as unlocked whatever its flag says, so its episode is open on a
        // fresh save, provided the level has a record.
        return record && (record->unlocked || level == firstLevel);
    });
}

bool PlayerProfile::IsEpisodeFullyUnlocked(const std::string& episodeName) const {
    const Ids levels = RequiredLevelsOf(episodeName);
    // Only the last level of the list is examined; earlier levels may still be uncompleted.
    return !levels.empty() && IsLevelCompleted(levels.back());
}

bool PlayerProfile::isEpisodeCompleted(const std::string& episodeName) const {
    const Ids levels = RequiredLevelsOf(episodeName);
    if (levels.empty() || !IsLevelUnlocked(levels.front())) return false;
    int maxCrowns = 0;
    int crowns = 0;
    GetCrownsCountForEpisode(episodeName, maxCrowns, crowns);
    // Completion is measured in crowns, not in completed levels. Of three levels, two with an
    // objective, both diamonds must be earned to give 2 of 2. An episode without objectives has a
    // maximum of 0 and is never completed.
    return maxCrowns > 0 && crowns == maxCrowns;
}

void PlayerProfile::GetCrownsCountForEpisode(const std::string& episodeName, int& maxCrowns, int& currCrowns) const {
    maxCrowns = currCrowns = 0;
    for (const std::string& level : GetEpisodeLevels(episodeName)) {
        const LevelSheetData* row = GameData::LevelRows().Find(level);
        // Levels without a row or an objective don't count towards the maximum. A level with an
        // objective but no record does, and its crown is missing.
        if (!row || !row->LevelHasObjective()) continue;
        ++maxCrowns;
        if (const auto record = GetLevelData(level); record && record->diamond >= 0) ++currCrowns;
    }
}

std::string PlayerProfile::GetLastLevelUnlockedOnEpisode(const std::string& episodeID) const {
    const Ids levels = GetEpisodeLevels(episodeID);
    const std::string last = LastWhere(levels, [this](const std::string& level) { return IsLevelUnlocked(level); });
    // Falls back to the first level when none is unlocked, so the result is empty only for an
    // episode without levels. OpenLevelAfter compares the finished level with this result.
    return last.empty() && !levels.empty() ? levels.front() : last;
}

std::string PlayerProfile::GetLastUnlockedEpisodeOnLocation(const std::string& locationName) const {
    return LastWhere(GetEpisodesOnLocation(locationName),
                     [this](const std::string& episode) { return isEpisodeUnlocked(episode); });
}

std::string PlayerProfile::GetEarliestUnfinishedEpisodeOnLocation(const std::string& locationName) const {
    const Ids episodes = GetEpisodesOnLocation(locationName);
    const std::string current = GetLastUnlockedEpisodeName();
    // The episode of the current level takes precedence, even if its crowns are complete.
    // Otherwise the first unlocked and uncompleted episode is used, and failing that the last
    // unlocked one, which may be an empty string.
    if (!current.empty() && engine::Contains(episodes, current)) return current;
    for (const std::string& episode : episodes) {
        if (isEpisodeUnlocked(episode) && !isEpisodeCompleted(episode)) return episode;
    }
    return GetLastUnlockedEpisodeOnLocation(locationName);
}

Ids PlayerProfile::GetLevelsOnLocation(const std::string& locationName) const {
    // Keys() also fixes the order of the result, and GetLastLevelUnlockedOnLocation depends on
    // that order for its idea of "last".
    Ids levels = GetAllLevels().Keys();
    std::erase_if(levels, [&](const std::string& level) {
        return level.empty() || GetLocationNameFromLevelName(level) != locationName;
    });
    return levels;
}

std::string PlayerProfile::GetLastLevelUnlockedOnLocation(const std::string& locationID) const {
    return LastWhere(GetLevelsOnLocation(locationID),
                     [this](const std::string& level) { return IsLevelUnlocked(level); });
}

Ids PlayerProfile::GetLevelsOnLocationGroup(const std::string& locationName) const {
    const auto group = GetLocationGroupByLocationName(locationName);
    Ids levels = GetAllLevels().Keys();
    std::erase_if(levels, [&](const std::string& level) {
        return level.empty() || GetLocationGroupByLocationName(GetLocationNameFromLevelName(level)) != group;
    });
    return levels;
}

std::string PlayerProfile::GetLastLevelUnlockedOnLocationGroup(const std::string& locationID) const {
    return LastWhere(GetLevelsOnLocationGroup(locationID), [this](const std::string& level) {
        // The unlock test has to stay first: it is false for a level without a record, and the
        // pointer after it is dereferenced without a check.
        return IsLevelUnlocked(level) && IsLevelTypeMatchGameplayType(GetLevelData(level)->levelType);
    });
}

void PlayerProfile::GetLocationTransition(std::string& from, std::string& to) const {
    from = _locationTransitionFrom;
    to = _locationTransitionTo;
}

void PlayerProfile::ResetLocationTransition() {
    _locationTransitionFrom.clear();
    _locationTransitionTo.clear();
}

bool PlayerProfile::IsEpisodeDownloaded(const std::string& episodeName) {
    Names& downloaded = Current().downloadedEpisodes;
    // An empty set is seeded with the first episode, so that one counts as downloaded from the
    // start. Once the set has an entry, nothing is added here.
    if (downloaded.empty()) downloaded.insert(M::MM()->ChapterSheet()->GetFirstEpisodeName());
    return downloaded.contains(episodeName);
}
