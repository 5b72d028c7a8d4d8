/*
 * Answers how chapters, episodes, levels and locations belong together, drawing on two sources.
 * Lookups that return episode objects flatten the configured chapters into one list and step
 * through it by position, while lookups by level or location scan the rows of the chapter table.
 * Going from a level to its episode object uses both, with the episode id as the link. Nothing is
 * cached or changed here, so calls need no order, but each one walks its source again.
 */
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace {

using Column = std::string ChapterSheetData::*;

/// The episodes of all chapters, in order.
ChapterData::EpisodeList AllEpisodes() {
    ChapterData::EpisodeList episodes;
    for (const auto& chapter : GameData::Config().Chapters()) {
        episodes.insert(episodes.end(), chapter->Episodes().begin(), chapter->Episodes().end());
    }
    return episodes;
}

// Reverses its own copy. Searching it finds the last episode with an id first, and a positive
// offset moves towards the start.
ChapterData::EpisodeList AllEpisodesBackwards() {
    ChapterData::EpisodeList episodes = AllEpisodes();
    std::ranges::reverse(episodes);
    return episodes;
}

int IndexOfEpisode(const ChapterData::EpisodeList& episodes, const std::string& id) {
    // The projection is applied through the shared pointers, so the list must not hold a null.
    const auto found = std::ranges::find(episodes, id, &EpisodeData::Id);
    return found == episodes.end() ? -1 : static_cast<int>(found - episodes.begin());
}

/// The episode `offset` places after the first one with that id, or null.
std::shared_ptr<EpisodeData> EpisodeAfter(const ChapterData::EpisodeList& episodes, const std::string& id, int offset) {
    const int index = IndexOfEpisode(episodes, id);
    // The test for a found index matters: a miss is -1, and with offset 1 it would become 0 and
    // return the first episode.
    return index >= 0 && engine::IsIndexOf(episodes, index + offset) ? episodes[index + offset] : nullptr;
}

/// The distinct cells of `wanted` in the rows whose `key` cell holds `value`.
std::vector<std::string> CellsWhere(Column wanted, Column key, const std::string& value) {
    std::vector<std::string> cells;
    for (const auto& [id, row] : GameData::ChapterRows()) {
        // Keeps cells in the order of first appearance, which callers that take the front one
        // depend on.
        if (row.*key == value && !engine::Contains(cells, row.*wanted)) cells.push_back(row.*wanted);
    }
    return cells;
}

}  // namespace

std::shared_ptr<ChapterData> PlayerProfile::GetChapterData(const std::string& chapterName) {
    const auto& chapters = GameData::Config().Chapters();
    const auto found = std::ranges::find(chapters, chapterName, &ChapterData::Id);
    return found == chapters.end() ? nullptr : *found;
}

bool PlayerProfile::ChapterContainsEpisode(const std::string& chapterName, const std::string& episodeName) {
    const auto chapter = GetChapterData(chapterName);
    return chapter && IndexOfEpisode(chapter->Episodes(), episodeName) >= 0;
}

// Should an id occur more than once, the last occurrence is returned.
std::shared_ptr<EpisodeData> PlayerProfile::GetEpisodeData(const std::string& episodeId) {
    return EpisodeAfter(AllEpisodesBackwards(), episodeId, 0);
}

std::shared_ptr<EpisodeData> PlayerProfile::GetEpisodeDataByLevelName(const std::string& levelName) {
    return GetEpisodeData(GetEpisodeIdFromLevelName(levelName));
}

std::shared_ptr<EpisodeData> PlayerProfile::GetNextEpisodeData(const std::string& currentEpisodeId) {
    return EpisodeAfter(AllEpisodes(), currentEpisodeId, 1);
}

// With E1, E2, E3 the reversed list is E3, E2, E1; E2 is at 1, so offset 1 gives E1. For E1 the
// index would be 3, past the end, hence null.
std::shared_ptr<EpisodeData> PlayerProfile::GetPreviousEpisodeData(const std::string& episodeID) {
    return EpisodeAfter(AllEpisodesBackwards(), episodeID, 1);
}

// The offset may be negative, and a position off either end gives an empty string. An unknown id
// counts as position -1, so offset 1 from it yields the first episode.
std::string PlayerProfile::GetOffsetEpisode(const std::string& episodeId, int offset) {
    const ChapterData::EpisodeList episodes = AllEpisodes();
    const int index = IndexOfEpisode(episodes, episodeId) + offset;
    return engine::IsIndexOf(episodes, index) ? episodes[index]->Id() : std::string();
}

// An episode may span several rows; their levels are joined in row order without removing
// duplicates, and GetLastEpisodeLevel relies on that order.
std::vector<std::string> PlayerProfile::GetEpisodeLevels(const std::string& episodeName) {
    std::vector<std::string> levels;
    for (const auto& [id, row] : GameData::ChapterRows()) {
        if (row.episode == episodeName) levels.insert(levels.end(), row.levels.begin(), row.levels.end());
    }
    return levels;
}

// The result points into the table rather than to a copy, so don't hold on to it beyond the
// table's life. The first matching row wins.
const ChapterSheetData* PlayerProfile::GetChapterSheetDataByLevelName(const std::string& levelName) {
    for (const auto& [id, row] : GameData::ChapterRows()) {
        if (row.HasLevel(levelName)) return &row;
    }
    return nullptr;
}

std::string PlayerProfile::GetEpisodeIdFromLevelName(const std::string& levelName) {
    const ChapterSheetData* row = GetChapterSheetDataByLevelName(levelName);
    return row ? row->episode : std::string();
}

std::string PlayerProfile::GetLastEpisodeLevel(const std::string& episodeName) {
    const auto levels = GetEpisodeLevels(episodeName);
    return levels.empty() ? std::string() : levels.back();
}

bool PlayerProfile::IsEpisodeContainsLevel(const std::string& episodeName, const std::string& levelName) {
    return engine::Contains(GetEpisodeLevels(episodeName), levelName);
}

bool PlayerProfile::IsEpisodeContainsLocation(const std::string& episodeName, const std::string& locationName) {
    return engine::Contains(GetEpisodeLocations(episodeName), locationName);
}

std::vector<std::string> PlayerProfile::GetEpisodeLocations(const std::string& episodeName) {
    return CellsWhere(&ChapterSheetData::map, &ChapterSheetData::episode, episodeName);
}

std::vector<std::string> PlayerProfile::GetEpisodesOnLocation(const std::string& locationName) {
    return CellsWhere(&ChapterSheetData::episode, &ChapterSheetData::map, locationName);
}

// For an episode spread over several maps this is the map of its first row.
std::string PlayerProfile::GetLocationNameByEpisodeID(const std::string& episodeID) {
    const auto locations = GetEpisodeLocations(episodeID);
    return locations.empty() ? std::string() : locations.front();
}

// No value means that no row has this location; an empty string means that its row leaves the
// group blank.
std::optional<std::string> PlayerProfile::GetLocationGroupByLocationName(const std::string& locationName) {
    const auto groups = CellsWhere(&ChapterSheetData::locationGroup, &ChapterSheetData::map, locationName);
    return groups.empty() ? std::nullopt : std::optional(groups.front());
}
