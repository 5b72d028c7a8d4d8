// How the rooms are framed on the screens that players have, from 5:4 to the widest window.

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/rect_transform.h"

#include "level/world/stations/operative_target.h"
#include "support/game/game.h"
#include "support/game/play_area.h"
#include "ui/camera/camera_manager.h"
#include "ui/ui_manager.h"

namespace {

using engine::Rect;

/// Full screens, as a window keeps within 4:3 and 24:10.
constexpr std::pair<int, int> kScreens[] = {{1280, 1024}, {1024, 768},  {1440, 960},  {1280, 800},
                                            {1920, 1080}, {2560, 1080}, {2880, 1200}, {3840, 1080}};

Rect OnScreen(const engine::Camera& camera, const Rect& world) {
    const Vec2 a(camera.WorldToScreenPoint(Vec3(world.min, 0)));
    const Vec2 b(camera.WorldToScreenPoint(Vec3(world.max, 0)));
    return {glm::min(a, b), glm::max(a, b)};
}

/// The backdrop with everything drawn on it.
Rect Backdrop(engine::Object& room) {
    const Handle<engine::Object> backdrop = room.Find("Backdrop");
    Rect all = backdrop->GetComponent<engine::SpriteRenderer>()->Bounds();
    for (const auto& part : backdrop->GetComponentsInChildren<engine::SpriteRenderer>()) {
        all = all.Including(part->Bounds().min).Including(part->Bounds().max);
    }
    return all;
}

struct Location {
    std::string level, room;
    TimelineType timeline = TimelineType::Gameplay;
};
void PrintTo(const Location& location, std::ostream* out) { *out << location.room; }

class Framing : public testing::TestWithParam<Location> {};
INSTANTIATE_TEST_SUITE_P(, Framing,
                         testing::Values(Location{"9_1", "9_dining_car"}, Location{"1_1", "1_cafe"},
                                         Location{"2_1", "2_tailor"}, Location{"3_1", "3_inn"},
                                         Location{"4_1", "4_goods_yard", TimelineType::Intro},
                                         Location{"5_1", "5_signal_box", TimelineType::Intro}),
                         testing::PrintToStringParamName());

TEST_P(Framing, TheBackdropFillsTheScreenAndStationsAndLampsStayInPlay) {
    Game game;
    game.StartLevel(GetParam().level, 0, GetParam().timeline);
    game.RunSeconds(2);
    const Handle<engine::Object> room = engine::FindByName(GetParam().room);
    ASSERT_TRUE(room);
    const engine::Camera& camera = *M::CM()->gameplayCamera;

    float sizeAtSixteenByNine = 0;
    for (const auto& [width, height] : kScreens) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        engine::Screen::SetResolution(width, height, false);
        engine::Screen::SetFullScreen(true);
        game.RunSeconds(1.2f);
        ASSERT_EQ(engine::Screen::Size(), Vec2(width, height));
        // A wider screen shows more of the sides and never less of the height.
        if (width * 9 == height * 16) sizeAtSixteenByNine = camera.orthographicSize;
        if (width * 9 > height * 16) EXPECT_GE(camera.orthographicSize, sizeAtSixteenByNine - 1e-4f);
        const Rect play = PlayArea();
        const Rect backdrop = OnScreen(camera, Backdrop(*room));
        EXPECT_LE(backdrop.min.x, play.min.x);
        EXPECT_LE(backdrop.min.y, play.min.y);
        EXPECT_GE(backdrop.max.x, play.max.x);
        EXPECT_GE(backdrop.max.y, play.max.y);

        for (const auto& station : room->GetComponentsInChildren<OperativeTarget>()) {
            const auto picture = station->GetComponentInChildren<engine::SpriteRenderer>();
            if (!picture) continue;
            EXPECT_TRUE(play.Contains(OnScreen(camera, picture->Bounds()).Center())) << station->GetObject()->Path();
        }
        // A narrower screen shows less of the room's sides, but always the lamps that hang from its ceiling.
        for (const auto& lamp : room->Find("Backdrop")->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (!engine::HasText(lamp->GetObject()->Name(), "Lamp")) continue;
            const Rect shown = OnScreen(camera, lamp->Bounds());
            const float shadeTop = shown.min.y + shown.Height() * 2 / 3;  // above it only the cord may be cut
            EXPECT_GE(shown.min.y, play.min.y) << lamp->GetObject()->Path();
            EXPECT_LE(shadeTop, play.max.y) << lamp->GetObject()->Path();
        }
    }
}

// A story in the rooms of the counter and its urn, the tailor's and the inn comes closer than play, on every screen,
// but never so close that a station stands cut in two by the screen's edge, as the urn at the counter's end or the till
// would be: each is wholly in view, or out of it.
class StoryFraming : public Framing {};
INSTANTIATE_TEST_SUITE_P(, StoryFraming,
                         testing::Values(Location{"9_1", "9_dining_car"}, Location{"1_1", "1_cafe"},
                                         Location{"2_1", "2_tailor"}, Location{"3_1", "3_inn"}),
                         testing::PrintToStringParamName());

TEST_P(StoryFraming, CutsNoStationInTwo) {
    Game game;
    game.StartLevel(GetParam().level, 0, TimelineType::Intro);
    game.RunSeconds(2);
    const Handle<engine::Object> room = engine::FindByName(GetParam().room);
    ASSERT_TRUE(room);
    const engine::Camera& camera = *M::CM()->gameplayCamera;
    for (const auto& [width, height] : kScreens) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        engine::Screen::SetResolution(width, height, false);
        engine::Screen::SetFullScreen(true);
        game.RunSeconds(1.2f);
        if (width == 1920) game.Screenshot("story_" + GetParam().room);
        const Rect screen{{}, engine::Screen::Size()};
        const Rect backdrop = OnScreen(camera, Backdrop(*room));
        EXPECT_EQ(backdrop.Intersection(screen), screen) << "the story shows past the room's backdrop";
        for (const auto& station : room->GetComponentsInChildren<OperativeTarget>()) {
            const auto picture = station->GetComponentInChildren<engine::SpriteRenderer>();
            if (!picture || !picture->IsActiveAndEnabled()) continue;
            const Rect shown = OnScreen(camera, picture->Bounds());
            const Rect inView = shown.Intersection(screen);
            const bool whole = inView == shown, away = inView.Width() <= 0 || inView.Height() <= 0;
            EXPECT_TRUE(whole || away) << station->GetObject()->Path() << " from " << shown.min.x << "," << shown.min.y
                                       << " to " << shown.max.x << "," << shown.max.y;
        }
    }
}

}  // namespace
