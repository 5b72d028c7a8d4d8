#pragma once

#include <gmock/gmock.h>

#include "engine/platform/key_value_store.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "support/game/game.h"

/// The real profile, clock and economy around a story of three short episodes, with no screens and no level running.
///
///     episode_1: 1_1, 1_2, 1_2a (free-to-play), 1_3    episode_2: 2_1, 2_2    episode_3: 2_3, 3_1 (a mystery)
class SmallStoryTest : public testing::Test, public engine::Tracked {
protected:
    using Texts = std::vector<std::string>;

    /// What the device clock reads at each start.
    static inline const engine::DateTime kStartDate{2024, 5, 17, 14, 3, 9};

    /// Starts the game, or starts it again with the same store and no chance to tidy up.
    void Start(Edition edition = Edition::Premium);
    /// Runs before the managers exist: the place to fill the store or to override a table.
    virtual void BeforeStart() {}
    /// Runs once the tables have loaded, before the profile exists.
    virtual void AfterTables() {}

    static PlayerProfile& Profile() { return *M::PP(); }
    static PlayerProfile::Slot& Slot() { return *M::PP()->GetSelectedSlot(); }
    static PlayerProfile::LevelData& Level(const std::string& id) { return *Slot().levels.at(id); }
    /// Ends a play of the level, as the level manager would.
    static PlayerProfile::RewardFlags Finish(const std::string& level, int difficulty, int stars, int score = 100);
    /// Moves the device clock on and has the game read it.
    void Pass(engine::TimeSpan time);
    static Texts TakeErrors();

    std::optional<Harness> game;

private:
    void Boot();

    Edition _edition = Edition::Premium;
};
