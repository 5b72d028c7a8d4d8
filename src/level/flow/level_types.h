#pragma once

#include "engine/engine.h"

/// The steps of a level, in the order in which they are played.
enum class TimelineType { None, Intro, Gameplay, Outro, Summary };

enum class LevelType { MysteryLocation, Gameplay, Cutscene, Tutorial };

enum class BonusType { Critter, AllClean, FullOrder, Combo, QuickService, InARow, MultiOrder, TipForOrder };

/// What the player gets for a minigame.
enum class RewardMinigameType {
    coinBasedMinigame,
    restockBasedMinigame,
    premiumCurrencyBasedMinigame,
    storyBasedMinigame,
};
