/*
 * Indexes the scene's minigames by object name and sets them to their visibility before the start.
 */
#include "level/flow/minigame/minigame_manager.h"

#include "debug/debug_manager.h"
#include "level/flow/minigame/minigame.h"

void MinigameManager::Init() {
    minigames.clear();
    for (const Handle<Minigame>& minigame : engine::FindAllOfType<Minigame>()) {
        if (minigames.contains(minigame->Name())) {
            // The first one found keeps the name; a later one stays out of the map, so
            // HideMinigames does not touch it.
            DebugManager::Log("Duplicated minigame in the scene: " + minigame->Name());
        } else {
            minigames[minigame->Name()] = minigame;
        }
    }
    HideMinigames();
}

void MinigameManager::HideMinigames() {
    for (const auto& [name, minigame] : minigames) {
        if (minigame) minigame->SetActive(minigame->visibleBeforeStart);
    }
}
