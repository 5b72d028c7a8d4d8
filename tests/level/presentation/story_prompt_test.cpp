#include <gmock/gmock.h>

#include "engine/render/screen.h"

#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/stations/operative_target.h"
#include "support/game/game.h"
#include "ui/camera/drawn_rect.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

float StoryArea(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

struct StoryCase {
    const char* level;
    TimelineType story;
};
void PrintTo(const StoryCase& story, std::ostream* out) { *out << story.level << "_" << engine::EnumName(story.story); }

class TailorStory : public testing::TestWithParam<StoryCase> {};

// Through every line of the tailor's stories, the "Tap to continue" along the screen's foot and the skip button leave
// the stations of the room in sight, such as the scales and the parcels at the front, and each other; the skip button
// keeps to the screen's right edge or its foot, near the lower right corner.
TEST_P(TailorStory, PromptAndSkipLeaveTheStationsInSight) {
    const StoryCase story = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(story.level, 0, story.story);
    const auto prompt = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt);
    int lines = 0, skips = 0;
    for (int step = 0; step < 40; ++step) {
        game.RunUntil(
            [&] {
                const Handle<MinigamePopup> minigame = M::UI()->minigamePopup1024x768.GetHandle();
                // A story's minigame ends the walk through its lines: the line over it is a lesson's.
                return prompt->isOpen ||
                       (lines > 0 && ((minigame && minigame->isOpen) || M::LM()->currentTimelineType != story.story));
            },
            20);
        if (!prompt->isOpen) break;
        game.RunSeconds(0.6f);  // the camera settles and the line finds its place
        if (lines++ == 0) game.Screenshot(fmt::format("story_{}_{}", story.level, engine::EnumName(story.story)));
        const engine::Rect line = prompt->ShownLine();
        // The last line may close the story and give way to the shift before it is tapped.
        const std::optional<engine::Rect> skip = DrawnRect(*M::UI()->gamePlayMenu->skipButton->GetObject());
        const Vec2 screen = engine::Screen::Size();
        if (skip) {
            ++skips;
            const Vec2 at = skip->Center();
            EXPECT_TRUE(skip->max.x > screen.x - 2.5f * skip->Width() || skip->min.y < 2.5f * skip->Height())
                << "line " << lines << ": the skip button stands away from the screen's edges, at " << at.x << ", "
                << at.y;
            EXPECT_TRUE(at.x > 0.6f * screen.x && at.y < 0.6f * screen.y)
                << "line " << lines << ": the skip button has left the corner for " << at.x << ", " << at.y;
            EXPECT_FALSE(skip->Overlaps(line)) << "line " << lines << ": the skip button stands on the prompt";
        }
        std::vector<Handle<engine::Object>> stations;
        for (const auto& station : engine::FindAllOfType<OperativeTarget>()) stations.push_back(station->GetObject());
        for (const auto& stand : engine::FindAllOfType<ItemMaker>()) stations.push_back(stand->GetObject());
        for (const Handle<engine::Object>& station : stations) {
            const std::optional<engine::Rect> drawn = DrawnRect(*station);
            if (!drawn) continue;
            EXPECT_LT(StoryArea(line.Intersection(*drawn)), 0.05f * StoryArea(line))
                << "line " << lines << ": the prompt covers " << station->Path();
            if (!skip) continue;
            EXPECT_LT(StoryArea(skip->Intersection(*drawn)), 0.05f * StoryArea(*skip))
                << "line " << lines << ": the skip button covers " << station->Path();
        }
        game.TapAt(engine::Screen::Size() / 2.f);
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(skips, 0) << "no line had the skip button beside it";
}

INSTANTIATE_TEST_SUITE_P(, TailorStory,
                         testing::Values(StoryCase{"2_1", TimelineType::Outro}, StoryCase{"2_2", TimelineType::Intro},
                                         StoryCase{"2_2", TimelineType::Outro}, StoryCase{"2_3", TimelineType::Intro},
                                         StoryCase{"2_4", TimelineType::Intro}, StoryCase{"2_5", TimelineType::Intro},
                                         StoryCase{"2_5", TimelineType::Outro}, StoryCase{"2_6", TimelineType::Intro},
                                         StoryCase{"2_7", TimelineType::Intro}, StoryCase{"2_8", TimelineType::Outro}),
                         [](const auto& info) {
                             return fmt::format("{}_{}", info.param.level, engine::EnumName(info.param.story));
                         });

}  // namespace
