// A tap anywhere on the snail catches it at once, wherever it peeks out: no station or spot may share the tap, nor may
// a guest's bubble or a button of the interface while a shift goes on.

#include "level/world/props/critter.h"

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/widgets/event_system.h"

#include "core/c.h"
#include "data/balance/balance_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "playthrough/own_script.h"
#include "support/game/crowding.h"
#include "support/game/player/level_player.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/ui_manager.h"

namespace {

struct Place {
    std::string location, level, critter;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.critter << " at " << place.level; }

/// Where on the drawn snail the player taps, as a share of its picture from the lower left.
struct Aim {
    std::string name;
    Vec2 share;
};

void PrintTo(const Aim& aim, std::ostream* out) { *out << "its " << aim.name; }

/// The point of the picture at `share` of its drawn extent, on the screen.
Vec2 DrawnPoint(const engine::Object& picture, Vec2 share) {
    const engine::Rect drawn = picture.GetComponent<engine::Renderer>()->Bounds();
    return Vec2(M::CM()->MainCamera()->WorldToScreenPoint({drawn.min + drawn.Size() * share, 0}));
}

class SnailPlaces : public testing::TestWithParam<std::tuple<Place, Aim>> {
protected:
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
};

TEST_P(SnailPlaces, ATapOnTheSnailCatchesItWithoutSendingOdile) {
    const auto& [place, aim] = GetParam();
    // A waiting guest puts the stations and spots that serve it first among shared taps.
    StartOwnScript(game, place.location, place.level,
                   {"ORDER||Otter|TABLE|Tea", "CRITTER||" + place.critter + "||instantShow dontHide"},
                   "SPAWN||Odile|Kitchen|");
    const auto critter = Harness::Find<Critter>(place.critter);
    game.RunUntil([&] { return critter->visible; }, 20, "the snail");
    game.RunSeconds(1);

    const Vec2 point = DrawnPoint(*critter->critter->Find("Picture"), aim.share);
    ASSERT_FALSE(engine::EventSystem::Raycast(point)) << "the interface covers the snail";
    game.TapAt(point);
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound()) << "a tap on its " << aim.name << " missed it";
    EXPECT_FALSE(M::LM()->GetMainOperative()->IsBusy()) << "the tap went to Odile";
}

// Each place in a level whose critter table enables it, tapped in the middle and near two opposite corners of the
// picture, where the shell and the head are drawn.
INSTANTIATE_TEST_SUITE_P(
    , SnailPlaces,
    testing::Combine(testing::Values(Place{"Cafe", "1_2", "SnailShelf"}, Place{"Cafe", "1_5", "SnailSill"},
                                     Place{"Cafe", "1_7", "SnailFloor"}, Place{"Tailor", "2_2", "SnailBench"},
                                     Place{"Tailor", "2_1", "SnailWall"}, Place{"Tailor", "2_1", "SnailFloor"},
                                     Place{"Inn", "3_5", "SnailShelf"}, Place{"Inn", "3_5", "SnailWall"},
                                     Place{"Inn", "3_5", "SnailYard"}),
                     testing::Values(Aim{"Middle", {0.5f, 0.5f}}, Aim{"Shell", {0.3f, 0.35f}},
                                     Aim{"Head", {0.75f, 0.65f}})),
    [](const auto& info) {
        const Place& place = std::get<Place>(info.param);
        return place.location + place.critter + std::get<Aim>(info.param).name;
    });

// In the inn's yard the snail peeks out beside the second bath. While a guest there waits for the towel that
// Odile carries, the bath is what the shift needs next, and yet a tap on the drawn snail, down to the edge of its
// picture nearest the bath, is the snail's.
class SnailBesideANeededBath : public testing::TestWithParam<Aim> {
protected:
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
};

TEST_P(SnailBesideANeededBath, ATapOnTheSnailCatchesIt) {
    StartOwnScript(game, "Inn", "3_1", {"ORDER||Otter|Bath2|Towel", "CRITTER||SnailYard||instantShow dontHide"},
                   "SPAWN||Odile|Kitchen|");
    const auto critter = Harness::Find<Critter>("SnailYard");
    const auto bath = Harness::Find<OrderTarget>("Bath2");
    const auto odile = M::LM()->GetMainOperative();
    game.RunUntil([&] { return bath->customer && bath->customer->IsOrdering(); }, 30, "the guest's order");
    game.Tap("Towel");
    game.RunUntil([&] { return odile->InventoryCount() == 1 && !odile->IsBusy(); }, 20, "Odile with the towel");
    ASSERT_TRUE(critter->visible);

    const Vec2 point = DrawnPoint(*critter->critter->Find("Picture"), GetParam().share);
    ASSERT_FALSE(engine::EventSystem::Raycast(point)) << "the interface covers the snail";
    game.TapAt(point);
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound()) << "a tap on its " << GetParam().name << " missed it";
    EXPECT_FALSE(odile->IsBusy()) << "the tap sent Odile to the bath";
}

INSTANTIATE_TEST_SUITE_P(, SnailBesideANeededBath,
                         testing::Values(Aim{"Middle", {0.5f, 0.5f}}, Aim{"Shell", {0.3f, 0.35f}},
                                         Aim{"Foot", {0.5f, 0.1f}}, Aim{"LowerLeft", {0.15f, 0.15f}},
                                         Aim{"LowerRight", {0.85f, 0.15f}}),
                         [](const auto& info) { return info.param.name; });

/// A person busy with the guests sees the snail late, 5 to 10 s after it peeks out, and takes a moment to reach it.
constexpr double kReactionSeconds = 8;
/// The player is busy at first and notices the snail on this showing, when the guests have come in.
constexpr int kNoticedShowing = 3;

/// A place played in an edition at the difficulty that edition gives a newcomer: easy in the free edition, the
/// settings' medium in the premium one.
struct Shift {
    Place place;
    Edition edition = Edition::FreeToPlay;
    int difficulty = C::EASY_DIFFICULTY;
};

void PrintTo(const Shift& shift, std::ostream* out) {
    PrintTo(shift.place, out);
    *out << " in the " << engine::EnumName(shift.edition) << " edition";
}

class SnailInAShift : public testing::TestWithParam<Shift> {
protected:
    /// The level's own script, with the snail hiding only at the place under test.
    Game game{{.edition = GetParam().edition, .beforeBoot = [place = GetParam().place] {
                   const std::string column = "#" + place.level.substr(place.level.find('_') + 1);
                   OverrideSheet(place.location + "Gameplay", "Critter", {"#object|" + column, place.critter + "|x"});
               }}};
};

TEST_P(SnailInAShift, ATapWhereThePlayerSeesItCatchesItWhileTheGuestsAreServed) {
    const Place& place = GetParam().place;
    game.SetScreenSize(1280, 720);
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(place.level, GetParam().difficulty, TimelineType::Gameplay);
    const auto critter = Harness::Find<Critter>(place.critter);
    const Handle<engine::Object> picture = critter->critter->Find("Picture");

    // The player serves the guests meanwhile, and leaves the snail to this test.
    LevelPlayer player(game, Pace::Slow);
    player.critterNoticeSeconds = std::numeric_limits<float>::max();
    double outSince = 0;
    int showings = 0;
    bool wasOut = false;
    player.PlayUntil(
        [&] {
            if (!std::exchange(wasOut, critter->visible) && critter->visible) {
                outSince = engine::Time::Now();
                ++showings;
            }
            if (!critter->visible) return false;
            const Vec2 at = Harness::ScreenPointOf(picture);
            // Nothing of the interface lies over it, and nobody walks or stands in front of it.
            const bool inSight = !engine::EventSystem::Raycast(at) &&
                                 std::ranges::none_of(engine::FindAllOfType<Actor>(), [&](const Handle<Actor>& actor) {
                                     const auto drawn = DrawnRect(*actor->GetObject());
                                     return drawn && actor->Position().y < critter->critter->Position().y &&
                                            crowding::Body(*drawn).Contains(at);
                                 });
            return showings >= kNoticedShowing && inSight && engine::Time::Now() >= outSince + kReactionSeconds;
        },
        300);
    game.TapAt(Harness::ScreenPointOf(picture));
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound());
}

constexpr int kMedium = 1;

// Every place of every scene, in a level with guests and without the lesson that points the snail out, and the café's
// places in the premium edition.
INSTANTIATE_TEST_SUITE_P(, SnailInAShift,
                         testing::Values(Shift{{"Cafe", "1_4", "SnailShelf"}}, Shift{{"Cafe", "1_5", "SnailSill"}},
                                         Shift{{"Cafe", "1_3", "SnailFloor"}}, Shift{{"Tailor", "2_2", "SnailBench"}},
                                         Shift{{"Tailor", "2_1", "SnailWall"}}, Shift{{"Tailor", "2_2", "SnailFloor"}},
                                         Shift{{"Inn", "3_1", "SnailShelf"}}, Shift{{"Inn", "3_1", "SnailWall"}},
                                         Shift{{"Inn", "3_1", "SnailYard"}},
                                         Shift{{"Cafe", "1_3", "SnailFloor"}, Edition::Premium, kMedium},
                                         Shift{{"Cafe", "1_4", "SnailShelf"}, Edition::Premium, kMedium},
                                         Shift{{"Cafe", "1_5", "SnailSill"}, Edition::Premium, kMedium}),
                         [](const auto& info) {
                             const Place& place = info.param.place;
                             return place.location + place.critter + std::string(engine::EnumName(info.param.edition));
                         });

}  // namespace

namespace {

// A player who reaches for the snail just as its time is up taps it while it shrinks back in. The tap catches it
// there, though the next place to peek from has already been chosen, and no other place stirs.
TEST(SnailGoingBackIn, ATapWhileItShrinksCatchesItWhereItWas) {
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, "Cafe", "1_5", {"ORDER||Otter|TABLE|Tea", "CRITTER||SnailSill SnailFloor||"},
                   "SPAWN||Odile|Kitchen|");
    const std::array places{Harness::Find<Critter>("SnailSill"), Harness::Find<Critter>("SnailFloor")};
    game.RunUntil([&] { return places[0]->visible || places[1]->visible; }, 60, "the snail");
    const auto& tapped = places[0]->visible ? places[0] : places[1];
    const auto& other = places[0]->visible ? places[1] : places[0];
    game.RunUntil([&] { return tapped->Hiding(); }, 60, "the snail going back in");
    game.RunSeconds(0.15f);
    ASSERT_TRUE(tapped->Hiding()) << "still drawn as it shrinks";

    game.TapAt(Harness::ScreenPointOf(tapped->GetObject()));
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound()) << "a tap on the shrinking snail missed it";
    EXPECT_FALSE(M::LM()->GetMainOperative()->IsBusy()) << "the tap went to Odile";
    game.RunSeconds(2);
    EXPECT_FALSE(tapped->visible);
    EXPECT_FALSE(other->visible) << "the other place showed the snail that was caught";
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// Once it has shrunk away, its place takes no tap: the one seen going back in is gone.
TEST(SnailGoingBackIn, ATapAfterItHasShrunkAwayFindsNothing) {
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, "Cafe", "1_5", {"ORDER||Otter|TABLE|Tea", "CRITTER||SnailSill SnailFloor||"},
                   "SPAWN||Odile|Kitchen|");
    const std::array places{Harness::Find<Critter>("SnailSill"), Harness::Find<Critter>("SnailFloor")};
    game.RunUntil([&] { return places[0]->visible || places[1]->visible; }, 60, "the snail");
    const auto& critter = places[0]->visible ? places[0] : places[1];
    game.RunUntil([&] { return critter->Hiding(); }, 60, "the snail going back in");
    game.RunUntil([&] { return !critter->visible; }, 5, "the snail gone");
    game.TapAt(Harness::ScreenPointOf(critter->GetObject()));
    EXPECT_FALSE(M::LM()->MainGameplay()->CritterFound());
}

}  // namespace

namespace {

// While the script's question waits for its answer, the room lies under its shade where no tap reaches the snail: it
// does not spend its peek there, and comes out once the player has answered.
TEST(SnailUnderAQuestion, WaitsForTheAnswerAndThenPeeksOut) {
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, "Cafe", "1_5", {"CRITTER||SnailSill||", "TUTORIAL||Guide||0", "ORDER|1|Otter|TABLE|Tea"},
                   "SPAWN||Odile|Kitchen|");
    const auto critter = Harness::Find<Critter>("SnailSill");
    game.RunUntil([] { return M::UI()->bubbleCanvas->Asking(); }, 10, "the question");
    bool outWhileAsked = false;
    game.afterEachFrame = [&] { outWhileAsked |= critter->visible; };
    game.RunSeconds(2 * (M::BM()->CritterShowTime() + M::BM()->CritterHideTime()));
    game.afterEachFrame = nullptr;
    EXPECT_FALSE(outWhileAsked) << "the snail peeked out under the question";
    ASSERT_TRUE(M::UI()->bubbleCanvas->Asking());

    game.Tap("No");
    game.RunUntil([&] { return critter->visible; }, M::BM()->CritterHideTime() + 2, "the snail once answered");
    game.RunSeconds(1);
    game.TapAt(Harness::ScreenPointOf(critter->critter->Find("Picture")));
    EXPECT_TRUE(M::LM()->MainGameplay()->CritterFound());
}

}  // namespace
