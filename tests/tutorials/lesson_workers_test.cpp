#include <set>

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "support/game/crowding.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "tutorials/spotlight_overlay.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/effects/flying_object.h"

namespace {

struct LitStation {
    const char* level;
    const char* step;
    TimelineType from = TimelineType::Gameplay;
    Pace pace = Pace::Slow;
};
void PrintTo(const LitStation& lesson, std::ostream* out) { *out << lesson.level << " " << lesson.step; }

Handle<Tutorial> LessonOnShow(const std::string& id) {
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() && step->uniqueId == id ? step : nullptr;
}

/// The fully lit middle of each light of the lesson, in screen pixels.
std::vector<engine::Rect> LitParts() {
    std::vector<engine::Rect> lit;
    for (const engine::Rect& light : Game::LessonLights()) {
        lit.push_back(engine::Rect::FromCenter(light.Center(), light.Size() * SpotlightOverlay::kLitShare));
    }
    return lit;
}

std::string RectText(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// The guests and their bubbles as the screen shows them.
std::vector<engine::Rect> GuestsDrawn() {
    std::vector<engine::Rect> guests;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest) continue;
        if (const auto figure = DrawnRect(*guest->GetObject())) guests.push_back(*figure);
        const Handle<Bubble> bubble = guest->Bubble();
        if (const auto words = bubble ? DrawnRect(*bubble->GetObject()) : std::nullopt) guests.push_back(*words);
    }
    return guests;
}

bool SeeThrough(const Operative& worker) {
    const auto renderers = worker.GetObject()->GetComponentsInChildren<engine::Renderer>();
    return !renderers.empty() && std::ranges::all_of(renderers, [](const auto& renderer) {
        return !renderer->IsEnabled() || renderer->color.a < 0.5f;
    });
}

// Each of these lessons lights a station at which the waiter, or a helper, has just worked and stands with nothing to
// do. Once the lesson shows, nobody stands in front of what it lights, and stepping aside has cost the shift no time;
// nor has it sent anybody to stand lost among the guests and their bubbles, of whom only an ear would show. On her way
// out of the light she is dimmed with the room, never drawn see-through, and the lesson's bubble keeps its size.
class LessonWorkers : public testing::TestWithParam<LitStation> {};

TEST_P(LessonWorkers, NobodyStandsInFrontOfWhatIsLit) {
    const LitStation lesson = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(lesson.level, 0, lesson.from);
    LevelPlayer(game, lesson.pace).PlayUntil([&] { return LessonOnShow(lesson.step) != nullptr; }, 600);
    const double shownAt = engine::Time::Now();
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    // The words come up with the light or just after it; from then on they keep their size.
    std::optional<Vec2> size;
    std::vector<std::string> ghosts, resized;
    const auto watch = [&] {
        if (!LessonOnShow(lesson.step)) return;
        for (const Handle<Operative>& worker : M::LM()->operatives) {
            if (worker && worker->SteppingAside() && SeeThrough(*worker)) ghosts.push_back(worker->Name());
        }
        const Handle<Bubble> words = step->ShownBubble();
        if (!words) return;
        if (!size) size = words->GetSize();
        if (words->GetSize() != *size) resized.push_back(fmt::format("{}x{}", words->GetSize().x, words->GetSize().y));
    };
    watch();
    game.afterEachFrame = watch;
    game.RunSeconds(1.5f);
    game.afterEachFrame = nullptr;
    game.Screenshot(fmt::format("lesson_workers_{}", lesson.step));
    EXPECT_THAT(ghosts, testing::IsEmpty()) << "drawn see-through on the way out of the light";
    ASSERT_TRUE(size) << "the lesson says nothing";
    EXPECT_THAT(resized, testing::IsEmpty()) << "the bubble was " << size->x << "x" << size->y;

    ASSERT_TRUE(LessonOnShow(lesson.step)) << "the lesson went by on its own";
    EXPECT_EQ(engine::Time::Now(), shownAt) << "the shift's time ran while the lesson showed";
    const std::vector<engine::Rect> lit = LitParts();
    ASSERT_FALSE(lit.empty()) << "the lesson lights nothing";
    for (const Handle<Operative>& worker : M::LM()->operatives) {
        if (!worker) continue;
        const std::optional<engine::Rect> figure = DrawnRect(*worker->GetObject());
        ASSERT_TRUE(figure) << worker->Name();
        // A worker kept at her work in front of it is drawn see-through, and what is lit shows through her.
        if (SeeThrough(*worker)) continue;
        for (const engine::Rect& light : lit) {
            EXPECT_FALSE(figure->Overlaps(light))
                << worker->Name() << " " << RectText(*figure) << " stands in front of the light " << RectText(light);
        }
        for (const engine::Rect& guest : GuestsDrawn()) {
            const Vec2 common = glm::max(figure->Intersection(guest).Size(), Vec2(0));
            EXPECT_LT(common.x * common.y * 3, figure->Width() * figure->Height())
                << worker->Name() << " " << RectText(*figure) << " stands among the guests at " << RectText(guest);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, LessonWorkers,
                         testing::Values(LitStation{"1_2", "cafe_oven_done"}, LitStation{"1_5", "cafe_jam_baked"},
                                         LitStation{"1_5", "cafe_jam"},
                                         LitStation{"1_3", "cafe_basket", TimelineType::Intro},
                                         LitStation{"2_4", "tailor_ledger"},
                                         // Odile has just taken a scarf from the rail, in front of the wool.
                                         LitStation{"2_5", "tailor_wool", TimelineType::Gameplay, Pace::Newcomer},
                                         LitStation{"2_1", "tailor_rail", TimelineType::Gameplay, Pace::Newcomer},
                                         LitStation{"2_1", "tailor_hat", TimelineType::Gameplay, Pace::Newcomer},
                                         // Odile stands at the press, where a quick player has sent her.
                                         LitStation{"3_2", "inn_linen", TimelineType::Gameplay, Pace::Brisk}),
                         [](const auto& info) { return std::string(info.param.step); });

/// A face as the lessons keep off it, from the hat down to the chin, on the screen.
std::optional<engine::Rect> DrawnFace(const engine::Component& character) {
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const std::optional<engine::Rect> face = FaceAndHatInTheWorld(character);
    if (!face) return std::nullopt;
    const Vec2 a = camera->WorldToScreenPoint({face->min, 0}), b = camera->WorldToScreenPoint({face->max, 0});
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

float CoveredShare(const engine::Rect& body, const engine::Rect& face) {
    const Vec2 common = glm::max(body.Intersection(face).Size(), Vec2(0));
    return common.x * common.y / (face.Width() * face.Height());
}

struct AsideOnShape {
    LitStation lesson;
    int width, height;
};
void PrintTo(const AsideOnShape& at, std::ostream* out) {
    *out << at.lesson.step << " " << at.width << "x" << at.height;
}

// A worker who steps aside for a lesson stops where she and everybody else keep their faces in sight, on every shape
// of screen: not behind a guest who stands or walks nearer the front, such as the otter on his way to his table as the
// café's basket is taught, nor in front of anybody's face.
class LessonWorkersAside : public testing::TestWithParam<AsideOnShape> {};

TEST_P(LessonWorkersAside, KeepEveryFaceInSight) {
    const auto& [lesson, width, height] = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    engine::Screen::SetResolution(width, height, false);
    game.RunFrames(2);
    game.StartLevel(lesson.level, 0, lesson.from);
    std::set<std::string> steppedAside;
    const auto anyOnTheWay = [&] {
        bool any = false;
        for (const Handle<Operative>& worker : M::LM()->operatives) {
            if (!worker || !worker->SteppingAside()) continue;
            steppedAside.insert(worker->Name());
            any = true;
        }
        return any;
    };
    game.afterEachFrame = [&] {
        if (LessonOnShow(lesson.step)) anyOnTheWay();
    };
    LevelPlayer(game, lesson.pace).PlayUntil([&] { return LessonOnShow(lesson.step) != nullptr; }, 600);
    game.RunFrames(2);
    game.RunUntil([&] { return !anyOnTheWay(); }, 10, "the workers sent aside to get there");
    game.afterEachFrame = nullptr;
    game.Screenshot(
        fmt::format("lesson_workers_aside_{}_{}_{}x{}", lesson.step, engine::EnumName(lesson.pace), width, height));
    ASSERT_TRUE(LessonOnShow(lesson.step));
    ASSERT_FALSE(steppedAside.empty()) << "nobody stepped aside";
    for (const Handle<Operative>& worker : M::LM()->operatives) {
        if (!worker || !steppedAside.contains(worker->Name())) continue;
        const std::optional<engine::Rect> figure = DrawnRect(*worker->GetObject());
        const std::optional<engine::Rect> face = DrawnFace(*worker);
        ASSERT_TRUE(figure && face) << worker->Name();
        for (const Handle<Actor>& other : engine::FindAllOfType<Actor>()) {
            if (other->GetObject() == worker->GetObject() || !other->GetObject()->IsActive()) continue;
            const std::optional<engine::Rect> drawn = DrawnRect(*other->GetObject());
            if (!drawn) continue;
            if (other->GetObject()->Position().z < worker->Position().z) {
                EXPECT_LT(CoveredShare(crowding::Body(*drawn), *face), 0.1f)
                    << worker->Name() << " " << RectText(*face) << " stands behind " << other->Name() << " "
                    << RectText(*drawn);
            } else if (const std::optional<engine::Rect> theirs = DrawnFace(*other)) {
                EXPECT_LT(CoveredShare(crowding::Body(*figure), *theirs), 0.1f)
                    << worker->Name() << " " << RectText(*figure) << " stands in front of the face of " << other->Name()
                    << " " << RectText(*theirs);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, LessonWorkersAside, testing::ValuesIn([] {
                             std::vector<AsideOnShape> cases;
                             for (const LitStation& lesson :
                                  {LitStation{"1_3", "cafe_basket", TimelineType::Intro},
                                   LitStation{"1_3", "cafe_basket", TimelineType::Intro, Pace::Brisk},
                                   LitStation{"1_3", "cafe_basket", TimelineType::Intro, Pace::Newcomer},
                                   LitStation{"1_2", "cafe_oven_done"}}) {
                                 for (const auto& [width, height] : {std::pair(2400, 1000), std::pair(1280, 720),
                                                                     std::pair(1280, 800), std::pair(1024, 768)}) {
                                     cases.push_back({lesson, width, height});
                                 }
                             }
                             return cases;
                         }()),
                         [](const auto& info) {
                             return fmt::format("{}_{}_{}x{}", info.param.lesson.step,
                                                engine::EnumName(info.param.lesson.pace), info.param.width,
                                                info.param.height);
                         });

// The star bar's lesson, which stops time only once the room is at rest, waits for Bram to walk out of the door
// after the first café shift's talk, rather than holding him in mid-stride in the doorway. Guests, who come and go
// all shift long, are not waited for.
TEST(LessonsAtRest, HoldNoCharacterOfTheStoryInMidStride) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_1", 0, TimelineType::Intro);
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return LessonOnShow("cafe_stars") != nullptr; }, 120);
    game.RunSeconds(0.6f);
    game.Screenshot("lesson_at_rest_cafe_stars");
    ASSERT_TRUE(LessonOnShow("cafe_stars"));
    for (const Handle<Actor>& character : M::LM()->GetActors()) {
        if (!character || character->GetComponent<Customer>() || character->GetComponent<Operative>()) continue;
        const Handle<Movement> movement = character->GetComponent<Movement>();
        EXPECT_FALSE(movement && movement->IsMoving()) << character->Name() << " was stopped in mid-stride";
    }
}

// Things fly in real time, whatever the shift's time does: a tart flying to the stand or to the tray as the
// empty stand's lesson stops time lands as it would, and none hangs in mid-air under the lesson, however the player
// plays up to it.
class LessonsOverFlights : public testing::TestWithParam<Pace> {};
INSTANTIATE_TEST_SUITE_P(, LessonsOverFlights, testing::Values(Pace::Brisk, Pace::Slow, Pace::Newcomer));

TEST_P(LessonsOverFlights, LeaveNothingInMidAir) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_3", 0, TimelineType::Gameplay);
    std::vector<Handle<FlyingObject>> flying;
    LevelPlayer(game, GetParam())
        .PlayUntil(
            [&] {
                if (!LessonOnShow("cafe_basket")) return false;
                flying = engine::FindAllOfType<FlyingObject>();
                return true;
            },
            600);
    game.RunSeconds(1);
    ASSERT_TRUE(LessonOnShow("cafe_basket"));
    for (const Handle<FlyingObject>& flight : flying) {
        EXPECT_FALSE(flight) << flight->GetObject()->Path() << " hangs in mid-air at "
                             << flight->GetObject()->Position().x << "," << flight->GetObject()->Position().y;
    }
    EXPECT_THAT(engine::FindAllOfType<FlyingObject>(), testing::IsEmpty()) << "something set off under the lesson";
}

}  // namespace
