// The café's stories keep the room in sight: the line along the screen's foot stands on none of its stands, tables nor
// on the till and its desk, no count of the shift stands over the story, the pause button leaves the bell over the door
// alone, and the door, swung open as guests walk out, stays on the screen.

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/lookup.h"
#include "engine/widgets/button.h"

#include "core/c.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/mechanics/stocker.h"
#include "support/game/game.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

float CafeArea(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

std::string CafeText(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// Where a rectangle of the café's room picture is on the screen, given in the picture's pixels from the room's middle,
/// y downwards as the picture is drawn, at 60 pixels to a world unit.
engine::Rect OfTheRoom(Vec2 min, Vec2 max) {
    const Vec3 room = Harness::Find("1_cafe/Backdrop")->Position();
    const auto onScreen = [&](Vec2 at) {
        return Vec2(M::CM()->gameplayCamera->WorldToScreenPoint(room + Vec3(at.x, -at.y, 0) / 60.f));
    };
    const Vec2 a = onScreen(min), b = onScreen(max);
    return {glm::min(a, b), glm::max(a, b)};
}

struct CafeStoryCase {
    const char* level;
    TimelineType story;
};
void PrintTo(const CafeStoryCase& story, std::ostream* out) {
    *out << story.level << "_" << engine::EnumName(story.story);
}

using ScreenSize = std::pair<int, int>;
class CafeStory : public testing::TestWithParam<std::tuple<CafeStoryCase, ScreenSize>> {};
INSTANTIATE_TEST_SUITE_P(, CafeStory,
                         testing::Combine(testing::Values(CafeStoryCase{"1_4", TimelineType::Intro},
                                                          CafeStoryCase{"1_2", TimelineType::Outro}),
                                          testing::Values(ScreenSize(1728, 720), ScreenSize(1280, 720),
                                                          ScreenSize(1280, 800), ScreenSize(1024, 768))),
                         [](const auto& info) {
                             const CafeStoryCase story = std::get<0>(info.param);
                             const ScreenSize shape = std::get<1>(info.param);
                             return fmt::format("{}_{}_{}x{}", story.level, engine::EnumName(story.story), shape.first,
                                                shape.second);
                         });

// At the story's first line, in every language.
TEST_P(CafeStory, KeepsTheRoomInSight) {
    const auto [story, shape] = GetParam();
    for (int language = 0; language < C::kLanguageCount; ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.SetScreenSize(shape.first, shape.second);
        // Back to English before the game goes, whichever way the checks end.
        const EnglishAfterwards english;
        C::SetLanguage(SupportedLanguages(language));
        game.StartLevel(story.level, 0, story.story);
        const auto prompt = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
        game.RunUntil([&] { return prompt->isOpen; }, 20, "the story's first line");
        game.RunSeconds(0.8f);  // the camera settles and the line finds its place
        const engine::Rect screen{{}, engine::Screen::Size()};

        // "Tap to continue" along the foot, clear of the desk, and wholly off the till, the desk's drawers, the stands
        // and the tables, whose feet stand low on a wide screen.
        const engine::Rect line = prompt->ShownLine();
        EXPECT_LT(line.max.y, 0.15f * screen.Height()) << "the line " << CafeText(line) << " has left the foot";
        if (const std::optional<engine::Rect> desk = DrawnRect(*Harness::Find("Desk"))) {
            EXPECT_LT(CafeArea(line.Intersection(*desk)), 0.05f * CafeArea(line))
                << "the line " << CafeText(line) << " covers the desk " << CafeText(*desk);
        }
        std::vector<engine::Rect> kept = DrawnStations();
        std::ranges::copy(DrawnMarks(), std::back_inserter(kept));
        for (const engine::Rect& thing : kept) {
            EXPECT_EQ(CafeArea(line.Intersection(thing)), 0)
                << "the line " << CafeText(line) << " stands on " << CafeText(thing);
        }
        // The stock's pictures stay, as the tarts on their stand, but no digit stands beside them.
        for (const Handle<StockerCounter>& counter : engine::FindAllOfType<StockerCounter>()) {
            const std::optional<engine::Rect> digit = DrawnRect(*counter->GetObject());
            EXPECT_FALSE(digit) << counter->GetObject()->Path() << " shows its count at " << CafeText(*digit);
        }

        if (language == 0) {
            const IngameMenu& menu = *M::UI()->gamePlayMenu.Get();
            const std::optional<engine::Rect> pause = DrawnRect(*menu.menuButton->GetObject());
            ASSERT_TRUE(pause) << "no pause button beside the story";
            // The bell hangs over the door's frame, on its string.
            const engine::Rect bell = OfTheRoom({493, -398}, {515, -378});
            EXPECT_EQ(bell.Intersection(screen), bell) << "the bell " << CafeText(bell) << " is cut by the screen";
            EXPECT_LT(CafeArea(bell.Intersection(*pause)), 1)
                << "the pause button " << CafeText(*pause) << " stands on the bell " << CafeText(bell);
            const engine::Rect frame = OfTheRoom({438, -372}, {570, -142});
            EXPECT_EQ(frame.Intersection(screen), frame) << "the door's frame " << CafeText(frame) << " is cut";
            // Swung open as the till sends a guest out.
            const Handle<engine::Object> open = Harness::Find("1_cafe/Backdrop")->FindDescendant("DoorOpen");
            ASSERT_TRUE(open);
            open->SetActive(true);
            const std::optional<engine::Rect> door = DrawnRect(*open);
            ASSERT_TRUE(door);
            EXPECT_EQ(door->Intersection(screen), *door) << "the open door " << CafeText(*door) << " is cut";
            game.Screenshot(fmt::format("cafe_story_{}_{}_{}x{}", story.level, engine::EnumName(story.story),
                                        shape.first, shape.second));
            open->SetActive(false);
        }
        if (language == int(SupportedLanguages::de) || language == int(SupportedLanguages::ru) || HasFailure()) {
            game.Screenshot(fmt::format("cafe_story_{}_{}_{}_{}x{}", story.level, engine::EnumName(story.story), name,
                                        shape.first, shape.second));
        }
        if (HasFailure()) break;
    }
}

}  // namespace
