#include "tutorials/hints/tray_room.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

struct TrayCase {
    const char* what;
    Names tray;
    std::vector<Names> orders;
    int slot;
};

// The tray a newcomer filled on the third level, and its neighbours: the lesson on making room must never point at
// an item a waiting guest still needs.
TEST(SpareSlot, PointsOnlyAtAnItemNoWaitingOrderNeeds) {
    const std::vector<TrayCase> cases = {
        {"the guest wants the last two", {"Cocoa", "Tart", "Tea"}, {{"Tea", "Tart"}}, 0},
        {"the guest wants the first two", {"Tea", "Tart", "Cocoa"}, {{"Tea", "Tart"}}, 2},
        {"two guests share the tray", {"Cocoa", "Tart", "Tea"}, {{"Tea"}, {"Cocoa", "Bun"}}, 1},
        {"a second copy is spare", {"Tea", "Tea", "Tart"}, {{"Tea", "Tart"}}, 1},
        {"both copies are wanted", {"Tea", "Tea", "Tart"}, {{"Tea"}, {"Tea", "Tart"}}, -1},
        {"everything is wanted", {"Cocoa", "Tart", "Tea"}, {{"Tea", "Tart"}, {"Cocoa"}}, -1},
        {"nobody is waiting", {"Cocoa", "Tart", "Tea"}, {}, 0},
        {"an empty tray", {}, {{"Tea"}}, -1},
    };
    for (const TrayCase& c : cases) EXPECT_EQ(hints::SpareSlot(c.tray, c.orders), c.slot) << c.what;
}

}  // namespace
