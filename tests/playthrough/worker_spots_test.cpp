// A worker at work stands where the guests she serves, and those waiting beside them, keep their faces in sight: not
// in front of a guest's face at a room's door or at a fitting booth.

#include <gmock/gmock.h>

#include "engine/render/screen.h"

#include "level/flow/level_manager.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/node.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/stations/service_point.h"
#include "playthrough/own_script.h"
#include "support/game/crowding.h"
#include "support/game/player/level_player.h"
#include "ui/camera/drawn_rect.h"

namespace {

using engine::Rect;

float Area(const Rect& rect) { return std::max(0.f, rect.Width()) * std::max(0.f, rect.Height()); }

/// A face as the lessons keep off it, from the hat down to the chin, on the screen.
std::optional<Rect> DrawnFace(const engine::Component& character) {
    const std::optional<Rect> face = FaceAndHatInTheWorld(character);
    if (!face) return std::nullopt;
    const Vec2 a = DrawnPoint(*character.GetObject(), {face->min, 0});
    const Vec2 b = DrawnPoint(*character.GetObject(), {face->max, 0});
    return Rect{glm::min(a, b), glm::max(a, b)};
}

struct Work {
    const char* location;
    const char* level;
    std::vector<std::string> rows;
    /// Taps that open the spots for the guests.
    std::vector<std::string> keys;
    /// The spots whose guests must be in place, ordering.
    std::vector<std::string> spots;
};
void PrintTo(const Work& work, std::ostream* out) { *out << work.level; }

// The four shapes of screen that players have, widest first.
constexpr std::pair<int, int> kShapes[] = {{2400, 1000}, {1280, 720}, {1280, 800}, {1024, 768}};

class WorkerSpots : public testing::TestWithParam<Work> {};

TEST_P(WorkerSpots, LeaveTheFacesOfTheGuestsBehindInSight) {
    const Work& work = GetParam();
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, work.location, work.level, work.rows, "SPAWN||Odile|Kitchen|");
    for (const std::string& key : work.keys) {
        game.Tap(key);
        game.RunUntil([] { return !M::LM()->GetMainOperative()->IsBusy(); }, 30, "the key");
    }
    std::vector<Handle<engine::Component>> guests;
    // Where Odile stands to serve each spot.
    std::vector<Handle<Node>> standsAt;
    for (const std::string& name : work.spots) {
        // A room's spot is made by its slot as the key opens it.
        const Handle<engine::Object> place = Harness::Find(name);
        const auto spot = [&] {
            const Handle<OrderTargetSlot> slot = place->GetComponent<OrderTargetSlot>();
            return slot ? slot->orderTarget : place->GetComponent<OrderTarget>();
        };
        game.RunUntil([&] { return spot() && spot()->customer && spot()->customer->IsOrdering(); }, 60,
                      "an order at " + name);
        ASSERT_TRUE(spot()->servicePoint) << name;
        standsAt.emplace_back(spot()->servicePoint->node);
        guests.emplace_back(spot()->customer.Get());
        for (const Handle<Follower>& mate : spot()->customer->followers) guests.emplace_back(mate.Get());
    }
    const Handle<Operative> worker = M::LM()->GetMainOperative();
    for (const auto& [width, height] : kShapes) {
        engine::Screen::SetResolution(width, height, false);
        game.RunFrames(2);
        for (const Handle<Node>& node : standsAt) {
            SCOPED_TRACE(fmt::format("at {} on {}x{}", node->Name(), width, height));
            worker->SetPosition(node->Position());
            game.RunFrames(2);
            const std::optional<Rect> figure = DrawnRect(*worker->GetObject());
            ASSERT_TRUE(figure);
            const Rect body = crowding::Body(*figure);
            for (const Handle<engine::Component>& guest : guests) {
                ASSERT_TRUE(guest);
                // One who stands in front of her, nearer the room's front, is drawn over her and keeps her face.
                if (guest->GetObject()->Position().z < worker->Position().z) continue;
                const std::optional<Rect> face = DrawnFace(*guest);
                ASSERT_TRUE(face) << guest->Name();
                const float share = Area(body.Intersection(*face)) / Area(*face);
                EXPECT_LT(share, 0.1f) << "over the face of " << guest->Name();
            }
        }
        if (width == 1280 && height == 720) game.Screenshot(fmt::format("worker_spots_{}", work.level));
    }
}

INSTANTIATE_TEST_SUITE_P(, WorkerSpots,
                         testing::Values(
                             // Both booths taken, each guest waiting at the curtain for her fitting.
                             Work{"Tailor",
                                  "2_4",
                                  {"ORDER||Mole|Booth1|Waistcoat", "ORDER||Deer|Booth2|Waistcoat"},
                                  {},
                                  {"Booth1", "Booth2"}},
                             // A pair at each room's door, asking for its supper, the tall and the short among them.
                             Work{"Inn",
                                  "3_4",
                                  {"ORDER|1|Otter Mole|HOTEL(key=Key)|Tea", "ORDER|1|Hedgehog Ewe|HOTEL(key=Key)|Tea",
                                   "ORDER|1|Owl Mouse|HOTEL(key=Key)|Tea"},
                                  {"Key", "Key", "Key"},
                                  {"RoomSlot1", "RoomSlot2", "RoomSlot3"}}),
                         [](const auto& info) { return std::string(info.param.location); });

}  // namespace
