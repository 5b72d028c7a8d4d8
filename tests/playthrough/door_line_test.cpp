// Who wait at a room's door, and the room's stations, stand whole in play on every shape of screen that players have.

#include <gmock/gmock.h>

#include "engine/render/screen.h"

#include "playthrough/own_script.h"
#include "support/game/play_area.h"
#include "ui/camera/drawn_rect.h"

namespace {

struct Place {
    const char *location, *level;
    std::vector<std::string> orders, lines;
    const char* cast;
};
void PrintTo(const Place& place, std::ostream* out) { *out << place.location; }

std::string Describe(const engine::Rect& rect) {
    return fmt::format("{:.0f}..{:.0f}, {:.0f}..{:.0f}", rect.min.x, rect.max.x, rect.min.y, rect.max.y);
}

// The café's two pairs wait in a zigzag down the wall by its door, on the right; the tailor's line runs down from its
// door, on the left; the inn's baths' line stands by its gate, and the oars' line at the garden's end on the right.
class DoorLine : public testing::TestWithParam<Place> {};
INSTANTIATE_TEST_SUITE_P(
    , DoorLine,
    testing::Values(Place{"Cafe",
                          "1_7",
                          {"ORDER||Otter|Table1|Tea", "ORDER||Mouse|Table2|Tea", "ORDER||Owl|Table3|Tea",
                           "ORDER||Cat|Table4|Tea", "ORDER|1|Ewe Pig|Table1|Tea", "ORDER|1|Mole Hedgehog|Table1|Tea"},
                          {"Queue1", "Queue2"},
                          "SPAWN||Odile|Kitchen|"},
                    Place{"Tailor",
                          "2_7",
                          {"ORDER||Ewe|Booth1|Hat", "ORDER||Otter|Booth2|Hat", "ORDER|1|Mole|Booth1|Hat",
                           "ORDER|1|Pig|Booth1|Hat", "ORDER|1|Cat|Booth1|Hat"},
                          {"BoothQueue1", "BoothQueue2", "BoothQueue3"},
                          "SPAWN||Odile|StageLeft|"},
                    Place{"Inn",
                          "3_5",
                          {"ORDER||Otter Ewe Pig|Bath1|Tea", "ORDER||Mole Ewe Pig|Bath2|Tea",
                           "ORDER||Otter Ewe Pig|TABLE|Tea", "ORDER||Mole Ewe Pig|TABLE|Tea",
                           "ORDER||Otter Ewe|BOAT(key=Oars)|Hamper", "ORDER||Mole Pig|BOAT(key=Oars)|Hamper"},
                          {"BathQueue1", "BathQueue2", "PierQueue1", "PierQueue2"},
                          "SPAWN||Odile Bram Crow|Kitchen BramsPlace Door|"}),
    testing::PrintToStringParamName());

TEST_P(DoorLine, EveryoneWaitingAndEveryStationStandsWholeInPlayOnEveryScreen) {
    const Place& place = GetParam();
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, place.location, place.level, place.orders, place.cast);
    const auto waiting = RunUntilTheLinesAreFull(game, place.lines);

    // 5:4, 4:3, 3:2, 16:10, 16:9 and 21:9.
    constexpr std::pair<int, int> kScreens[] = {{1280, 1024}, {1024, 768},  {1440, 960},
                                                {1280, 800},  {1920, 1080}, {2560, 1080}};
    for (const auto& [width, height] : kScreens) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        engine::Screen::SetResolution(width, height, false);
        engine::Screen::SetFullScreen(true);
        game.RunSeconds(1.2f);
        if (width == 1024) game.Screenshot(fmt::format("door_line_{}_{}x{}", place.location, width, height));
        const engine::Rect play = PlayArea();
        for (const auto& [line, figure] : waiting) {
            const std::optional<engine::Rect> drawn = DrawnRect(*figure);
            ASSERT_TRUE(drawn) << figure->Name();
            EXPECT_EQ(drawn->Intersection(play), *drawn)
                << figure->Name() << " of " << line << " stands out of play: " << Describe(*drawn) << " in "
                << Describe(play);
        }
        for (const engine::Rect& station : DrawnStations()) {
            EXPECT_EQ(station.Intersection(play), station)
                << "a station stands out of play: " << Describe(station) << " in " << Describe(play);
        }
    }
}

}  // namespace
