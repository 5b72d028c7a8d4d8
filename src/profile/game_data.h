#pragma once

#include "engine/engine.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_config.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/level_sheet.h"
#include "data/tables/upgrades_sheet.h"

/// Short ways to the tables and the configuration that the profile and the economy consult all the time.
namespace GameData {

inline const MainConfig& Config() { return *M::CFG()->mainConfig; }
inline const auto& LevelRows() { return M::MM()->LevelSheet()->rows; }
inline const auto& ChapterRows() { return M::MM()->ChapterSheet()->rows; }
inline const UpgradesSheet& UpgradesTable() { return *M::MM()->UpgradesSheet(); }
inline bool IsMultiplayer() { return M::MM()->GameplayType == GameplayType::Multiplayer; }

/// None while there is no balance configuration.
inline std::vector<std::shared_ptr<BoosterData>> Boosters() {
    const Handle<BalanceConfig> balance = M::CFG()->balanceConfig;
    return balance ? balance->BoosterData() : std::vector<std::shared_ptr<BoosterData>>();
}

}  // namespace GameData
