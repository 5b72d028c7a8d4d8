// A worker at work stands where the guests she serves, and those waiting beside them, keep their faces in sight: not
// in front of a guest's face at a room's door, at a fitting booth or in a line, and not under what they wish or pay.

#include <gmock/gmock.h>

#include "engine/render/screen.h"

#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/node.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/stations/service_point.h"
#include "playthrough/own_script.h"
#include "support/game/crowding.h"
#include "support/game/player/level_player.h"
#include "ui/camera/drawn_rect.h"
#include "ui/ui_manager.h"

namespace {

using engine::Rect;

float Area(const Rect& rect) { return std::max(0.f, rect.Width()) * std::max(0.f, rect.Height()); }

std::string Corners(const Rect& rect) {
    return fmt::format("{:.0f},{:.0f}-{:.0f},{:.0f}", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

/// A face as the lessons keep off it, from the hat down to the chin, on the screen.
std::optional<Rect> DrawnFace(const engine::Component& character) {
    const std::optional<Rect> face = FaceAndHatInTheWorld(character);
    if (!face) return std::nullopt;
    const Vec2 a = DrawnPoint(*character.GetObject(), {face->min, 0});
    const Vec2 b = DrawnPoint(*character.GetObject(), {face->max, 0});
    return Rect{glm::min(a, b), glm::max(a, b)};
}

/// Where Odile stands to work at a spot or a slot (at its service point), or at a station.
Handle<Node> StandOf(const std::string& name) {
    const Handle<engine::Object> place = Harness::Find(name);
    if (const Handle<ServicePoint> service = place->GetComponent<ServicePoint>()) return service->node;
    return place->GetComponent<PathTarget>()->node;
}

struct Work {
    const char* name;
    const char* location;
    const char* level;
    std::vector<std::string> rows;
    /// Taps that open the spots for the guests.
    std::vector<std::string> keys;
    /// The spots whose guests must be in place, ordering.
    std::vector<std::string> spots;
    /// Taps that serve some of them, who then wait to pay there: what each is served, then her spot.
    std::vector<std::string> serve;
    /// The queue places that must be full.
    std::vector<std::string> lines;
    /// The spots, slots and stations at which Odile works among them.
    std::vector<std::string> stands;
};
void PrintTo(const Work& work, std::ostream* out) { *out << work.name; }

// The four shapes of screen that players have, widest first.
constexpr std::pair<int, int> kShapes[] = {{2400, 1000}, {1280, 720}, {1280, 800}, {1024, 768}};

class WorkerSpots : public testing::TestWithParam<Work> {};

TEST_P(WorkerSpots, LeaveTheFacesOfTheGuestsBehindInSightAndHerOwnClearOfTheirBubbles) {
    const Work& work = GetParam();
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, work.location, work.level, work.rows, "SPAWN||Odile|Kitchen|");
    const Handle<Operative> worker = M::LM()->GetMainOperative();
    for (const std::string& key : work.keys) {
        game.Tap(key);
        game.RunUntil([&] { return !worker->IsBusy(); }, 30, "the key");
    }
    // A room's spot is made by its slot as the key opens it.
    const auto spotAt = [](const std::string& name) {
        const Handle<engine::Object> place = Harness::Find(name);
        const Handle<OrderTargetSlot> slot = place->GetComponent<OrderTargetSlot>();
        return slot ? slot->orderTarget : place->GetComponent<OrderTarget>();
    };
    for (const std::string& name : work.spots) {
        game.RunUntil([&] { return spotAt(name) && spotAt(name)->customer && spotAt(name)->customer->IsOrdering(); },
                      60, "an order at " + name);
    }
    for (const std::string& tap : work.serve) game.Tap(tap);
    game.RunUntil(
        [&] {
            for (const std::string& name : work.spots) {
                const Handle<Customer> guest = spotAt(name)->customer;
                const bool served = engine::Contains(work.serve, name);
                if (!guest || (served ? !guest->IsWaitingToPay() : !guest->IsOrdering())) return false;
            }
            return true;
        },
        60, "each guest ordering, or waiting to pay once served");
    std::vector<Handle<PathWalker>> guests;
    for (const std::string& name : work.spots) {
        const Handle<Customer> guest = spotAt(name)->customer;
        guests.emplace_back(guest.Get());
        for (const Handle<Follower>& mate : guest->followers) guests.emplace_back(mate.Get());
    }
    for (const auto& [line, guest] : RunUntilTheLinesAreFull(game, work.lines))
        guests.push_back(guest->GetComponent<PathWalker>());
    // Their wishes and their coins on show.
    game.RunSeconds(1);

    for (const auto& [width, height] : kShapes) {
        engine::Screen::SetResolution(width, height, false);
        game.RunFrames(2);
        for (const std::string& stand : work.stands) {
            const Handle<Node> node = StandOf(stand);
            SCOPED_TRACE(fmt::format("at {} on {} on {}x{}", stand, node->Name(), width, height));
            worker->SetPosition(node->Position());
            game.RunFrames(2);
            const std::optional<Rect> figure = DrawnRect(*worker->GetObject());
            ASSERT_TRUE(figure);
            const Rect body = crowding::Body(*figure);
            for (const Handle<PathWalker>& guest : guests) {
                ASSERT_TRUE(guest);
                // One who stands in front of her, nearer the room's front, is drawn over her and keeps her face.
                if (guest->GetObject()->Position().z < worker->Position().z) continue;
                const std::optional<Rect> face = DrawnFace(*guest);
                ASSERT_TRUE(face) << guest->Name();
                const float share = Area(body.Intersection(*face)) / Area(*face);
                EXPECT_LT(share, 0.1f) << "over the face of " << guest->Name();
            }
            const std::optional<Rect> face = DrawnFace(*worker);
            ASSERT_TRUE(face);
            for (const Rect& bubble : M::UI()->bubbleCanvas->ShownBubbleBounds()) {
                EXPECT_LT(Area(bubble.Intersection(*face)) / Area(*face), 0.1f)
                    << "a bubble " << Corners(bubble) << " over her face " << Corners(*face);
            }
        }
        if (width == 1280 && height == 720) game.Screenshot(fmt::format("worker_spots_{}", work.name));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , WorkerSpots,
    testing::Values(
        // Both booths taken, each guest waiting at the curtain for her fitting, and one at the counter who has her
        // scarf and waits to pay.
        Work{.name = "Tailor",
             .location = "Tailor",
             .level = "2_4",
             .rows = {"ORDER||Mole|Booth1|Waistcoat", "ORDER||Deer|Booth2|Waistcoat", "ORDER||Owl|Line1|Scarf"},
             .spots = {"Booth1", "Booth2", "Line1"},
             .serve = {"Scarf", "Line1"},
             .stands = {"Booth1"}},
        // A pair at each room's door, asking for its supper, the tall and the short among them.
        Work{.name = "InnRooms",
             .location = "Inn",
             .level = "3_4",
             .rows = {"ORDER|1|Otter Mole|HOTEL(key=Key)|Tea", "ORDER|1|Hedgehog Ewe|HOTEL(key=Key)|Tea",
                      "ORDER|1|Owl Mouse|HOTEL(key=Key)|Tea"},
             .keys = {"Key", "Key", "Key"},
             .spots = {"RoomSlot1", "RoomSlot2", "RoomSlot3"},
             .stands = {"RoomSlot1", "RoomSlot2", "RoomSlot3"}},
        // Both baths full and both their lines too.
        Work{.name = "InnBaths",
             .location = "Inn",
             .level = "3_8",
             .rows = {"ORDER||Otter Ewe Pig|Bath1|Tea", "ORDER||Mole Ewe Pig|Bath2|Tea",
                      "ORDER||Otter Ewe Pig|TABLE|Tea", "ORDER||Mole Hedgehog Pig|TABLE|Tea"},
             .spots = {"Bath1", "Bath2"},
             .lines = {"BathQueue1", "BathQueue2"},
             .stands = {"Bath1", "Bath2"}},
        // A boat at the launch, asking for its hamper, with the next crew waiting for oars beside it.
        Work{.name = "InnPier",
             .location = "Inn",
             .level = "3_8",
             .rows = {"ORDER||Otter Ewe|BOAT(key=Oars)|Hamper", "ORDER|1|Mole Pig|BOAT(key=Oars)|Hamper"},
             .keys = {"Oars"},
             .spots = {"Launch"},
             .lines = {"PierQueue1"},
             .stands = {"Launch"}}),
    testing::PrintToStringParamName());

}  // namespace
