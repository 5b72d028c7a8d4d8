// The lesson that sends the bun to the guest who asked for it lights the bun on her order, on every shape of screen.

#include <gmock/gmock.h>

#include "engine/widgets/rect_transform.h"

#include "level/presentation/bubbles/bubble.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "playthrough/own_script.h"
#include "support/game/bubble_saying.h"
#include "support/game/player/level_player.h"
#include "tutorials/spotlight_overlay.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/localisation/lang_manager.h"

namespace {

std::string Text(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

struct Shape {
    const char* table;
    int width, height;
};
// GoogleTest finds this overload by the type's namespace and prints a failing parameter as "Table2
// 1280x720" instead of its raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.table << " " << shape.width << "x" << shape.height;
}

class BunLight : public testing::TestWithParam<Shape> {};

TEST_P(BunLight, FallsOnTheBunOfTheOrder) {
    const auto [table, width, height] = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    // The window opens in its own shape, and the player gives it hers.
    game.SetScreenSize(width, height);
    game.RunFrames(2);
    StartOwnScript(game, "Cafe", "1_2", {fmt::format("ORDER||Mouse|{}|Bun", table)}, "SPAWN||Odile|Kitchen|");
    // The words are looked up by key, so the wait for the lesson's bubble holds whatever the text
    // says.
    const std::string words = M::LANG()->Item("tut_cafe_oven_serve");
    LevelPlayer(game).PlayUntil([&] { return BubbleSaying(words); }, 300);
    game.RunSeconds(1);
    game.Screenshot(fmt::format("bun_light_{}_{}x{}", table, width, height));
    // The first object the lesson selects must be the guest's order bubble; it is compared with
    // the first light on the screen.
    const std::vector<Handle<engine::Object>> lit = M::TutorialManager()->CurrentTutorial()->ObjectsToSelect();
    ASSERT_FALSE(lit.empty());
    const Handle<engine::Object> bubble = lit.front();
    ASSERT_TRUE(bubble && bubble->GetComponent<Bubble>());
    const engine::Rect wish = engine::RectTransform::Of(bubble)->ScreenBounds();
    const std::vector<engine::Rect> lights = Game::LessonLights();
    ASSERT_FALSE(lights.empty());
    const engine::Rect light = lights.front();
    // Only the share kLitShare of the light's width and height counts as bright, so the rectangle
    // is shrunk about its centre before the order's middle is looked for in it.
    const engine::Rect bright = engine::Rect::FromCenter(light.Center(), light.Size() * SpotlightOverlay::kLitShare);
    EXPECT_TRUE(bright.Contains(wish.Center())) << "the light " << Text(light) << " misses the order " << Text(wish);
    // Lying within the bright part is not enough: the centres must be less than a quarter of the
    // order's longer side apart, which for an order of 200 by 120 pixels means under 50.
    EXPECT_LT(glm::distance(light.Center(), wish.Center()), 0.25f * std::max(wish.Width(), wish.Height()))
        << "the light " << Text(light) << " stands off the middle of the order " << Text(wish);
}

INSTANTIATE_TEST_SUITE_P(, BunLight,
                         testing::Values(Shape{"Table2", 1280, 720}, Shape{"Table1", 1024, 768},
                                         Shape{"Table2", 1024, 768}, Shape{"Table3", 1024, 768},
                                         Shape{"Table3", 2560, 1080}),
                         [](const auto& info) {
                             // Table2 and Table3 each come with two sizes, so the size has to be
                             // part of the name to keep test names unique, as in Table3_2560x1080.
                             return fmt::format("{}_{}x{}", info.param.table, info.param.width, info.param.height);
                         });

}  // namespace
