#pragma once

#include "support/game/bare_levels.h"
#include "support/game/game.h"

/// A named player who has come as far as a level, on the map. Unless `beforeBoot` is given, the levels are bare.
class MapVisit : public Game {
public:
    MapVisit(Edition edition, const std::string& currentLevel, const std::string& config = {},
             std::function<void()> beforeBoot = UseBareLevels);

    /// Taps and waits for what that sets moving.
    void TapAndSettle(const std::string& name);
    /// Opens the briefing of a level of the café from its place on the map, and waits for it.
    void OpenCafeBriefing(const std::string& level);
    /// Answers the question that is up.
    void Answer(bool yes);
    /// Starts a level in which nothing happens for a minute.
    void EnterQuietLevel(const std::string& level);
    /// Comes back from the current level as one who has just won its first star.
    void WinCurrentLevel();
    /// Plays a quiet level that is lost and given up, and comes back to the map.
    void LoseQuietLevel(const std::string& level);
    /// The player leaves the game and comes back to it that many days later.
    void ComeBackAfterDays(int days);
};
