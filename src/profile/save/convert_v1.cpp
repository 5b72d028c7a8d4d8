/*
 * Repairs a slot after levels were added to the game, then works out its crowns again. Both steps
 * walk the configured chapters and episodes in order and ask PlayerProfile about the given slot,
 * not the selected one. Unlocking must come first, because the crown count ends at the first
 * locked level, and a new level still locked among played ones would cut it short.
 */
#include "profile/save/convert_v1.h"

#include "debug/debug_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace {

using LevelIds = std::vector<std::string>;

/// The introductory episode earns no crowns, and neither does what follows it in its chapter.
constexpr const char* kIntroEpisodeName = "Episode0";

std::vector<LevelIds> LevelsByEpisode() {
    std::vector<LevelIds> episodes;
    for (const auto& chapter : GameData::Config().Chapters()) {
        for (const auto& episode : chapter->Episodes())
            episodes.push_back(PlayerProfile::GetEpisodeLevels(episode->Id()));
    }
    return episodes;
}

/// The furthest unlocked level; empty while that is still the game's first.
std::string LastPlayerLevel(const ProfileSlot& save, const std::vector<LevelIds>& episodes) {
    std::string last;
    for (const LevelIds& levels : episodes) {
        for (const std::string& level : levels) {
            if (M::PP()->IsLevelUnlocked(level, &save)) last = level;
        }
    }
    const std::string& first =
        GameData::IsMultiplayer() ? save.GetDefaultMultiplayerLevelName() : save.GetDefaultSingleplayerLevelName();
    return last == first ? std::string() : last;
}

// Walks pairs of neighbours: a locked level is listed when the one before it is completed. With A
// completed and B and C both locked, only B is listed, since C waits for B. The last level given
// is not asked for its successor, and the check for an empty list keeps size() - 1 from wrapping
// around.
LevelIds GetLevelsToUnlockInEpisode(const ProfileSlot& save, const LevelIds& levels) {
    if (levels.empty()) return {};
    const PlayerProfile& profile = *M::PP();
    LevelIds toUnlock;
    if (!profile.IsLevelCompleted(levels[0], &save) || !profile.IsLevelUnlocked(levels[0], &save)) {
        toUnlock.push_back(levels[0]);
    }
    for (const std::string& level : std::span(levels).first(levels.size() - 1)) {
        const std::string next = PlayerProfile::GetNextLevel(level);
        if (next.empty()) break;
        if (profile.IsLevelCompleted(level, &save) && !profile.IsLevelUnlocked(next, &save)) toUnlock.push_back(next);
    }
    return toUnlock;
}

bool HasCrown(const LevelRecord& record, const std::string& level) {
    const LevelSheetData* row = GameData::LevelRows().Find(level);
    return row && row->LevelHasObjective() && record.diamond != LevelRecord::kNotEarned;
}

}  // namespace

void ConvertV1::Convert(ProfileSlot& save) {
    DebugManager::Log("ConvertV1");
    UnlockNewLevels(save);
    CountObtainedCrowns(save);
}

void ConvertV1::UnlockNewLevels(ProfileSlot& save) {
    const std::vector<LevelIds> episodes = LevelsByEpisode();
    const std::string lastLevel = LastPlayerLevel(save, episodes);
    if (lastLevel.empty()) return;

    const auto isCompleted = [&](const std::string& level) { return M::PP()->IsLevelCompleted(level, &save); };
    LevelIds toUnlock;
    for (const LevelIds& levels : episodes) {
        // An episode without a single completed level gets just its first level listed.
        if (!levels.empty() && std::ranges::none_of(levels, isCompleted)) {
            toUnlock.push_back(levels.front());
            continue;
        }
        const auto reached = std::ranges::find(levels, lastLevel);
        // The range ends before lastLevel, which is unlocked already. In an episode that does not
        // hold it, find returns the end and the whole episode is examined.
        std::ranges::copy(GetLevelsToUnlockInEpisode(save, {levels.begin(), reached}), std::back_inserter(toUnlock));
        if (reached != levels.end()) {
            // The list gathered from all episodes so far is unlocked in one call, and the episodes
            // after this one stay as they are.
            M::PP()->UnlockLevelsFromList(toUnlock, &save);
            return;
        }
    }
}

void ConvertV1::CountObtainedCrowns(ProfileSlot& save) {
    int crowns = 0;
    for (const auto& chapter : GameData::Config().Chapters()) {
        for (const auto& episode : chapter->Episodes()) {
            // This leaves only the current chapter; counting goes on with the next one.
            if (episode->Name() == kIntroEpisodeName) break;
            const LevelIds levels = PlayerProfile::GetEpisodeLevels(episode->Id());
            // Unlocking an episode has spent the crowns of the one before it.
            if (!levels.empty() && M::PP()->isEpisodeUnlocked(episode->Id(), &save)) crowns = 0;

            for (const std::string& level : levels) {
                // The first locked level marks how far the player has come. With 3 crowns in one
                // episode and 2 in the next, unlocked one before its locked level, the count goes
                // 3, 0, 2 and 2 is stored.
                if (!M::PP()->IsLevelUnlocked(level, &save)) {
                    save.completedLevelObjectives = crowns;
                    return;
                }
                if (HasCrown(*save.FindLevel(level), level)) ++crowns;
            }
        }
    }
}
