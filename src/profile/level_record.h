#pragma once

#include "engine/engine.h"

#include "profile/save/json_serialized.h"

namespace engine {
class Json;
}

/// What a profile remembers about one level.
struct LevelRecord : IJSONSerialized {
    static constexpr int kStarCount = 3;
    /// The value of a star, critter or side objective that has never been earned.
    static constexpr int kNotEarned = -1;
    // How a story scene is remembered once it has been played
    static constexpr int kSkipped = 1;
    static constexpr int kWatched = 2;

    std::string TranslateToJSON() const override;
    void Decode(const engine::Json& jsonDict);

    int bestScore = 0;
    /// Premium: the highest difficulty at which each star was reached. Free-to-play: 0 once it is earned.
    std::vector<int> stars = std::vector<int>(kStarCount, kNotEarned);
    /// The highest difficulty at which the hidden critter was found.
    int critter = kNotEarned;
    /// The highest difficulty at which the side objective was done.
    int diamond = kNotEarned;
    bool completed = false;
    bool unlocked = false;
    bool unlockAnimationPlayed = false;
    std::vector<int> products;
    std::vector<int> upgrades;
    /// 0 not seen, 1 skipped, 2 watched.
    int introWatched = 0;
    int outroWatched = 0;
    std::string levelType;
};
