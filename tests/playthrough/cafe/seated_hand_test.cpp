// The hint that asks the player to serve a seated guest points at her table clear of her face, whichever table she
// sits at and however near the screen's edge that table stands.

#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/screen.h"

#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "playthrough/own_script.h"
#include "support/game/player/level_player.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "ui/camera/drawn_rect.h"

namespace {

/// Where the figure's head is drawn on the screen, ears and hat and all, in pixels.
std::optional<engine::Rect> FaceOf(const engine::Object& figure) {
    const auto skeleton = figure.GetComponent<engine::SkeletonAnimation>();
    const auto head = skeleton ? skeleton->PoseBoundsUnder("head") : std::nullopt;
    if (!head) return std::nullopt;
    const engine::Rect world = figure.LocalToWorld().Bounds(*head);
    const Vec2 a = DrawnPoint(figure, {world.min, 0}), b = DrawnPoint(figure, {world.max, 0});
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

engine::Rect Drawn(engine::Object& object) { return DrawnRect(object).value_or(engine::Rect{}); }

float Area(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

std::string Text(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

struct Seat {
    const char* location;
    const char* level;
    const char* table;
    /// Who sits there: the cat alone, or with a friend, who takes the seat at the table's left.
    const char* guests;
    /// What she orders, which Odile fetches from the station of that name.
    const char* item;
    int width, height;
    /// Who else comes, a little later, so that the cat is the first to grow impatient.
    std::vector<std::string> others = {};
};
void PrintTo(const Seat& seat, std::ostream* out) {
    *out << seat.level << " " << seat.table << " " << seat.width << "x" << seat.height;
}

class SeatedHand : public testing::TestWithParam<Seat> {};

// The cat, whose ears stand wide, waits at her table for the tea that Odile carries and does not bring; the hint that
// comes as she grows impatient points at her table and lies on no face, on the screen, all through its bob.
TEST_P(SeatedHand, PointsAtTheTableClearOfTheGuestsFace) {
    const Seat seat = GetParam();
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    game.SetScreenSize(seat.width, seat.height);
    std::vector<std::string> rows{fmt::format("ORDER||{}|{}|{}", seat.guests, seat.table, seat.item)};
    rows.insert(rows.end(), seat.others.begin(), seat.others.end());
    StartOwnScript(game, seat.location, seat.level, rows, "SPAWN||Odile|Kitchen|");
    const auto table = Harness::Find<OrderTarget>(seat.table);
    ASSERT_TRUE(table);
    game.RunUntil([&] { return table->customer && table->customer->IsOrdering(); }, 30, "the order");
    game.Tap(seat.item);
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    game.RunUntil([&] { return odile->InventoryCount() > 0 && !odile->IsBusy(); }, 30, "the tea");

    const Handle<Customer> cat = table->customer;
    std::vector<Handle<engine::Object>> seated{cat->GetObject()};
    for (const Handle<Follower>& friend_ : cat->followers) {
        if (friend_) seated.emplace_back(friend_->GetObject());
    }
    const auto pointedAtHer = [&] {
        const Handle<HintPointer> hint = M::HM()->Pointer();
        const Handle<engine::Component> target = hint && hint->IsActive() ? hint->currentHintTarget : nullptr;
        return target && (target->GetObject() == table->GetObject() ||
                          (table->servicePoint && target->GetObject() == table->servicePoint->GetObject()));
    };
    LevelPlayer(game, Pace::Idle).PlayUntil(pointedAtHer, 180);
    game.Screenshot(fmt::format("seated_hand_{}_{}_{}x{}", seat.level, seat.table, seat.width, seat.height));
    for (int frame = 0; frame < 50; frame += 5) {
        ASSERT_TRUE(pointedAtHer()) << "the hint went elsewhere";
        const engine::Rect hand = Drawn(*M::HM()->Pointer()->GetObject());
        for (const Handle<engine::Object>& guest : seated) {
            const std::optional<engine::Rect> face = FaceOf(*guest);
            ASSERT_TRUE(face);
            EXPECT_LT(Area(hand.Intersection(*face)), 0.03f * Area(*face))
                << "the hand " << Text(hand) << " lies on the face of " << guest->Name() << " " << Text(*face);
        }
        const engine::Rect screen{{}, engine::Screen::Size()};
        EXPECT_EQ(hand.Intersection(screen), hand) << "the hand " << Text(hand) << " leaves the screen";
        // Some sixty pixels of a 720 high screen.
        const Vec2 reach(0.08f * engine::Screen::Size().y);
        const engine::Rect near{glm::min(Drawn(*cat->GetObject()).min, Drawn(*table->GetObject()).min) - reach,
                                glm::max(Drawn(*cat->GetObject()).max, Drawn(*table->GetObject()).max) + reach};
        const Handle<engine::Object> pointer = M::HM()->Pointer()->GetObject();
        const Vec2 tip = DrawnPoint(*pointer, pointer->Position());
        EXPECT_TRUE(near.Contains(tip)) << "the tip at " << tip.x << "," << tip.y << " is far from her and her table";
        game.RunFrames(5);
    }
}

// The cat beside her friend at the café's table nearest the right edge, among other guests; alone at the far table of
// the full café, and of the dining car, and in the tailor's armchair by the screen's right edge.
const std::vector<std::string> kCrowd = {"ORDER|3|Otter Owl|Table1|Cocoa", "ORDER|1|Ewe Pig|Table3|Sandwich"};
INSTANTIATE_TEST_SUITE_P(, SeatedHand,
                         testing::Values(Seat{"Cafe", "1_2", "Table2", "Mole Cat", "Tea", 1280, 720, kCrowd},
                                         Seat{"Cafe", "1_2", "Table2", "Mole Cat", "Tea", 1024, 768, kCrowd},
                                         Seat{"Cafe", "1_7", "Table4", "Cat", "Tea", 1280, 720},
                                         Seat{"Cafe", "1_7", "Table4", "Cat", "Tea", 1024, 768},
                                         Seat{"DiningCar", "9_1", "Table3", "Cat", "Tea", 1280, 720},
                                         Seat{"DiningCar", "9_1", "Table3", "Cat", "Tea", 1024, 768},
                                         Seat{"Tailor", "2_8", "Armchair", "Cat", "Scarf", 1280, 720},
                                         Seat{"Tailor", "2_8", "Armchair", "Cat", "Scarf", 1024, 768}),
                         [](const auto& info) {
                             return fmt::format("{}_{}_{}x{}", info.param.level, info.param.table, info.param.width,
                                                info.param.height);
                         });

}  // namespace
