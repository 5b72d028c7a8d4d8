// Guests who wait stand where the player sees each of them: in line, at a till, in a room or a bath, on a boat.

#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"

#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "support/game/crowding.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"

namespace {

struct Figure {
    std::string name;
    Vec3 foot;
    engine::Rect drawn;
};

/// The guests who stand on a node of the paths, where every place to wait is: one caught between two nodes, as a lesson
/// that stops the clock holds it mid-step, is on its way and waits nowhere.
std::vector<Figure> Guests() {
    std::vector<Figure> guests;
    const auto add = [&](const PathWalker& guest) {
        const auto body = guest.GetComponentInChildren<engine::SkeletonRenderer>();
        if (body && body->IsActiveAndEnabled() && guest.Current())
            guests.push_back({guest.Name(), guest.Position(), body->Bounds()});
    };
    for (const auto& customer : engine::FindAllOfType<Customer>()) add(*customer);
    for (const auto& follower : engine::FindAllOfType<Follower>()) add(*follower);
    return guests;
}

// A player plays a level of each location for its whole length. Every few seconds, the guests who have not moved since
// the last look are waiting somewhere, and each of them shows its face.
class Crowds : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(, Crowds, testing::Values("1_4", "1_8", "2_4", "2_8"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(Crowds, WhoWaitShowTheirFaces) {
    Game game;
    game.StartLevel(GetParam());
    LevelPlayer player{game, Pace::Slow};
    std::map<std::string, Vec3> before;
    // The most that each guest hid of each other guest's face, as the two stood.
    std::map<std::string, std::string> hidden;
    std::string firstShot;
    int together = 0;
    player.onStep = [&] {
        std::vector<engine::Rect> figures;
        std::vector<std::string> names;
        std::map<std::string, Vec3> now;
        for (const Figure& guest : Guests()) {
            now[guest.name] = guest.foot;
            const auto last = before.find(guest.name);
            if (last == before.end() || glm::distance(last->second, guest.foot) > 0.01f) continue;
            figures.push_back(guest.drawn);
            names.push_back(fmt::format("{} at {:.2f}, {:.2f}", guest.name, guest.foot.x, guest.foot.y));
        }
        before = std::move(now);
        together += figures.size() >= 2;
        for (const std::string& found : crowding::HiddenFaces(figures, names)) {
            if (firstShot.empty()) firstShot = game.Screenshot(fmt::format("hidden_faces_{}", GetParam()));
            const size_t split = found.rfind(": ");
            std::string& share = hidden[found.substr(0, split)];
            share = std::max(share, found.substr(split + 2));
        }
    };
    player.PlayToResult();
    EXPECT_THAT(hidden, testing::IsEmpty()) << "the first shown in " << firstShot;
    EXPECT_GE(together, 10) << "too few looks found guests waiting together";
}

}  // namespace
