/*
 * Describes the scene root's fields to the engine and links the root to the running game. If no
 * main manager exists when the scene is created, OnCreate stores the debug level as the one to
 * play and replaces this scene with the first one. With the managers present, OnEnable hands the
 * root to the level manager, which reads the upgradable objects from it.
 */
#include "level/flow/location_root.h"

#include "core/c.h"
#include "core/level_id.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/upgrades/visual_upgrades.h"
#include "level/flow/level_manager.h"
#include "level/world/paths/customer_target.h"

namespace Root {

void Root::Describe(engine::Fields& fields) {
    fields("debugPlayLevelNumber", debugPlayLevelNumber);
    fields("debugPlayLevelLetter", debugPlayLevelLetter);
    fields("debugPlayLevelDifficulty", debugPlayLevelDifficulty);
    fields("objectsWithUpgrades", objectsWithUpgrades);
    fields("objectsWithVisualUpgrades", objectsWithVisualUpgrades);
    fields("customerGlobalSpawnPoint", _customerGlobalSpawnPoint, engine::optional);
    fields("customerGlobalDespawnPoint", _customerGlobalDespawnPoint, engine::optional);
    fields("customerGlobalForceDepawnPoint", _customerGlobalForceDepawnPoint, engine::optional);
}

void Root::OnCreate() {
    if (M::MM()) return;
    // A debug level number below 1 is raised to 1, so the default 0 starts level 1.
    MainManager::SetSceneName(MainManager::MergeLevelID(LevelId::LocationOfName(Name()),
                                                        std::max(debugPlayLevelNumber, 1), debugPlayLevelLetter));
    MainManager::LevelDifficulty = static_cast<int>(debugPlayLevelDifficulty);
    // The game loads this location again with the level.
    engine::Scenes::UnloadAsync(GetObject()->GetScene()->Name());
    engine::Scenes::LoadAsync(C::FirstSceneName);
}

void Root::OnEnable() {
    const Handle<LevelManager> level = M::LM();
    // A root of another location than the current one does not register.
    if (level && M::MM() && LevelId::LocationOfName(Name()) == M::MM()->LocationNo()) level->root = this;
}

}  // namespace Root
