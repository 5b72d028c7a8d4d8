// A tap on the middle of the snail catches it at once, wherever it peeks out: no station or spot may share the tap.

#include "level/world/props/critter.h"

#include <gmock/gmock.h>

#include "engine/widgets/event_system.h"

#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/operatives/operative.h"
#include "playthrough/own_script.h"

namespace {

struct Place {
    std::string location, level, critter;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.critter << " at " << place.level; }

class SnailPlaces : public testing::TestWithParam<Place> {
protected:
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
};

TEST_P(SnailPlaces, ATapOnTheSnailCatchesItWithoutSendingOdile) {
    const Place& place = GetParam();
    // A waiting guest puts the stations and spots that serve it first among shared taps.
    StartOwnScript(game, place.location, place.level,
                   {"ORDER||Otter|TABLE|Tea", "CRITTER||" + place.critter + "||instantShow dontHide"},
                   "SPAWN||Odile|Kitchen|");
    const auto critter = Harness::Find<Critter>(place.critter);
    game.RunUntil([&] { return critter->visible; }, 20, "the snail");
    game.RunSeconds(1);

    const Vec2 middle = Harness::ScreenPointOf(critter->critter->Find("Picture"));
    ASSERT_FALSE(engine::EventSystem::Raycast(middle)) << "the interface covers the snail";
    game.TapAt(middle);
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound());
    EXPECT_FALSE(M::LM()->GetMainOperative()->IsBusy()) << "the tap went to Odile";
}

// Each place in a level whose critter table enables it.
INSTANTIATE_TEST_SUITE_P(, SnailPlaces,
                         testing::Values(Place{"Cafe", "1_2", "SnailShelf"}, Place{"Cafe", "1_5", "SnailSill"},
                                         Place{"Cafe", "1_7", "SnailFloor"}, Place{"Tailor", "2_2", "SnailBench"},
                                         Place{"Tailor", "2_1", "SnailWall"}, Place{"Tailor", "2_1", "SnailFloor"},
                                         Place{"Inn", "3_5", "SnailShelf"}, Place{"Inn", "3_5", "SnailWall"},
                                         Place{"Inn", "3_5", "SnailYard"}),
                         [](const auto& info) { return info.param.location + info.param.critter; });

}  // namespace
