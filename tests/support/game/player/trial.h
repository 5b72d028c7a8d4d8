#pragma once

#include "support/game/player/level_player.h"

/// A row of the level table, read without starting the game.
struct ShippedLevel {
    /// Those that have a script, in table order.
    static std::vector<ShippedLevel> All();

    std::string id;
    /// It has customers and a score, so it can be lost.
    bool hasGameplay = false;
    bool isFreeToPlayOnly = false;
    /// Those of the free-to-play edition; the premium one has all three. 3 is the replay.
    std::vector<int> difficulties;
};
inline void PrintTo(const ShippedLevel& level, std::ostream* out) { *out << level.id; }

/// One play of one level from its intro on, with a new profile: no boosters and no upgrades.
struct Trial {
    /// The brisk player on every difficulty and those of `paces` on easy, in each edition that has the level.
    static std::vector<Trial> AllOf(const ShippedLevel& level,
                                    const std::vector<Pace>& paces = {Pace::Slow, Pace::Idle});

    /// Plays to the result and, after a win, on through the summary. `watch` sees the player before it begins.
    LevelResult Run(const std::function<void(Game&, LevelPlayer&)>& watch = {});
    /// Such as "premium easy brisk".
    std::string Name() const;

    std::string level;
    Edition edition = Edition::Premium;
    int difficulty = 0;
    Pace pace = Pace::Brisk;
    /// Only in debug mode does the game report faulty script rows.
    bool debugMode = false;
    /// What the game reported about its content during `Run`.
    std::vector<std::string> problems = {};
};
