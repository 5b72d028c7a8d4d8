// What the café's guests, lamps, windows and door do, by taps alone.

#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/labels/score_label.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/queue_target.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/progress_point.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"
#include "playthrough/own_script.h"
#include "profile/player_profile.h"
#include "support/game/crowding.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

class Cafe : public testing::Test {
protected:
    /// Plays rows of "event|delay|actor|place|arg" in that level after an intro that only puts `cast` on stage.
    void Open(const std::string& level, const std::vector<std::string>& rows,
              const std::string& cast = "SPAWN||Odile|Kitchen|") {
        StartOwnScript(game, "Cafe", "1_" + level, rows, cast);
    }

    /// Taps each in turn and waits until Odile is through.
    void Visit(const std::vector<std::string>& names) {
        for (const std::string& name : names) game.Tap(name);
        game.RunUntil([] { return !M::LM()->GetMainOperative()->IsBusy(); }, 30, "the end of the visits");
    }

    /// These rows show the work; its lessons are tested with the shipped tutorials.
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
};

TEST_F(Cafe, AGuestHangsItsScarfReadsThePaperAtItsTableAndLeavesByTheOpenDoor) {
    Open("7", {"ORDER||Otter|Table1|Newspaper"});
    const auto table = Harness::Find<OrderTarget>("Table1");
    const auto scarf = Harness::Find("CoatStand")->Find("Table1");
    const auto paper = Harness::Find("Table1")->Find("Paper");
    const auto door = Harness::Find("Backdrop")->Find("DoorOpen");
    EXPECT_FALSE(scarf->IsActive());
    EXPECT_FALSE(door->IsActive());

    game.RunUntil([&] { return scarf->IsActive(); }, 30, "the scarf on its hook");
    const Handle<Customer> guest = table->customer;
    ASSERT_TRUE(guest);
    EXPECT_FALSE(guest->IsOrdering()) << "the scarf goes up as the guest walks in, before it orders";
    EXPECT_FALSE(Harness::Find("CoatStand")->Find("Table2")->IsActive());

    game.RunUntil([&] { return guest->IsOrdering(); }, 30, "the order");
    EXPECT_FALSE(paper->IsActive());
    Visit({"Newspaper", "Table1"});
    game.RunUntil([&] { return paper->IsActive(); }, 3, "the paper spread on the table");

    game.RunUntil([&] { return guest->IsWaitingToPay(); }, 30, "the walk to the till");
    EXPECT_FALSE(scarf->IsActive()) << "the guest takes its scarf when it leaves its table";
    EXPECT_FALSE(door->IsActive());
    Visit({"Register"});
    game.RunUntil([&] { return door->IsActive(); }, 10, "the door opening for the leaving guest");
    EXPECT_TRUE(guest->paid);
    game.RunUntil([&] { return !guest; }, 30, "the guest to be gone");
    EXPECT_FALSE(door->IsActive());

    EXPECT_TRUE(paper->IsActive()) << "the paper stays until the table is cleared";
    Visit({"Table1"});
    EXPECT_FALSE(table->isDirty);
    EXPECT_FALSE(paper->IsActive());
}

// A table tapped while its guest is still on the way is served once the guest has ordered, without a second tap. Work
// tapped while Odile waits there goes first, and she comes back to the table after it.
TEST_F(Cafe, ATableTappedBeforeItsGuestOrdersIsServedOnceItHas) {
    Open("7", {"ORDER|2|Otter|Table1|Tea"});
    const auto table = Harness::Find<OrderTarget>("Table1");
    const auto place = table->GetComponent<ServicePoint>();
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    game.RunUntil([&] { return table->customer && !M::UI()->buttonBlocker->blockerShown; }, 30, "the guest on its way");
    const Handle<Customer> otter = table->customer;
    game.Tap("Table1");
    game.RunUntil(
        [&] { return odile->currentInteractiontarget == place && !odile->GetComponent<Movement>()->IsMoving(); }, 30,
        "Odile at the table");
    ASSERT_FALSE(otter->IsOrdering()) << "Odile is at the table before the guest has ordered";

    game.Tap("Tea");
    game.RunUntil([&] { return odile->InventoryCount() == 1; }, 30, "the cup");
    EXPECT_TRUE(odile->HasTargetInSchedule(place)) << "she comes back to the table";
    game.RunUntil([&] { return otter->order && otter->order->Complete(); }, 30, "the tea served");
    EXPECT_TRUE(otter->order->Success());
    EXPECT_EQ(odile->InventoryCount(), 0);
}

// The till tapped while its guest is still on the way there takes her money once she has come, without a second tap;
// work tapped while Odile waits there goes first, and she comes back to the till after it.
TEST_F(Cafe, TheTillTappedBeforeItsGuestComesTakesHerMoneyOnceSheHas) {
    for (const bool teaMeanwhile : {false, true}) {
        SCOPED_TRACE(teaMeanwhile ? "with tea tapped meanwhile" : "Odile waiting");
        Open("7", {"ORDER||Otter|Table1|Tea"});
        const auto table = Harness::Find<OrderTarget>("Table1");
        const Handle<CheckoutRegister> till = engine::FindOfType<CheckoutRegister>();
        const Handle<Operative> odile = M::LM()->GetMainOperative();
        game.RunUntil([&] { return table->customer && table->customer->IsOrdering(); }, 30, "the order");
        const Handle<Customer> otter = table->customer;
        Visit({"Tea", "Table1"});
        game.RunUntil([&] { return otter->nextAction == Customer::Action::Checkout; }, 60, "the guest on her way");

        game.Tap("Register");
        game.RunUntil(
            [&] { return odile->currentInteractiontarget == till && !odile->GetComponent<Movement>()->IsMoving(); }, 30,
            "Odile at the till");
        ASSERT_FALSE(otter->IsWaitingToPay()) << "Odile is at the till before the guest has come";
        if (teaMeanwhile) {
            game.Tap("Tea");
            game.RunUntil([&] { return odile->InventoryCount() == 1; }, 30, "the cup");
            EXPECT_TRUE(odile->HasTargetInSchedule(till)) << "she comes back to the till";
        }
        game.RunUntil([&] { return otter->paid; }, 30, "the guest paying");
        EXPECT_FALSE(odile->HasTargetInSchedule(till));
    }
}

// The bonus for a whole order rises over the guest that earned it, clear of its bubble, which ticks the order off as it
// closes, and of the hearts over that bubble.
TEST_F(Cafe, TheFullOrderBonusRisesClearOfTheBubbleAndItsHearts) {
    Open("7", {"INVENTORY||Odile||4", "ORDER||Otter|Table1|Tea Cocoa"});
    const auto table = Harness::Find<OrderTarget>("Table1");
    game.RunUntil([&] { return table->customer && table->customer->IsOrdering(); }, 30, "the order");
    const auto fullOrder = [] {
        for (const auto& label : engine::FindAllOfType<BonusLabel>()) {
            if (label->GetObject()->IsActive() && label->title->GetText() == M::LANG()->Item("bonus_full_order"))
                return label;
        }
        return Handle<BonusLabel>();
    };
    Visit({"Tea", "Cocoa", "Table1"});
    game.RunUntil([&] { return fullOrder() != nullptr; }, 10, "the bonus for the whole order");

    const auto boundsOf = [](engine::Object* object) { return engine::RectTransform::Of(object)->ScreenBounds(); };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        const engine::Rect both = a.Intersection(b);
        return both.Width() > 0 && both.Height() > 0;
    };
    int frames = 0;
    game.RunUntil(
        [&] {
            const Handle<BonusLabel> label = fullOrder();
            if (!label) return true;
            const engine::Rect box = label->rectTransform()->ScreenBounds();
            for (const auto& bubble : engine::FindAllOfType<Bubble>()) {
                if (!bubble->GetObject()->IsActive()) continue;
                EXPECT_FALSE(overlap(box, bubble->BubbleRT()->ScreenBounds())) << "over a bubble";
                for (const auto& heart : bubble->GetComponentsInChildren<BubbleHeartContainer>()) {
                    if (heart->GetObject()->IsActive()) {
                        EXPECT_FALSE(overlap(box, boundsOf(heart->GetObject()))) << "over a heart";
                    }
                }
            }
            return ++frames > 30;
        },
        5, "the bonus to rise");
    EXPECT_GT(frames, 0);
}

// Labels said high up, as by the snail on a shelf under the ceiling, show whole all their life, a score and a bonus,
// also the older of two that makes way for the newer: none rises past the top edge.
TEST_F(Cafe, LabelsSaidUnderTheTopEdgeStayWholeOnScreen) {
    Open("7", {});
    const Handle<BubbleSpeaker> till = engine::FindOfType<CheckoutRegister>()->GetComponent<BubbleSpeaker>();
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    const float top = M::CM()->GetCameraConstraints(M::CM()->gameplayCamera.Get())[3];
    // How far the speaker's bubble point is below the top edge, in the world's units.
    for (const float below : {-0.5f, 0.f, 0.3f, 1.f, 2.f}) {
        SCOPED_TRACE(fmt::format("{} below the top", below));
        const Handle<engine::Object> speaker = till->GetObject();
        speaker->SetPosition(speaker->Position() + Vec3(0, top - below - till->BubblePoint().y, 0));
        labels.ShowScoreLabel(till->BubblePoint(), 25);
        labels.ShowScoreLabel(till, 10, "Combo: 2");
        labels.ShowScoreLabel(till, 50, "Snail Found");
        const std::vector<Handle<ScoreLabel>> shown = labels.scoreLabels;
        ASSERT_EQ(shown.size(), 3u);
        const engine::Rect screen{{}, engine::Screen::Size()};
        int frames = 0;
        game.RunUntil(
            [&] {
                ++frames;
                for (const Handle<ScoreLabel>& label : shown) {
                    if (!label || !engine::Contains(labels.scoreLabels, label)) continue;
                    const engine::Rect box = label->rectTransform()->ScreenBounds();
                    EXPECT_TRUE(screen.Contains(box.min) && screen.Contains(box.max))
                        << "a label reaches " << box.max.y << " on a screen " << screen.max.y << " high, frame "
                        << frames;
                }
                return std::ranges::none_of(
                    shown, [&](const auto& label) { return label && engine::Contains(labels.scoreLabels, label); });
            },
            5, "the labels to fade");
        if (HasFailure()) return;
    }
}

/// The drawn box of each guest that stands still on a place where guests wait: a line's spot, a follower's place beside
/// it, or a spot at the till.
std::vector<engine::Rect> WaitingGuests() {
    std::vector<engine::Vec2> places;
    for (const auto& spot : engine::FindAllOfType<QueueTarget>()) {
        const auto order = spot->GetComponent<OrderTarget>();
        if (order && order->paymentType != PaymentType::Here) continue;
        places.push_back(engine::Vec2(spot->node->Position()));
        for (const auto& follower : spot->GetFollowerTargets())
            places.push_back(engine::Vec2(follower->node->Position()));
    }
    std::vector<engine::Rect> boxes;
    const auto add = [&](const PathWalker& guest) {
        const engine::Vec2 at(guest.Position());
        if (std::ranges::none_of(places, [&](engine::Vec2 place) { return glm::distance(place, at) < 0.05f; })) return;
        boxes.push_back(guest.GetComponentInChildren<engine::SkeletonRenderer>()->Bounds());
    };
    for (const auto& guest : engine::FindAllOfType<Customer>()) add(*guest);
    for (const auto& guest : engine::FindAllOfType<Follower>()) add(*guest);
    return boxes;
}

// Two pairs who wait for a table at the door each show their face: of two, the one in front covers little of the
// other's head.
TEST_F(Cafe, GuestsWaitingAtTheDoorStandClearOfEachOther) {
    Open("7", {"ORDER||Otter|Table1|Tea", "ORDER||Mouse|Table2|Tea", "ORDER||Owl|Table3|Tea", "ORDER||Cat|Table4|Tea",
               "ORDER|1|Ewe Pig|Table1|Tea", "ORDER|1|Mole Hedgehog|Table1|Tea"});
    game.RunUntil([] { return WaitingGuests().size() == 4; }, 60, "four guests waiting at the door");
    game.RunSeconds(1);
    EXPECT_THAT(crowding::HiddenFaces(WaitingGuests()), testing::IsEmpty()) << "at the door";
}

// The dining car's tables are for one, so its till's line holds one who waits behind two who pay.
TEST(DiningCar, GuestsWaitingAtTheTillStandClearOfEachOther) {
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, "DiningCar", "9_1",
                   {"ORDER||Otter|Line1|Tea", "ORDER||Owl|Line2|Tea", "ORDER|1|Cat|Line2|Tea"},
                   "SPAWN||Odile|StageLeft|");
    game.RunUntil([] { return WaitingGuests().size() == 3; }, 60, "three guests waiting at the till");
    game.RunSeconds(1);
    EXPECT_THAT(crowding::HiddenFaces(WaitingGuests()), testing::IsEmpty());
}

// Where Odile stands to serve a table, its guest's order leaves her face in sight: an order of three shows over its
// guest and the table, beside her. She is measured as she arrives with the first thing, the bubble still whole, and as
// she stands there afterwards, once the bubble has opened again with the rest.
TEST(Tables, TheOrdersLeaveTheWaitersFaceInSightWhileSheServes) {
    struct Room {
        const char* location;
        const char* level;
        std::vector<std::string> tables;
    };
    const Room rooms[] = {{"DiningCar", "9_1", {"Table1", "Table2", "Table3"}},
                          {"Cafe", "1_7", {"Table1", "Table2", "Table3", "Table4"}}};
    const char* guests[] = {"Otter", "Owl", "Cat", "Mouse"};
    for (const auto& [location, level, tables] : rooms) {
        for (size_t i = 0; i < tables.size(); ++i) {
            const std::string& name = tables[i];
            SCOPED_TRACE(fmt::format("{} {}", location, name));
            Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
            StartOwnScript(game, location, level, {fmt::format("ORDER||{}|{}|Tea Cocoa Sandwich", guests[i], name)},
                           "SPAWN||Odile|Kitchen|");
            const auto table = Harness::Find<OrderTarget>(name);
            game.RunUntil([&] { return table->customer && table->customer->IsOrdering(); }, 30, "the order");
            game.RunSeconds(1);
            const Handle<Operative> odile = M::LM()->GetMainOperative();
            // The most of that one's face that a bubble covers. The bounds of a seated guest's skeleton reach above its
            // drawn head, so the measure holds for the standing waiter alone.
            const auto coveredFace = [&](const PathWalker& who) {
                const engine::Rect figure = who.GetComponentInChildren<engine::SkeletonRenderer>()->Bounds();
                const engine::Rect face = crowding::Face(figure);
                const auto camera = M::CM()->gameplayCamera;
                const Vec2 a(camera->WorldToScreenPoint({face.min, 0})), b(camera->WorldToScreenPoint({face.max, 0}));
                const engine::Rect onScreen{glm::min(a, b), glm::max(a, b)};
                float covered = 0;
                for (const engine::Rect& bubble : M::UI()->bubbleCanvas->ShownBubbleBounds()) {
                    const engine::Rect both = bubble.Intersection(onScreen);
                    if (both.Width() > 0 && both.Height() > 0)
                        covered =
                            std::max(covered, both.Width() * both.Height() / (onScreen.Width() * onScreen.Height()));
                }
                return covered;
            };
            const Handle<Customer> guest = table->customer;
            const auto bubbleOpen = [&] {
                const auto speaker = guest->GetComponent<BubbleSpeaker>();
                return speaker && speaker->bubble && speaker->bubble->IsActive() && !speaker->bubble->IsHiding();
            };
            const auto expectFacesInSight = [&](const std::string& when) {
                ASSERT_TRUE(bubbleOpen()) << when;
                EXPECT_LT(coveredFace(*odile), 0.1f)
                    << when << ", shown in " << game.Screenshot(fmt::format("waiter_{}_{}", location, name));
            };
            game.Tap("Tea");
            game.RunUntil([&] { return !odile->IsBusy(); }, 30, "the tea");
            game.Tap(name);
            // She has arrived once she stands still where she serves it from.
            const Vec3 servedFrom = table->GetComponent<ServicePoint>()->node->Position();
            Vec3 last = odile->Position();
            game.RunUntil(
                [&] {
                    const Vec3 now = std::exchange(last, odile->Position());
                    return glm::distance(now, last) < 1e-4f && glm::distance(Vec2(now), Vec2(servedFrom)) < 0.05f;
                },
                30, "Odile at the table");
            expectFacesInSight("as she arrives");
            game.RunUntil([&] { return !odile->IsBusy(); }, 30, "the service");
            // The bubble closes as she serves and opens again with what is left.
            game.RunUntil(bubbleOpen, 10, "the rest of the order");
            game.RunSeconds(1);
            expectFacesInSight("as she stands there");
        }
    }
}

TEST_F(Cafe, OnlyThePaperIsSpreadOnTheTable) {
    Open("7", {"ORDER||Otter|Table2|Tea"});
    const auto table = Harness::Find<OrderTarget>("Table2");
    game.RunUntil([&] { return table->customer && table->customer->IsOrdering(); }, 30, "the order");
    Visit({"Tea", "Table2"});
    game.RunUntil([&] { return table->customer->order->Complete(); }, 3, "the tea");
    EXPECT_FALSE(Harness::Find("Table2")->Find("Paper")->IsActive());
}

TEST_F(Cafe, PipPointsAtTheGrimeWhileOdileWashesAWindow) {
    Open("7", {}, "SPAWN||Odile Pip|Kitchen Aside|");
    const auto window = Harness::Find("Furniture")->Find("Window1")->GetComponent<ProgressPoint>();
    game.RunUntil([&] { return window->GetObject()->IsActive(); }, 10, "the windows to need washing");
    Handle<Actor> pip;
    for (const auto& actor : M::LM()->GetActors()) {
        if (actor && actor->Name() == "Pip") pip = actor;
    }
    ASSERT_TRUE(pip);
    EXPECT_NE(pip->GetCurrentAnimationName(), "point");

    game.Tap("Window1");
    game.RunUntil([&] { return window->progress > 0; }, 10, "the washing");
    EXPECT_EQ(pip->GetCurrentAnimationName(), "point");
    game.Tap("Tea");
    game.RunUntil([] { return !M::LM()->GetMainOperative()->IsBusy(); }, 20, "the tea");
    EXPECT_LT(window->progress, 1);
    EXPECT_EQ(pip->GetCurrentAnimationName(), "ambient");
}

// Odile fills the oven from beside it and waits there, so that the buns in its window and its dial stay in sight.
TEST_F(Cafe, OdileAtTheOvenLeavesItsWindowAndDialInSight) {
    Open("2", {});
    Visit({"Oven"});
    const auto oven = Harness::Find("Oven");
    ASSERT_TRUE(oven->Find("BunRaw")->IsActive());
    const auto body = DrawnRect(*M::LM()->GetMainOperative()->GetObject());
    ASSERT_TRUE(body);
    for (const char* part : {"BunRaw", "Dial"}) {
        const auto drawn = DrawnRect(*oven->Find(part));
        ASSERT_TRUE(drawn) << part;
        EXPECT_LT(crowding::CoveredShare(*body, *drawn), 0.05f) << "Odile stands in front of the oven's " << part;
    }
}

TEST_F(Cafe, TheTartStandShowsAsManyTartsAsItHolds) {
    Open("3", {});
    const auto stand = Harness::Find<Stocker>("Tart");
    const auto shown = [&] {
        std::vector<std::string> pictures;
        for (const auto& child : stand->GetObject()->Children()) {
            if (child->IsActive() && child->Name().starts_with("Tarts")) pictures.push_back(child->Name());
        }
        if (stand->GetComponent<engine::SpriteRenderer>()->IsEnabled()) pictures.push_back("the stand's own picture");
        return pictures;
    };
    using Pictures = std::vector<std::string>;
    EXPECT_EQ(shown(), Pictures{"Tarts3"});
    for (const char* left : {"Tarts2", "Tarts1", "Tarts0"}) {
        Visit({"Tart"});
        EXPECT_EQ(shown(), Pictures{left}) << stand->Count() << " left";
    }
    Visit({"Basket"});
    game.RunSeconds(2);  // the berries fly to the stand
    EXPECT_EQ(stand->Count(), 4);
    EXPECT_EQ(shown(), Pictures{"Tarts4"});
}

TEST_F(Cafe, TheLampsOfTheShutCafeComeOnAsOdileOpensIt) {
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("level_goal");  // its lesson would hold the shift and the lamps
    game.StartLevel("1_1", 0, TimelineType::Intro);
    const auto glows = {Harness::Find("Lamp1")->Find("Glow"), Harness::Find("Lamp2")->Find("Glow")};
    const auto lit = [&] { return std::ranges::all_of(glows, [](const auto& glow) { return glow->IsActive(); }); };
    const auto dark = [&] { return std::ranges::none_of(glows, [](const auto& glow) { return glow->IsActive(); }); };
    game.RunUntil(dark, 2, "the shut café to be dark");
    // Each tap moves the talk on, as a player's does, until Odile is at work.
    for (int tap = 0; tap < 120 && !M::LM()->GetMainOperative(); ++tap) {
        game.TapAt({640, 360});
        game.RunSeconds(0.5f);
        ASSERT_TRUE(dark());
    }
    ASSERT_TRUE(M::LM()->GetMainOperative());
    game.RunUntil(lit, 3, "the lamps to come on");
}

// Taps queued while Odile is on her way, as a player makes them: the buns that are ready, the paper, then the guest who
// ordered both. Each accepted tap is a visit, so the guest gets the buns with the paper.
TEST(CafeOven, ReadyBunsTappedOnTheWayGoToTheGuestWithThePaper) {
    struct Case {
        const char* what;
        std::vector<std::string> carried;  // fetched before the buns are ready
        std::vector<std::string> before;   // taps already queued ahead of the buns
    };
    const Case cases[] = {{"Odile free", {}, {}},
                          {"Odile on her way to the tea", {}, {"Tea"}},
                          {"Odile fetching tea and cocoa", {}, {"Tea", "Cocoa"}},
                          {"Odile carrying two, off for berries", {"Cocoa", "Tart"}, {"Basket"}}};
    for (const auto& [what, carried, before] : cases) {
        SCOPED_TRACE(what);
        Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
        StartOwnScript(game, "Cafe", "1_7", {"INVENTORY||Odile||4", "ORDER||Otter|Table1|Newspaper Bun"},
                       "SPAWN||Odile|Kitchen|");
        const auto oven = Harness::Find<ItemCooker>("Oven");
        const auto table = Harness::Find<OrderTarget>("Table1");
        const auto odile = M::LM()->GetMainOperative();
        game.Tap("Oven");
        for (const std::string& name : carried) game.Tap(name);
        game.RunUntil([&] { return oven->HasCookedItem() && !odile->IsBusy(); }, 30, "the buns to bake");
        game.RunUntil([&] { return table->customer && table->customer->IsOrdering(); }, 30, "the order");
        for (const std::string& name : before) game.Tap(name);
        for (const std::string& name : {"Oven", "Newspaper", "Table1"}) game.Tap(name);
        game.RunUntil([&] { return !odile->IsBusy(); }, 40, "the end of the visits");
        game.RunSeconds(1);  // what she hands over flies to the table
        ASSERT_TRUE(table->customer);
        EXPECT_THAT(table->customer->order->itemsLeft, testing::IsEmpty());
        EXPECT_FALSE(oven->HasCookedItem()) << "the buns were left in the oven";
    }
}

// The shift ends while buns bake: they stay as they were, neither baked on nor burned, however long what follows lasts.
TEST(CafeOven, StopsBakingWhenTheShiftEnds) {
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    StartOwnScript(game, "Cafe", "1_7", {"ENDLEVEL|4|||"}, "SPAWN||Odile|Kitchen|");
    const auto oven = Harness::Find<ItemCooker>("Oven");
    game.Tap("Oven");
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; }, 10, "the buns in the oven");
    game.RunUntil([] { return !world::Gameplay()->IsActive(); }, 30, "the shift's end");
    ASSERT_EQ(oven->currentSate, CookerState::Cooking) << "the buns were still baking when the shift ended";
    game.RunSeconds(40);
    ASSERT_TRUE(oven);
    EXPECT_EQ(oven->currentSate, CookerState::Cooking);
}

// Buns taken out onto a tray with too little room are not lost: what does not fit stays in the oven, still ready.
TEST(CafeOven, BunsThatDoNotFitOnTheTrayStayInTheOven) {
    struct Case {
        const char* what;
        std::vector<std::string> carried;  // on the tray before the buns are taken out
        std::vector<std::string> before;   // taps queued just ahead of the oven
        bool fits;
    };
    const Case cases[] = {{"one slot free", {"Tea", "Cocoa", "Tart"}, {}, true},
                          {"the tray full", {"Tea", "Cocoa", "Tart", "Tea"}, {}, false},
                          {"the last slot taken on the way", {"Tea", "Cocoa", "Tart"}, {"Tea"}, false},
                          {"the last two taken on the way", {"Tea", "Cocoa"}, {"Tart", "Tea"}, false}};
    for (const auto& [what, carried, before, fits] : cases) {
        SCOPED_TRACE(what);
        Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
        StartOwnScript(game, "Cafe", "1_7", {"INVENTORY||Odile||4"}, "SPAWN||Odile|Kitchen|");
        const auto oven = Harness::Find<ItemCooker>("Oven");
        const auto bun = Harness::Find("Oven")->Find("Bun")->GetComponent<Item>();
        const auto odile = M::LM()->GetMainOperative();
        const auto idle = [&] { return !odile->IsBusy(); };
        game.Tap("Oven");
        for (const std::string& name : carried) game.Tap(name);
        game.RunUntil([&] { return oven->HasCookedItem() && idle(); }, 30, "the buns to bake");
        ASSERT_EQ(odile->InventoryCount(), static_cast<int>(carried.size()));

        for (const std::string& name : before) game.Tap(name);
        game.Tap("Oven");
        game.RunUntil(idle, 30, "the end of the visits");
        game.RunSeconds(1);
        EXPECT_LE(odile->InventoryCount(), odile->InventorySize());
        EXPECT_EQ(odile->GetItemCount(bun), fits ? 1 : 0);
        EXPECT_EQ(oven->HasCookedItem(), !fits) << "the buns are on the tray or in the oven, never gone";
    }
}

// Taps made ahead as quickly as a player makes them are all kept and done in turn: a table tapped before the items it
// needs are on the tray is served once they are, with more coming on the tray than it holds at once.
TEST(CafeTapsAhead, AreKeptAndServeEachTableInTurn) {
    struct Case {
        const char* level;
        std::vector<std::string> rows;
        std::vector<std::string> taps;
    };
    const Case cases[] = {
        {"7", {"ORDER||Otter|Table1|Sandwich"}, {"Sandwich", "Table1"}},
        {"3",
         {"STOCKER||Tart||3", "ORDER||Ewe|Table3|Tea Tart", "ORDER||Mole|Table2|Cocoa Tart"},
         {"Tea", "Tart", "Table3", "Cocoa", "Tart", "Table2"}},
    };
    for (const Edition edition : {Edition::Premium, Edition::FreeToPlay}) {
        for (const auto& [level, rows, taps] : cases) {
            SCOPED_TRACE(fmt::format("{} in 1_{}", engine::EnumName(edition), level));
            Game game{{.edition = edition, .beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
            StartOwnScript(game, "Cafe", std::string("1_") + level, rows, "SPAWN||Odile|Kitchen|");
            const size_t guests = rows.size() - (rows.front().starts_with("STOCKER") ? 1 : 0);
            game.RunUntil(
                [&] {
                    return std::ranges::count_if(M::OM()->GetActiveOrders(), [](const auto& order) {
                               return order->customer && order->customer->IsOrdering();
                           }) == static_cast<std::ptrdiff_t>(guests);
                },
                40, "every order");
            size_t served = 0;
            M::EM()->OrderComplete.Subscribe(&game, [&](Order*, bool success) { served += success; });
            for (const std::string& name : taps) {
                game.Tap(name);
                game.RunSeconds(0.3f);
            }
            game.RunUntil([&] { return served == guests; }, 40, "every table served");
            EXPECT_EQ(M::LM()->GetMainOperative()->InventoryCount(), 0);
        }
    }
}

}  // namespace

// A tap just below the top of what a station shows sends Odile there: its hit shape reaches as high as its picture, and
// nothing in front of it takes the tap. A spot takes taps while its guest orders there, so the rows bring one to each.
TEST(Stations, EachTakesATapAtTheTopOfItsPicture) {
    struct Room {
        const char* location;
        const char* level;
        std::vector<std::string> rows;
        std::vector<std::string> stations;
    };
    const Room rooms[] = {
        {"Cafe", "1_8", {}, {"Tea", "Cocoa", "Sandwich", "Oven", "Jam", "Tart", "Basket", "Newspaper", "Trunk"}},
        {"DiningCar", "9_1", {}, {"Tea", "Cocoa", "Sandwich"}},
        {"Tailor",
         "2_8",
         {"ORDER||Ewe|Booth1|Hat", "ORDER|1|Otter|Booth2|Hat"},
         {"Booth1", "Booth2", "Scarf", "Wool", "Hat", "ButtonJar", "Crates", "Satin", "Tweed", "Shears", "Machine",
          "Ledger", "Stamp", "Parcel"}},
        {"Inn", "3_8", {}, {"Tea", "Egg", "Hamper", "Steamer", "Towel", "Flowers", "Lantern", "Key", "Oars"}}};
    for (const auto& [location, level, rows, stations] : rooms) {
        SCOPED_TRACE(location);
        Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
        StartOwnScript(game, location, level, rows, "SPAWN||Odile|Kitchen|");
        std::string sent;
        M::EM()->OperativeTargetAdded.Subscribe(&game,
                                                [&](OperativeTarget* station, Operative*) { sent = station->Name(); });
        for (const std::string& name : stations) {
            if (const auto spot = Harness::Find<OrderTarget>(name)) {
                game.RunUntil([&] { return spot->customer && spot->customer->IsOrdering(); }, 30,
                              "an order at " + name);
            }
            std::optional<engine::Rect> picture;
            for (const auto& sprite : Harness::Find(name)->GetComponentsInChildren<engine::SpriteRenderer>()) {
                if (!sprite->IsEnabled() || !sprite->sprite) continue;
                const engine::Rect bounds = sprite->Bounds();
                picture = picture ? engine::Rect{glm::min(picture->min, bounds.min), glm::max(picture->max, bounds.max)}
                                  : bounds;
            }
            ASSERT_TRUE(picture) << name;
            const Vec2 top{picture->Center().x, picture->max.y - 0.1f};
            sent.clear();
            game.TapAt(M::CM()->MainCamera()->WorldToScreenPoint({top, 0}));
            EXPECT_EQ(sent, name) << "a tap at the top of its picture";
        }
    }
}

// The shift ends while a paper lies spread on a table that nobody has cleared; the story that follows is told in a
// tidy room.
TEST_F(Cafe, APaperLeftOnATableAtTheEndOfTheShiftIsPutAwayForTheOutro) {
    Open("4", {"ORDER||Otter|Table1|Newspaper", "ENDLEVEL|1|||"});
    world::Gameplay()->star1Treshold = 0;
    const auto table = Harness::Find<OrderTarget>("Table1");
    const auto paper = Harness::Find("Table1")->Find("Paper");
    std::optional<bool> lastInShift, firstInOutro;
    game.afterEachFrame = [&] {
        const Handle<Timeline> timeline = M::LM()->currentTimeline;
        if (timeline && timeline->type == TimelineType::Gameplay) lastInShift = paper->IsActive();
        if (timeline && timeline->type == TimelineType::Outro && !firstInOutro) firstInOutro = paper->IsActive();
    };
    game.RunUntil([&] { return table->customer && table->customer->IsOrdering(); }, 30, "the order");
    const Handle<Customer> guest = table->customer;
    Visit({"Newspaper", "Table1"});
    game.RunUntil([&] { return guest->IsWaitingToPay(); }, 30, "the walk to the till");
    Visit({"Register"});
    game.RunUntil([&] { return firstInOutro.has_value(); }, 60, "the outro");
    game.afterEachFrame = {};
    game.RunSeconds(2);
    game.Screenshot("cafe_outro_after_a_paper");
    EXPECT_EQ(lastInShift, true) << "the paper lay on the table as the shift ended";
    EXPECT_EQ(firstInOutro, false);
}
