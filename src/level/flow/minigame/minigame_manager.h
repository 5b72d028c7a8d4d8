#pragma once

#include "engine/engine.h"

class Minigame;

/// The level's minigames by object name.
class MinigameManager : public engine::Component {
public:
    /// Registers the minigames on active objects, then hides them.
    void Init();
    void HideMinigames();

    engine::OrderedMap<std::string, Handle<Minigame>> minigames;
};
