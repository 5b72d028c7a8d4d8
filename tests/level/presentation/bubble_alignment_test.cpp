/*
 * Feeds sets of speaker positions to the bubble alignment and compares the resolved places with
 * expected ones, on a canvas 1000 wide and 600 high.
 */
#include "level/presentation/bubbles/bubble_alignment.h"

#include <gtest/gtest.h>

namespace {

TEST(BubbleAlignment, KeepsBubblesApartAndOnTheCanvas) {
    struct Case {
        const char* what;
        std::vector<Vec2> speakers, places;
        /// Each is 100 wide unless given.
        std::vector<float> widths = {};
    };
    // Two bubbles 100 wide at 0 and 40 overlap by 60, so each gives way by 30, to -30 and 70. At
    // the edge, -490 is first brought in to -450, half a width from the border, and the neighbour
    // makes all the room. For widths 60 and 160 the centres end 30 + 80 = 110 apart.
    const Case cases[] = {
        {"two share their overlap", {{0, 0}, {40, 0}}, {{-30, 0}, {70, 0}}},
        {"whichever came first", {{40, 0}, {0, 0}}, {{70, 0}, {-30, 0}}},
        {"two on one spot", {{0, 0}, {0, 0}}, {{50, 0}, {-50, 0}}},
        {"touching is no overlap", {{0, 0}, {100, 0}, {0, 80}}, {{0, 0}, {100, 0}, {0, 80}}},
        {"the foot and the body stay inside", {{0, -400}, {200, 290}}, {{0, -300}, {200, 220}}},
        {"one at the edge does not give way", {{-490, 0}, {-380, 0}}, {{-450, 0}, {-350, 0}}},
        {"also when it is the newer", {{380, 0}, {490, 0}}, {{350, 0}, {450, 0}}},
        {"the last pass parts what is left", {{-490, 0}, {-440, 0}}, {{-450, 0}, {-350, 0}}},
        {"three end up in a row", {{0, 0}, {60, 0}, {120, 0}}, {{-50, 0}, {50, 0}, {150, 0}}},
        {"a narrow one beside a wide one keeps its side", {{-20, 0}, {20, 0}}, {{-50, 0}, {60, 0}}, {60, 160}},
        {"and so does the wide one", {{20, 0}, {-20, 0}}, {{50, 0}, {-60, 0}}, {60, 160}},
    };
    for (const Case& each : cases) {
        BubbleAlignment alignment({{-500, -300}, {500, 300}});
        for (size_t i = 0; i < each.speakers.size(); ++i) {
            const float width = i < each.widths.size() ? each.widths[i] : 100;
            alignment.Add(engine::Rect::FromCenter(each.speakers[i], {width, 80}));
        }
        const std::vector<Vec2> places = alignment.Resolve();
        // Places come back in the order of Add, which lets them be matched by index.
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].x, each.places[i].x) << each.what << ", bubble " << i;
            EXPECT_EQ(places[i].y, each.places[i].y) << each.what << ", bubble " << i;
        }
    }
}

}  // namespace
