#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include "economy/boosters/booster_object.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/path_target.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "level/world/stations/service_point.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "support/harness.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace guest_hands {

float Covered(const engine::Rect& a, const engine::Rect& b) {
    const Vec2 size = glm::max(a.Intersection(b).Size(), Vec2(0));
    return size.x * size.y;
}

std::string Text(const engine::Rect& rect) {
    return fmt::format("({:.2f},{:.2f})-({:.2f},{:.2f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// Where the figure's head is drawn, ears and hat and all, in world units.
std::optional<engine::Rect> HeadOf(const engine::Object& figure) {
    const auto skeleton = figure.GetComponent<engine::SkeletonAnimation>();
    const auto head = skeleton ? skeleton->PoseBoundsUnder("head") : std::nullopt;
    return head ? std::optional(figure.LocalToWorld().Bounds(*head)) : std::nullopt;
}

std::vector<std::pair<std::string, engine::Rect>> Faces() {
    std::vector<std::pair<std::string, engine::Rect>> faces;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest || !guest->GetObject()->IsActive()) continue;
        if (const auto head = HeadOf(*guest->GetObject())) faces.emplace_back(guest->Name(), *head);
        for (const Handle<Follower>& follower : guest->followers) {
            if (const auto head = follower ? HeadOf(*follower->GetObject()) : std::nullopt)
                faces.emplace_back(follower->Name(), *head);
        }
    }
    return faces;
}

std::vector<Handle<Customer>> WaitingAtTheirPlaces() {
    std::vector<Handle<Customer>> waiting;
    for (const Handle<Customer>& guest : M::OM()->customers) {
        const bool there = guest && guest->orderTarget() && guest->currentTarget == guest->orderTarget().Get();
        if (there && guest->CurrentAction() == Customer::Action::Order) waiting.push_back(guest);
    }
    return waiting;
}

engine::Rect Drawn(const engine::Object& object) {
    std::optional<engine::Rect> drawn;
    for (const Handle<engine::Renderer>& renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const engine::Rect bounds = renderer->Bounds();
        drawn = drawn ? engine::Rect{glm::min(drawn->min, bounds.min), glm::max(drawn->max, bounds.max)} : bounds;
    }
    return drawn.value_or(engine::Rect{});
}

engine::Rect SeenByTheCamera() {
    const Handle<engine::Camera> camera = engine::Camera::Main();
    const Vec2 a = Vec2(camera->ViewportToWorldPoint(Vec2(0, 0)));
    const Vec2 b = Vec2(camera->ViewportToWorldPoint(Vec2(1, 1)));
    return {glm::min(a, b), glm::max(a, b)};
}

struct GuestRoom {
    const char* level;
    /// How many guests wait at their places before the hand is put to each of them.
    int guests;
};
void PrintTo(const GuestRoom& room, std::ostream* out) { *out << room.level; }

// Whichever guest a hint or a lesson points at, at her table, on the rug, in the fitting booth or at the desk, the
// hand points at her place or at her, and lies on nobody's face and on no other place, which it would seem to ask a
// tap on, through all its bob; it stays on the screen and near her and her place.
class GuestHand : public testing::TestWithParam<GuestRoom> {};

TEST_P(GuestHand, LiesOnNoFaceAndStaysBesideTheGuest) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(GetParam().level);
    LevelPlayer player(game, Pace::Idle);
    player.PlayUntil([&] { return engine::Count(WaitingAtTheirPlaces()) >= GetParam().guests; }, 300);
    // A lesson that is up keeps the hints away.
    player.PlayUntil([] { return !M::IN()->TutorialBlockActive(); }, 60);
    const Handle<HintPointer> hint = M::HM()->Pointer();
    int pointedAt = 0;
    for (const Handle<Customer>& guest : WaitingAtTheirPlaces()) {
        const Handle<OrderTarget> spot = guest->orderTarget();
        for (engine::Component* place :
             {static_cast<engine::Component*>(spot.Get()), static_cast<engine::Component*>(spot->servicePoint.Get())}) {
            if (!place) continue;
            SCOPED_TRACE(guest->Name() + " at " + place->Name());
            M::HM()->ClearHintPreSpawnTimer();  // no hint of the shift's own takes the hand meanwhile
            hint->DisplayHint(place, guest, true);
            game.RunFrames();
            ASSERT_TRUE(hint->IsActive());
            ++pointedAt;
            if (pointedAt <= 2) game.Screenshot(fmt::format("guest_hand_{}_{}", GetParam().level, pointedAt));
            const engine::Rect figure = Drawn(*guest->GetObject());
            const engine::Rect own = Drawn(*spot->GetObject());
            for (int frame = 0; frame < 50; frame += 5) {
                ASSERT_TRUE(hint->IsActive() && hint->currentHintTarget == place) << "the hand went elsewhere";
                const engine::Rect hand = Drawn(*hint->GetObject());
                for (const auto& [name, face] : Faces()) {
                    EXPECT_LT(Covered(hand, face), 0.03f * Covered(face, face))
                        << "the hand " << Text(hand) << " lies on the face of " << name << " " << Text(face);
                }
                EXPECT_EQ(hand.Intersection(SeenByTheCamera()), hand)
                    << "the hand " << Text(hand) << " leaves the screen";
                for (const Handle<OrderTarget>& other : engine::FindAllOfType<OrderTarget>()) {
                    if (other == spot || !other->GetObject()->IsActive()) continue;
                    const engine::Rect table = Drawn(*other->GetObject());
                    EXPECT_LT(Covered(hand, table), 0.05f * Covered(hand, hand))
                        << "the hand " << Text(hand) << " lies on " << other->Name() << " " << Text(table);
                }
                const Vec2 tip = Vec2(hint->GetObject()->Position());
                const engine::Rect near{glm::min(figure.min, own.min) - Vec2(0.6f),
                                        glm::max(figure.max, own.max) + Vec2(0.6f)};
                EXPECT_TRUE(near.Contains(tip)) << "the tip at " << tip.x << "," << tip.y << ", the guest at "
                                                << Text(figure) << ", her place at " << Text(own);
                game.RunFrames(5);
            }
            hint->Hide();
        }
    }
    EXPECT_GE(pointedAt, GetParam().guests);
}

INSTANTIATE_TEST_SUITE_P(, GuestHand,
                         testing::Values(GuestRoom{"1_2", 2}, GuestRoom{"1_5", 3}, GuestRoom{"2_1", 2},
                                         GuestRoom{"2_2", 2}, GuestRoom{"2_4", 3}, GuestRoom{"3_1", 2},
                                         GuestRoom{"3_6", 3}),
                         [](const auto& info) { return std::string(info.param.level); });

// The hand on a stand at the counter's end, right under the goal's medal, leaves the medal and the HUD's counters in
// sight through all its bob, on every shape of screen: the hand on the urn's top lay over the medal. Pointing up from
// the counter's front, its tip stands on the stand's foot, not down on the drawers where it reads as a tap on them,
// and its cuff stays off the berry basket below.
class StandHand : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(StandHand, LeavesTheGoalsMedalAndTheCountersInSight) {
    const auto [width, height] = GetParam();
    Game game;
    game.SetScreenSize(width, height);
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_3");  // the first shift with the berry basket under the urn
    // The shift's own lessons, as the oven's, would take the hand away as they come.
    M::TutorialManager()->AllowTutorials = false;
    LevelPlayer player(game, Pace::Idle);
    player.PlayUntil([] { return !WaitingAtTheirPlaces().empty(); }, 300);
    const Handle<engine::Camera> camera = engine::Camera::Main();
    const auto onScreen = [&](const engine::Rect& world) {
        const Vec2 a = Vec2(camera->WorldToScreenPoint(Vec3(world.min, 0)));
        const Vec2 b = Vec2(camera->WorldToScreenPoint(Vec3(world.max, 0)));
        return engine::Rect{glm::min(a, b), glm::max(a, b)};
    };
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu.GetHandle();
    ASSERT_TRUE(menu && menu->currentHUD);
    std::vector<Handle<engine::Object>> kept{menu->objectives->GetObject()->FindDescendant("Medal")};
    for (const char* counter : {"Clocks", "Level", "Score"}) {
        kept.push_back(menu->currentHUD->GetObject()->FindDescendant(counter));
    }
    const Handle<HintPointer> hint = M::HM()->Pointer();
    for (const char* stand : {"Tea", "Cocoa"}) {
        SCOPED_TRACE(stand);
        const Handle<engine::Object> station = game.Find(stand);
        ASSERT_TRUE(station);
        M::HM()->ClearHintPreSpawnTimer();
        hint->DisplayHint(station->GetComponent<OperativeTarget>().Get(), nullptr, true);
        game.RunFrames();
        game.Screenshot(fmt::format("stand_hand_{}_{}x{}", stand, width, height));
        ASSERT_TRUE(hint->IsActive());
        const engine::Rect own = Drawn(*station);
        for (int frame = 0; frame < 50; frame += 5) {
            const engine::Rect hand = onScreen(Drawn(*hint->GetObject()));
            for (const Handle<engine::Object>& part : kept) {
                ASSERT_TRUE(part && part->IsActive());
                const engine::Rect drawn = engine::RectTransform::Of(part)->ScreenBounds();
                EXPECT_LT(Covered(hand, drawn), 1)
                    << "the hand " << Text(hand) << " covers " << part->Name() << " " << Text(drawn);
            }
            const Vec2 tip = Vec2(hint->GetObject()->Position());
            const engine::Rect near{own.min - Vec2(0.6f), own.max + Vec2(0.6f)};
            EXPECT_TRUE(near.Contains(tip)) << "the tip at " << tip.x << "," << tip.y << ", the stand at " << Text(own);
            EXPECT_GT(tip.y, station->Position().y - 0.2f)
                << "the tip at " << tip.x << "," << tip.y << " stands under the foot of the stand " << Text(own);
            const engine::Rect basket = onScreen(Drawn(*game.Find("Basket")));
            EXPECT_LT(Covered(hand, basket), 1) << "the hand " << Text(hand) << " covers the basket " << Text(basket);
            game.RunFrames(5);
        }
        hint->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(, StandHand,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

}  // namespace guest_hands

namespace booster_hint {

// Once guests grow impatient, the free edition's hint points at the booster's slot, at the screen's top: by the arrow
// of the lessons, drawn over the interface beside the slot and whole on the screen, not by the level's hand, which
// would lie under the interface and off the screen's edge.
TEST(BoosterHint, PointsAtTheSlotWholeOnTheScreen) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_3");
    const auto onTheBooster = [] {
        const Handle<HintPointer> hint = M::HM() && M::HM()->Initialized() ? M::HM()->Pointer() : nullptr;
        return hint && hint->IsActive() && hint->currentHintTarget &&
               hint->currentHintTarget->GetComponentInParent<BoosterObject>();
    };
    LevelPlayer(game, Pace::Idle).PlayUntil(onTheBooster, 300);
    const Handle<HintPointer> hint = M::HM()->Pointer();
    game.RunSeconds(0.5f);
    game.Screenshot("hint_on_the_booster");
    ASSERT_TRUE(onTheBooster()) << "the hint went elsewhere";
    for (const Handle<engine::Renderer>& hand : hint->GetComponentsInChildren<engine::Renderer>()) {
        EXPECT_FALSE(hand->IsActiveAndEnabled()) << "the hand is drawn under the interface";
    }
    const Handle<engine::Object> arrow = hint->Arrow();
    ASSERT_TRUE(arrow) << "nothing is drawn over the interface";
    const auto slot = engine::RectTransform::Of(hint->currentHintTarget->GetObject());
    const engine::Rect screen{{}, engine::Screen::Size()};
    for (int frame = 0; frame < 30; ++frame) {
        game.RunFrames();
        // The arrow is drawn by the interface's camera, whose world the slot's canvas stands in.
        const auto canvas = engine::Canvas::RootOf(slot->GetObject());
        ASSERT_TRUE(canvas);
        std::optional<engine::Rect> drawn;
        for (const Handle<engine::Renderer>& part : arrow->GetComponentsInChildren<engine::Renderer>()) {
            if (!part->IsActiveAndEnabled()) continue;
            const engine::Rect b = part->Bounds();
            drawn = drawn ? engine::Rect{glm::min(drawn->min, b.min), glm::max(drawn->max, b.max)} : b;
        }
        ASSERT_TRUE(drawn);
        const Vec2 a = canvas->WorldToScreen(drawn->min), b = canvas->WorldToScreen(drawn->max);
        const engine::Rect onScreen{glm::min(a, b), glm::max(a, b)};
        EXPECT_EQ(onScreen.Intersection(screen), onScreen) << "the arrow leaves the screen";
        EXPECT_LE(guest_hands::Covered(onScreen, slot->ScreenBounds()), 0.1f * guest_hands::Covered(onScreen, onScreen))
            << "the arrow lies over the slot";
    }
}

}  // namespace booster_hint

namespace station_hands {

struct Stations {
    const char* level;
    std::vector<const char*> names;
    /// Who stands at each: the waiter, sent there, else the worker of that name, who keeps his place.
    const char* worker = nullptr;
};
void PrintTo(const Stations& room, std::ostream* out) { *out << room.level; }

// The hand on a station keeps off the face of the worker who stands at it, as Odile at the register or Bram at his
// home, and on the screen over the tall fitting booths, whose tops the screen's edge cuts: it points at the station
// from beside it.
class StationHand : public testing::TestWithParam<Stations> {};

TEST_P(StationHand, KeepsOffTheWorkersFaceAndOnTheScreen) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(GetParam().level);
    LevelPlayer player(game, Pace::Idle);
    const char* first = GetParam().names.front();
    player.PlayUntil([&] { return Harness::WhyUntappable(Harness::Find(first)).empty(); }, 60);
    player.PlayUntil([] { return !M::IN()->TutorialBlockActive(); }, 60);
    const Handle<engine::Object> worker =
        GetParam().worker ? Harness::Find(GetParam().worker) : Handle(M::LM()->GetMainOperative()->GetObject());
    ASSERT_TRUE(worker);
    const Handle<HintPointer> hint = M::HM()->Pointer();
    for (const char* name : GetParam().names) {
        SCOPED_TRACE(name);
        const Handle<PathTarget> station = Harness::Find<PathTarget>(name);
        ASSERT_TRUE(station);
        if (!GetParam().worker) worker->SetPosition(station->node->Position());
        game.RunFrames(2);
        M::HM()->ClearHintPreSpawnTimer();
        hint->DisplayHint(station.Get(), nullptr, true);
        game.RunFrames();
        ASSERT_TRUE(hint->IsActive());
        game.Screenshot(fmt::format("station_hand_{}", name));
        for (int frame = 0; frame < 50; frame += 5) {
            const engine::Rect hand = guest_hands::Drawn(*hint->GetObject());
            const std::optional<engine::Rect> face = guest_hands::HeadOf(*worker);
            ASSERT_TRUE(face);
            EXPECT_LT(guest_hands::Covered(hand, *face), 0.03f * guest_hands::Covered(*face, *face))
                << "the hand " << guest_hands::Text(hand) << " lies on the face of " << worker->Name() << " "
                << guest_hands::Text(*face);
            EXPECT_EQ(hand.Intersection(guest_hands::SeenByTheCamera()), hand)
                << "the hand " << guest_hands::Text(hand) << " leaves the screen";
            game.RunFrames(5);
        }
        hint->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(, StationHand,
                         testing::Values(Stations{"2_1", {"Register", "Booth1", "Booth2"}},
                                         Stations{"3_3", {"BramsHome"}, "Bram"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace station_hands
