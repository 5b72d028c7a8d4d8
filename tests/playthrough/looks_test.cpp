// Guests in the room at once come in different looks, as far as the level's list of guests allows, and are painted
// in the order in which they stand.

#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"

#include "core/c.h"
#include "data/tables/chance_sheet.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "support/game/crowding.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"

namespace {

/// The kind whose picture each guest in the room wears, by the guest's object name.
std::map<std::string, std::string> LooksInTheRoom() {
    std::map<std::string, std::string> looks;
    const auto add = [&](const engine::Component& guest) {
        looks[guest.Name()] = C::GetActorTemplateName(C::GetDecustomizedName(guest.GetObject()));
    };
    for (const auto& customer : engine::FindAllOfType<Customer>()) add(*customer);
    for (const auto& follower : engine::FindAllOfType<Follower>()) add(*follower);
    return looks;
}

struct Shift {
    const char* level;
    Edition edition;
    Pace pace = Pace::Brisk;
};

void PrintTo(const Shift& shift, std::ostream* out) {
    *out << shift.level << " " << engine::EnumName(shift.edition) << " " << engine::EnumName(shift.pace);
}

// A shift is played whole. Each guest who comes in while some kind of the level's guests is in the room nowhere must
// not wear the look of somebody who is.
class Looks : public testing::TestWithParam<Shift> {};
INSTANTIATE_TEST_SUITE_P(, Looks,
                         testing::Values(Shift{"1_1", Edition::Premium}, Shift{"1_1", Edition::FreeToPlay, Pace::Slow},
                                         Shift{"1_1", Edition::FreeToPlay, Pace::Newcomer},
                                         Shift{"9_1", Edition::FreeToPlay, Pace::Slow},
                                         Shift{"9_1", Edition::FreeToPlay, Pace::Newcomer},
                                         Shift{"1_2", Edition::Premium}, Shift{"1_3", Edition::FreeToPlay},
                                         Shift{"1_4", Edition::Premium}, Shift{"1_5", Edition::FreeToPlay},
                                         Shift{"2_3", Edition::Premium}),
                         [](const auto& info) {
                             return fmt::format("{}_{}_{}", info.param.level, engine::EnumName(info.param.edition),
                                                engine::EnumName(info.param.pace));
                         });

TEST_P(Looks, NoNewGuestLooksLikeOneInTheRoomWhileAKindIsMissing) {
    Game game({.edition = GetParam().edition});
    game.StartLevel(GetParam().level);
    const std::vector<std::string> kinds = M::MM()->CustomerSheet()->GetAll("guests");
    ASSERT_GE(kinds.size(), 3u);

    LevelPlayer player{game, GetParam().pace};
    std::map<std::string, std::string> before;
    std::vector<std::string> twins;
    int newcomers = 0;
    std::string firstShot;
    // Each frame is looked at. Who left since the last frame still counts as in the room, so that a guest who came in
    // before they went is not blamed for their look; guests who come in on one frame are judged together.
    const auto look = [&] {
        const std::map<std::string, std::string> now = LooksInTheRoom();
        std::multiset<std::string> worn;
        std::vector<std::pair<std::string, std::string>> came;
        for (const auto& [name, kind] : before) worn.insert(kind);
        for (const auto& [name, kind] : now) {
            if (before.contains(name) || !engine::Contains(kinds, kind)) continue;
            came.emplace_back(name, kind);
            worn.insert(kind);
        }
        newcomers += static_cast<int>(came.size());
        const auto spare = std::ranges::find_if(kinds, [&](const std::string& kind) { return !worn.contains(kind); });
        for (const auto& [name, kind] : came) {
            if (spare == kinds.end() || worn.count(kind) < 2) continue;
            twins.push_back(fmt::format("{} came as a second {} while nobody was a {}", name, kind, *spare));
            if (firstShot.empty()) firstShot = game.Screenshot(fmt::format("twins_{}", GetParam().level));
        }
        before = now;
    };
    game.afterEachFrame = look;
    player.PlayToResult();
    game.afterEachFrame = nullptr;
    EXPECT_THAT(twins, testing::IsEmpty()) << "the first shown in " << firstShot;
    EXPECT_GE(newcomers, 8);
}

}  // namespace

namespace {

struct Figure {
    std::string name;
    Vec3 foot;
    engine::Rect body;
    /// What the painter sorts by: the higher, the further back.
    float depth;
};

std::vector<Figure> Figures() {
    std::vector<Figure> figures;
    for (const auto& walker : engine::FindAllOfType<PathWalker>()) {
        const auto body = walker->GetComponentInChildren<engine::SkeletonRenderer>();
        if (!body || !body->IsActiveAndEnabled()) continue;
        figures.push_back(
            {walker->Name(), walker->Position(), crowding::Body(body->Bounds()), body->Position().z + body->depthBias});
    }
    return figures;
}

// Every frame of a shift, whoever walks or stands further back than somebody whose body covers theirs is painted
// behind them: guests coming in at the door, leaving, and passing Odile on her walkway alike.
class Painting : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(, Painting, testing::Values("1_4", "2_6"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(Painting, WhoStandsFurtherBackIsPaintedBehind) {
    Game game;
    game.StartLevel(GetParam());
    LevelPlayer player{game, Pace::Slow};
    std::set<std::string> wrong;
    std::string firstShot;
    int crossings = 0;
    game.afterEachFrame = [&] {
        const std::vector<Figure> figures = Figures();
        for (const Figure& back : figures) {
            for (const Figure& front : figures) {
                if (back.foot.y <= front.foot.y + 0.05f || !back.body.Overlaps(front.body)) continue;
                ++crossings;
                if (back.depth > front.depth) continue;
                wrong.insert(fmt::format("{} at {:.2f}, {:.2f} over {} at {:.2f}, {:.2f}", back.name, back.foot.x,
                                         back.foot.y, front.name, front.foot.x, front.foot.y));
                if (firstShot.empty()) firstShot = game.Screenshot(fmt::format("painted_over_{}", GetParam()));
            }
        }
    };
    player.PlayToResult();
    game.afterEachFrame = nullptr;
    EXPECT_THAT(wrong, testing::IsEmpty()) << "the first shown in " << firstShot;
    EXPECT_GE(crossings, 100) << "too few figures were seen in front of one another";
}

}  // namespace
