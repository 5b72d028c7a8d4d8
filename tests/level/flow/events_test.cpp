/*
 * Runs short level scripts and checks what their rows do to actors, bubbles, customers and orders.
 * Start takes the intro and gameplay rows as text with columns split by bars, and a test then
 * waits for a row to begin or for a customer to appear before it looks at the scene. Rows are
 * counted from 0 in startedRows and startTimes. Scripts that must stay alive while the test looks
 * end in kLongWait.
 */
#include <set>

#include "engine/render/renderer.h"
#include "engine/widgets/rect_transform.h"

#include "data/balance/balance_manager.h"
#include "level/flow/events/order_events.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/customers/story_customer.h"
#include "level/world/items/item.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/togglable.h"
#include "level/world/spots/order_target.h"
#include "scripted_level.h"
#include "ui/camera/camera_manager.h"

namespace {

class EventsTest : public ScriptedLevel {
protected:
    static Vec2 PlaceOf(const std::string& name) { return Harness::Find(name)->Position(); }
    // Both names must be in the scene. The small tolerance means standing on the node, not near
    // it.
    static bool IsAt(const std::string& actor, const std::string& node) {
        return glm::distance(PlaceOf(actor), PlaceOf(node)) < 0.01f;
    }
    // Returns as soon as the row has started, or at once if it already had. Row 2 is the third
    // line of the script; the wait gives up after 30 seconds.
    void RunUntilRow(int row) {
        game->RunUntil([=, this] { return engine::Contains(startedRows, row); }, 30, fmt::format("row {}", row));
    }

    static std::vector<Handle<Customer>> Customers() { return engine::FindAllOfType<Customer>(); }
    // The index counts the customers present now, not all that ever came. After the first one has
    // left, index 0 is the next arrival.
    Handle<Customer> AwaitCustomer(size_t index) {
        game->RunUntil([index] { return Customers().size() > index; }, 30, "a customer");
        return Customers()[index];
    }
    /// As "TABLE: Tea Tart".
    static Texts OrdersOf(const Customer& customer) {
        Texts orders;
        for (const auto& order : customer.orders) {
            orders.push_back(order->orderTargetCategory + ":");
            for (const Handle<Item>& item : order->allItems) orders.back() += " " + item->Name();
        }
        return orders;
    }
};

TEST_F(EventsTest, ActorsSpawnWalkSpeakAndLeave) {
    Start({.intro = {"SPAWN||Odile Otter_2|Entrance N20+(40:0)", "ACT||Odile|Lookout", "DIALOGUE||Odile|||Hello",
                     "DESPAWN||Otter_2|Exit", kLongWait}});
    RunUntilRow(2);
    // Row 2 is the dialogue. Odile already stands on the node here, so the row before it held the
    // script until the walk was over.
    EXPECT_TRUE(IsAt("Odile", "B8"));
    EXPECT_NEAR(PlaceOf("Otter_2").x, 1, 0.001);

    game->RunSeconds(5);
    EXPECT_EQ(startedRows.back(), 2) << "the line waits for a tap";
    game->TapAt({640, 360});
    RunUntilRow(3);

    // The leaving actor is found under this name while it walks out. The handle turns empty once
    // the object is destroyed, which is what the wait below looks for.
    const Handle<engine::Object> leaving = Harness::Find("ToDespawn");
    M::LM()->SkipCurrentTimeline(false, true);
    game->RunUntil([&] { return !leaving; }, 30, "the walk to outlive its script");
    EXPECT_FALSE(M::LM()->spawnedActors.contains("Otter_2"));
    EXPECT_EQ(TakeScriptErrors(), Texts{});

    // A field of a grid that has been moved and scaled.
    Start(
        {.intro = {"SPAWN||Odile|N20+(40:0:1.5)", kLongWait},
         .objects = R"({"name": "StoryGrid", "position": [2, 1, 0], "scale": 0.5, "components": {"StoryGrid": {}}})"});
    // The same field lies at x = 1 on a plain grid, as checked above, so here x is 2 + 0.5 * 1 =
    // 2.5. In y, 19.5 * 1.2 is 23.4, which cancels out and leaves the grid's own 1. The third
    // number of the field, 1.5, becomes the depth without being scaled.
    EXPECT_LT(glm::distance(Harness::Find("Odile")->Position(), Vec3(2.5, 1 + 0.5 * (23.4 - 19.5 * 1.2), 1.5)), 0.001);
}

TEST_F(EventsTest, ASelfClosingLineLastsItsDuration) {
    Start({.intro = {"SPAWN||Odile|Entrance", "DIALOGUE||Odile|||Hello|2|(acb,bbl=Thought,btp=99)", "STOCKER",
                     kLongWait}});
    game->RunSeconds(1);
    const Handle<Bubble> bubble = Find<BubbleSpeaker>("Odile")->bubble;
    EXPECT_EQ(bubble->GetBubbleType(), BubbleType::Thought);
    // The row asks for tip 99 and gets the simple one, while the bubble type given beside it still
    // applies.
    EXPECT_EQ(bubble->GetTipType(), BubbleTipType::Simple);
    RunUntilRow(2);
    // The line is row 1 and needs no tap: the next row starts when its two seconds are over.
    EXPECT_NEAR(startTimes[2] - startTimes[1], 2, 0.1);
    EXPECT_FALSE(M::LM()->storyBubble);
}

TEST_F(EventsTest, ALineTurnedNorthWestMirrorsItsBubbleAndKeepsItsTextReadable) {
    Start({.intro = {"SPAWN||Odile|Entrance", "DIALOGUE||Odile|||Hello|2|(acb,dir=NW)", kLongWait}});
    game->RunSeconds(1);
    const Handle<Bubble> bubble = Find<BubbleSpeaker>("Odile")->bubble;
    ASSERT_TRUE(bubble && bubble->IsActive());
    EXPECT_EQ(bubble->GetObject()->LocalScale(), Vec2(-1, -1));
    // The bubble is flipped on both axes, so its text has to be flipped back: -1 * -1 gives the
    // positive scale that keeps the letters readable.
    const Vec2 text = bubble->TextRT()->GetObject()->WorldScale();
    EXPECT_GT(text.x, 0);
    EXPECT_GT(text.y, 0);
}

TEST_F(EventsTest, SkippingLeavesTheSceneAsPlayingWould) {
    // Pip leaves and comes back under the same name, so skipping has to remove the first and keep
    // the second. Odile's route has two stops and must end at the last one.
    Start({.intro = {"SPAWN||Odile Pip|Entrance", "ACT||Odile|Lookout Exit", "DESPAWN||Pip", "SPAWN||Pip|Lookout",
                     "TELEPORT||Pip|TillQueue", "TOGGLE||Bunting||0", "CAMERA|||1 2 0.5|||4", "BREAK", kLongWait}});
    game->RunSeconds(0.5f);
    // Half a second in, most of the script is still to come, so the state checked below is the
    // work of the skip.
    M::LM()->SkipCurrentTimeline();
    game->RunSeconds(1);
    EXPECT_TRUE(IsAt("Odile", "C8"));
    EXPECT_TRUE(IsAt("Pip", "C4"));
    EXPECT_TRUE(engine::Contains(M::LM()->GetActors(), Find<Actor>("Pip"))) << "the second Pip can move";
    EXPECT_FALSE(engine::FindByName("Bunting"));
    EXPECT_EQ(M::CM()->ScenePosition(), Vec2(1, 2));
    EXPECT_EQ(TakeScriptErrors(), Texts{});
}

// A second prop under a name already taken is a slip of the level's author: it is named in a warning, and the
// script's rows for that name work the first one alone.
TEST_F(EventsTest, ATogglableOfATakenNameIsReportedAndLeftAlone) {
    Start({.intro = {"FADEIN|||1", "TOGGLE||Bunting||0", kLongWait},
           .objects = R"({"name": "Bunting", "position": [3, 4.2], "template": "world/props/toggle",
                          "with": {"sprite": "ui/sprig"}})"});
    const Texts problems = game->TakeProblems();
    EXPECT_TRUE(engine::Contains(problems, "TOGGLABLE: two togglables the same name Bunting"))
        << engine::Join(problems, "\n");
    // Inactive objects are included because the prop that was put away would otherwise be missing
    // from the count.
    std::vector<Handle<Togglable>> both = engine::FindAllOfType<Togglable>(engine::Inactive::Include);
    std::erase_if(both, [](const auto& prop) { return prop->Name() != "Bunting"; });
    ASSERT_EQ(both.size(), 2u);
    RunUntilRow(1);
    game->RunSeconds(1);
    EXPECT_EQ(std::ranges::count_if(both, [](const auto& prop) { return prop->GetObject()->IsActive(); }), 1)
        << "one is put away, the other stays";
}

TEST_F(EventsTest, ActorsTakeTheirRoles) {
    Start({.intro = {"SPAWN||Odile Pip Bram Owl Cat|Lookout"},
           .gameplay = {"INIT_PC||Odile(igi)", "INVENTORY||Odile||5", "INIT_PC||Odile", "INIT_AO||Pip|Stage",
                        "INIT_SC||Bram Owl|TableQueue1", "CLICKABLE_ACTOR||Cat|Lookout", "TRY_REACH_TARGET||Cat|Exit",
                        "ATTACH||Cat||Thimble", kLongWait}});
    // The intro has a single row, so row 7 can only be the gameplay script's ATTACH, and all the
    // roles have been given by then.
    RunUntilRow(7);
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    EXPECT_EQ(odile->GetComponents<PathWalker>().size(), 1u);
    EXPECT_TRUE(odile->ignoreIdleAnimation);
    EXPECT_EQ(odile->InventorySize(), 5);
    EXPECT_FALSE(M::LM()->GetOperativeByRole(OperativeRole::Helper1));
    EXPECT_EQ(M::LM()->GetMainActionOperative()->Name(), "Pip");
    EXPECT_EQ(Find<StoryCustomer>("Bram")->followers.at(0)->Current(), Find<Node>("A6"));
    EXPECT_EQ(TakeScriptErrors(),
              Texts{"content/tables/Scripted/1.csv:4: Gameplay LINE 4: Odile already is an operative!"});

    // Read before the cat arrives. The thimble is attached to the cat, so it has to come down with
    // it by more than 1.
    const float thimbleStart = PlaceOf("Thimble").y;
    game->RunUntil([] { return IsAt("Cat", "C8"); }, 10, "the cat to arrive");
    EXPECT_LT(PlaceOf("Thimble").y, thimbleStart - 1);
}

TEST_F(EventsTest, GroupsGetTheTableThatFitsThemBest) {
    Start({.gameplay = {"ORDER||guests|TABLE|Tea", "ORDER||Otter Pig Pig|TABLE|Tea", "ORDER||Otter|TABLE|Tea",
                        "ORDER||Otter Pig|TABLE|Tea", kLongWait}});
    const Texts places = {"Table1", "Table3", "Booth"};
    for (size_t index = 0; index < places.size(); ++index) {
        EXPECT_EQ(AwaitCustomer(index)->currentTarget->Name(), places[index]);
    }
    // The size includes the customer itself: Otter and two Pigs make three.
    EXPECT_EQ(AwaitCustomer(1)->GroupSize(), 3);
}

// Guests in the room at once, followers among them, come in different looks while the group has enough kinds; each
// keeps the patience and thinking time of the kind it was drawn as, so that the play is the same as without looks.
TEST_F(EventsTest, GuestsInTheRoomAtOnceLookDifferentWhileTheGroupHasKindsEnough) {
    struct Case {
        Texts kinds;
        size_t looks;
    };
    for (const Case& c : {Case{{"Otter", "Pig", "Ewe", "Mole", "Owl", "Cat"}, 6}, Case{{"Otter", "Pig"}, 2}}) {
        SCOPED_TRACE(c.kinds.size());
        Texts rows = {"#object|#thinkingTime|#1"};
        for (size_t index = 0; index < c.kinds.size(); ++index) {
            // Each kind gets its own thinking time, 1, 2, 3 and so on, so a guest with the values
            // of another kind would be noticed below.
            rows.push_back(fmt::format("{}|{}|guests", c.kinds[index], 1 + index));
        }
        // The three orders bring 3, 1 and 2 guests. That makes three customers and three
        // followers, six guests in all, enough to use each of the six kinds once.
        Start({.edition = Edition::FreeToPlay,
               .gameplay = {"SPAWN||Odile|Lookout", "INIT_PC||Odile", "ORDER||guests guests guests|TABLE|Tea",
                            "ORDER||guests|TABLE|Tea", "ORDER||guests guests|TABLE|Tea", kLongWait},
               .beforeBoot = [&] { OverrideSheet("Scripted", "Customers", rows); }});
        game->RunUntil([] { return engine::FindAllOfType<Follower>().size() == 3; }, 30, "the followers");

        std::set<std::string> looks;
        size_t guests = 0;
        for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) {
            // Leaves out actors who are not guests, such as Odile, whose depth bias is checked
            // separately.
            if (!actor->GetComponent<Customer>() && !actor->GetComponent<Follower>()) continue;
            ++guests;
            looks.insert(C::GetActorTemplateName(C::GetDecustomizedName(actor->GetObject())));
            // Each is painted behind a worker who stands at its depth.
            const auto renderers = actor->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
            EXPECT_FALSE(renderers.empty());
            for (const auto& renderer : renderers) EXPECT_GT(renderer->depthBias, 0);
            if (const Handle<Customer> customer = actor->GetComponent<Customer>()) {
                EXPECT_TRUE(engine::Contains(c.kinds, customer->GenericName));
                EXPECT_EQ(customer->thinkingTime, M::BM()->GetThinkingTime(customer->GenericName));
            }
        }
        EXPECT_EQ(guests, 6u);
        for (const auto& renderer : Harness::Find("Odile")->GetComponentsInChildren<engine::Renderer>()) {
            EXPECT_EQ(renderer->depthBias, 0);
        }
        EXPECT_EQ(looks.size(), c.looks);
    }
}

TEST_F(EventsTest, RowsAddUpToASequenceOfOrders) {
    Start({.gameplay = {"ORDER||Otter #a #b|TABLE & CASH|drinks cakes & Tea", "|||Booth|Tart", "ORDER|2|#b||Tea & Tart",
                        "ORDER|2|#b||Tea", "ORDER||#b||Tart||||diff(h)", kLongWait}});
    const Handle<Customer> customer = AwaitCustomer(0);
    // In a row, a space puts items into one order and an ampersand starts the next. So the first
    // row gives "Tea Tart" at the table and "Tea" at the cash desk, and a row for #b with no place
    // of its own goes to the Booth.
    EXPECT_EQ(OrdersOf(*customer),
              (Texts{"TABLE: Tea Tart", "CASH: Tea", "Booth: Tea", "Booth: Tart", "Booth: Tea", "Booth: Tart"}));
    // These are the positions in the list above where the queued rows begin. "Tea & Tart" fills 2
    // and 3, and the two rows after it fill 4 and 5.
    EXPECT_EQ(customer->queuedOrdersIndexes, (std::vector{2, 4, 5}));
    RunUntilRow(2);
    EXPECT_EQ(Running()->customerQueuedOrderPlayed.at("#b"), 2);
}

TEST_F(EventsTest, AFactorySendsEachCustomerToTheFirstPlaceUntilItsLimit) {
    Start({.gameplay = {"ORDER||Otter|Table1(fac=1)&CASH|Tea & Tart", kLongWait}});
    // This customer leaves without success, so the limit of one is not used up and a second is
    // sent to the same first place.
    AwaitCustomer(0)->InstantLeave();
    // Lets the first customer disappear; otherwise index 0 could still be the one who is leaving.
    game->RunFrames(2);
    const Handle<Customer> second = AwaitCustomer(0);
    EXPECT_EQ(second->currentTarget->Name(), "Table1");

    second->orderEvent->Success();
    second->InstantLeave();
    // The success has used up the limit, so nobody may come during these 15 seconds.
    game->RunSeconds(15);
    EXPECT_EQ(Customers().size(), 0u);
}

TEST_F(EventsTest, TheScriptWaitsForItsLastCustomer) {
    // There is no long wait at the end here, because the test is about when the script ends by
    // itself.
    Start({.gameplay = {"SIMPLE_SERVICE||Otter|SIMPLE_SERVICE|Chat"}});
    const Handle<Customer> customer = AwaitCustomer(0);
    EXPECT_EQ(customer->currentTarget->Name(), "Enquiries");
    game->RunSeconds(3);
    // All the rows are done, but the script keeps running while the customer is in the room. It
    // ends within a few frames of the customer leaving.
    EXPECT_TRUE(Running()->AllEventsFinished());
    customer->InstantLeave();
    game->RunFrames(3);
    EXPECT_FALSE(Running());
}

}  // namespace
