// The room's readouts, an oven's dial, a job's bar and a stock's count, belong to the shift: a story goes on without
// them, and they are back with the next shift.

#include <gmock/gmock.h>

#include "engine/scene/lookup.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/stations/progress_point.h"
#include "level/world/surroundings.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "ui/camera/drawn_rect.h"
#include "ui/ui_manager.h"

namespace {

struct Readout {
    const char* level;
    /// The station that a tap sets to work.
    const char* station;
    /// What shows how far the work has come, while it is under way.
    std::function<Handle<engine::Object>(engine::Object& station)> of;
};
void PrintTo(const Readout& readout, std::ostream* out) { *out << readout.level << "_" << readout.station; }

Handle<engine::Object> Dial(engine::Object& station) { return station.Child(0); }
Handle<engine::Object> Bar(engine::Object& station) {
    return station.GetComponent<ProgressPoint>()->progressBar->GetObject();
}

class StoryReadouts : public testing::TestWithParam<Readout> {};
INSTANTIATE_TEST_SUITE_P(, StoryReadouts, testing::Values(Readout{"1_2", "Oven", Dial}, Readout{"1_7", "Window1", Bar}),
                         [](const auto& info) { return fmt::format("{}_{}", info.param.level, info.param.station); });

// The oven baking as the shift ends keeps its bread through the outro, and the window washed halfway stays so, but
// neither the dial nor the bar stands over the story.
TEST_P(StoryReadouts, GoWithTheShiftAndLeaveTheOutroWithout) {
    const Readout readout = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetCurrentShowEventTutorials(false);
    game.StartLevel(readout.level);
    game.RunUntil([] { return world::GameplayTimelineRuns(); }, 20, "the shift");
    const Handle<engine::Object> station = Harness::Find(readout.station);
    game.RunSeconds(2);
    game.Tap(station);
    const Handle<engine::Object> shown = readout.of(*station);
    game.RunUntil([&] { return DrawnRect(*shown).has_value(); }, 20, "the readout at work");

    M::LM()->SkipCurrentTimeline(true, true);
    game.RunUntil(
        [] {
            const Handle<Timeline> story = M::LM()->currentTimeline;
            return story && story->type == TimelineType::Outro;
        },
        20, "the outro");
    game.RunSeconds(1.5f);
    game.Screenshot(fmt::format("story_readout_{}_{}", readout.level, readout.station));
    EXPECT_TRUE(DrawnRect(*station).has_value()) << "the station has left the room with its readout";
    EXPECT_FALSE(DrawnRect(*shown).has_value()) << shown->Path() << " stands over the outro";
}

// Digit counts hide through an intro and come back with the shift; the scarves on the rail, which are the stock
// itself, stay through it.
TEST(StoryCounts, HideThroughTheIntroAndComeBackWithTheShift) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_5", 0, TimelineType::Intro);
    game.RunUntil([] { return M::UI()->clickToContinuePopup->isOpen; }, 20, "the story's first line");
    const auto counters = [](bool digits) {
        std::vector<Handle<engine::Object>> found;
        for (const Handle<StockerCounter>& counter : engine::FindAllOfType<StockerCounter>(engine::Inactive::Include)) {
            if (counter->IfShowsImages() != digits) found.push_back(counter->GetObject());
        }
        return found;
    };
    ASSERT_THAT(counters(true), testing::Not(testing::IsEmpty()));
    for (const Handle<engine::Object>& count : counters(true)) {
        EXPECT_FALSE(count->IsActive()) << count->Path() << " shows its count in the story";
    }
    const auto pictures = counters(false);
    ASSERT_THAT(pictures, testing::Not(testing::IsEmpty()));
    for (const Handle<engine::Object>& picture : pictures) {
        if (picture->Parent()->IsActive()) EXPECT_TRUE(picture->IsActive()) << picture->Path();
    }

    game.Tap(M::UI()->gamePlayMenu->skipButton);
    game.RunUntil([] { return world::GameplayTimelineRuns(); }, 20, "the shift");
    game.RunFrames(2);
    int back = 0;
    for (const Handle<engine::Object>& count : counters(true)) {
        if (!count->Parent()->IsActive()) continue;  // a stock that this shift goes without
        ++back;
        EXPECT_TRUE(DrawnRect(*count).has_value()) << count->Path() << " is not back with the shift";
    }
    EXPECT_GE(back, 2) << "the parcels' and the stamps' counts";
}

}  // namespace
