/*
 * Builds a new slot from the configuration and the level table, and adds or finds its level
 * records. The constructor reads GameData, the time manager and the main manager's chapter sheet,
 * so all three must be ready before a slot is made. The level records come last, as adding one may
 * also settle the current level.
 */
#include "profile/profile_slot.h"

#include "core/level_id.h"
#include "profile/game_data.h"
#include "profile/save/converter_manager.h"
#include "profile/time_manager.h"

namespace {

std::string LastSingleplayerLevel() {
    // The last matching row in table order wins. A row without a type counts as single-player, and
    // a table without a match gives an empty string.
    std::string last;
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (row.type.empty() || row.type == C::SINGLEPLAYER_LEVEL_TAG || row.type == C::MYSTERY_LOCATION_TAG) last = id;
    }
    return last;
}

}  // namespace

ProfileSlot::ProfileSlot(std::optional<std::string> playerName)
    : defaultSaveVersion(ConverterManager::DefaultVersion()), defaultPlayerName(C::DEFAULT_PLAYER_NAME) {
    const MainConfig& config = GameData::Config();
    saveVersion = defaultSaveVersion;
    name = playerName.value_or(defaultPlayerName);
    lives = config.StartLivesCount();
    lastLiveTimestamp = TimeManager::StampOf(M::TimeManager()->CurrentDateTime());

    if (C::IF_ENABLE_FREE_TO_PLAY && !config.Chapters().empty()) currentChapter = config.Chapters().front()->Id();
    currentEpisode = M::MM()->ChapterSheet()->GetFirstEpisodeName();
    defaultLevel = config.firstLevel;
    // A first level that the table lacks leaves currentLevel empty, and the loop below then picks
    // the first row that is no cutscene.
    if (GameData::LevelRows().contains(defaultLevel)) currentLevel = defaultLevel;
    lastSingleplayerLevelName = LastSingleplayerLevel();
    for (const auto& [id, row] : GameData::LevelRows()) AddNewLevelToSave(id);
}

void ProfileSlot::AddNewLevelToSave(const std::string& levelId) {
    const LevelSheetData* row = GameData::LevelRows().Find(levelId);
    if (!row || row->type == C::CUTSCENE_TAG) return;
    if (currentLevel.empty()) currentLevel = levelId;

    auto record = std::make_shared<LevelRecord>();
    record->levelType = row->type.empty() ? C::SINGLEPLAYER_LEVEL_TAG : row->type;
    // This replaces any record the slot already holds for the level, along with the progress in
    // it.
    levels[levelId] = std::move(record);
}

bool ProfileSlot::IsLevelAdditional(const std::string& levelID) const { return LevelId::IsAdditional(levelID); }

std::shared_ptr<LevelRecord> ProfileSlot::FindLevel(const std::string& levelId) const {
    return levels.ValueOr(levelId, nullptr);
}
