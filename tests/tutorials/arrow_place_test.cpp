#include "tutorials/hints/arrow_place.h"

#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<Vec2> Box(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// The share of a round button's face that an arrow hides is what the daily tasks' arrow weighs as it takes its side:
// the corners of the button's box are bare, and an outline there hides nothing of the face.
TEST(CoveredRoundArea, CountsOnlyTheRoundFaceWithinTheBox) {
    const engine::Rect button{{100, 200}, {160, 260}};
    const float face = std::numbers::pi_v<float> * 30 * 30;
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        float share;
    };
    const std::vector<Case> cases = {
        {"all of it", Box({90, 190}, {170, 270}), 1},
        {"its left half", Box({90, 190}, {130, 270}), 0.5f},
        {"the box's lower left corner", {{100, 200}, {108, 200}, {100, 208}}, 0},
        {"beside it", Box({170, 200}, {200, 260}), 0},
        // Turned the other way round, an outline hides as much.
        {"its lower half, wound clockwise", {{90, 190}, {90, 230}, {170, 230}, {170, 190}}, 0.5f},
    };
    for (const auto& [what, outline, share] : cases) {
        EXPECT_NEAR(hints::CoveredRoundArea(outline, button) / face, share, 0.02f) << what;
    }
}

}  // namespace
