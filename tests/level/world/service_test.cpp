/*
 * Plays whole services in an opened level: rows of text bring in customers with their orders, and
 * the tests send the operative round the stations and let the game run until a customer reaches a
 * given step. Some tests pass extra JSON to Open, which changes a station for that level. Visit
 * sees a round of stations through, while Send returns at once, so that a test can look in or
 * interfere on the way. Handles turn empty when their object is destroyed, and that is how the
 * tests notice a customer leaving. Events are recorded into locals and compared afterwards.
 */
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/text.h"

#include "data/balance/balance_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/story_customer.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/shift.h"
#include "level/world/spots/chair.h"
#include "level/world/spots/order_target_boat.h"
#include "level/world/spots/order_target_simple.h"
#include "level/world/stations/service_condition.h"
#include "level/world/surroundings.h"
#include "ui/localisation/lang_manager.h"

using Step = Customer::Action;
using Service = Shift;

TEST_F(Service, AGroupSitsOrdersEatsPaysAtTheRegisterAndLeavesDirt) {
    Open({"ORDER,,Otter Ewe,Table3,Tea Tea Tart"});
    const auto table = Find<OrderTargetOccupiable>("Table3");
    const auto guest = RunUntilOrdering("Table3");
    EXPECT_EQ(table->occupants.size(), 2u);
    EXPECT_EQ(guest->Actor->GetCurrentSkeletonType(), Actor::SkeletonType::Sit);

    // One carried tea answers for one ordered tea only.
    Visit({"Tea", "Table3"});
    game.RunSeconds(1);
    EXPECT_EQ(guest->order->ToString(), "ORDER: Tea Tart");
    EXPECT_TRUE(guest->SatisfactionDropAllowed());

    // The rest is brought in another order than it was asked for, which must not matter.
    Visit({"Tart", "Tea", "Table3"});
    RunUntilStep(guest, Step::Checkout);
    EXPECT_TRUE(guest->order->Success());
    // The order succeeded, but it took two visits, and that rules out a full order.
    EXPECT_FALSE(guest->order->IsFullOrder());
    EXPECT_EQ(guest->orderTarget()->Name(), "Line1");
    // The guest has moved on to the line at the register, so the table shows its dirt before
    // anyone has paid.
    EXPECT_TRUE(table->isDirty);
    EXPECT_TRUE(guest->Bubble()->IsOnCheckout());

    Visit({"Line1"});
    EXPECT_TRUE(guest->paid);
    Visit({"Table3"});
    EXPECT_FALSE(table->isDirty);
    // The guest must be gone and the table free again for the next one.
    game.RunUntil([&] { return !guest && !table->IsReserved(); });
}

TEST_F(Service, AFullQuickServiceEarnsItsBonusesAndAHeart) {
    Open({"ORDER,3,Otter,Table1,Tea Tart"});
    // Both items are collected before the guest orders, so a single quick visit can complete the
    // order.
    Visit({"Tea", "Tart"});
    const auto guest = RunUntilOrdering("Table1");
    // A heart that has been begun counts as whole, so 2.9 shows as three hearts and the 4 below
    // means that one was gained.
    guest->SetSatisfaction(2.9f);
    Visit({"Table1"});
    RunUntilStep(guest, Step::Consume);

    EXPECT_THAT(bonuses, testing::ElementsAre(BonusType::FullOrder, BonusType::QuickService));
    EXPECT_EQ(guest->Hearts(), 4);
}

TEST_F(Service, PatienceRunsOutWithEachHeartReportedAndTheQueueMovesUp) {
    Open({"ORDER,,Otter,Table1,Tea", "ORDER,1,Ewe,Table1,Tea"});
    const auto first = RunUntilOrdering("Table1");
    const auto second = Find<QueueTarget>("TableQueue1")->customer;
    first->SetSatisfaction(2.05f);
    // These frames let the change from the old value to three hearts be reported before anyone
    // listens, so that the list starts with the drop to 2.
    game.RunFrames(2);
    std::vector<int> hearts;
    M::EM()->CustomerHeartsChange.Subscribe(&game, [&](Customer* customer, int now) {
        // The second customer may lose hearts in the queue as well, and those must not get into
        // the list.
        if (customer == first) hearts.push_back(now);
    });
    // The order is held on its own, so that its outcome can be read without going through the
    // customer.
    const auto order = first->order;

    game.RunUntil([&] { return order->Complete(); });
    EXPECT_FALSE(order->Success());
    EXPECT_THAT(hearts, testing::ElementsAre(2, 1, 0));
    EXPECT_EQ(first->mood, Customer::Mood::Angry);
    EXPECT_EQ(RunUntilOrdering("Table1"), second);
}

TEST_F(Service, AFullQueueSendsItsLastCustomerAway) {
    // Otter takes the table, Ewe and Owl the two queue places behind it. Pig then finds the queue
    // full, and Owl, at its end, has to make room.
    Open({"ORDER,,Otter,Table1,Tea", "ORDER,,Ewe,Table1,Tea", "ORDER,,Owl,Table1,Tea", "ORDER,3,Pig,Table1,Tea"});
    const auto back = Find<QueueTarget>("TableQueue2");
    game.RunUntil([&] { return back->customer; });
    const auto owl = back->customer;
    // The handle was copied while Owl stood there, so it follows Owl and not whoever holds the
    // place later.
    game.RunUntil([&] { return !owl; });
    EXPECT_EQ(back->customer->GenericName, "Pig");
}

TEST_F(Service, ACustomerWhoFindsOnlyADirtySpotLeaves) {
    Open({"ORDER,1,Otter,Booth,Tea"});
    Find<OrderTarget>("Booth")->SetDirty(true);
    // The customer has to be seen first, or the wait for nobody being there would end at once.
    game.RunUntil([] { return engine::FindOfType<Customer>(); });
    game.RunUntil([] { return !engine::FindOfType<Customer>(); }, 15);
}

TEST_F(Service, PayingHereBillsAtTheSpotAndCounterOrdersPayAsACombo) {
    Open({"ORDER,,Otter,Booth,Tea", "ORDER,,Ewe,Line1,Chat", "ORDER,,Owl,Line2,Chat"});
    const auto seated = RunUntilOrdering("Booth");
    Visit({"Tea", "Booth"});
    RunUntilStep(seated, Step::Checkout);
    Visit({"Booth"});
    EXPECT_TRUE(seated->paid);

    const auto ewe = RunUntilOrdering("Line1"), owl = RunUntilOrdering("Line2");
    Visit({"Line1", "Line2"});
    // Owl is served second, so waiting for Owl is enough for both to be at the checkout.
    RunUntilStep(owl, Step::Checkout);
    // The bonuses from serving are dropped here, so that the list holds just what the register
    // brings.
    bonuses.clear();
    std::vector<std::pair<int, int>> seriesAndScore;
    M::EM()->BonusEarned.Subscribe(
        &game, [&](BonusType, int series, int score) { seriesAndScore.emplace_back(series, score); });
    // One visit collects from both customers.
    Visit({"Register"});
    EXPECT_TRUE(ewe->paid && owl->paid);
    EXPECT_THAT(bonuses, testing::ElementsAre(BonusType::Combo));
    // The second customer in one go earns one combo of one bonus value.
    EXPECT_THAT(seriesAndScore, testing::ElementsAre(std::pair(1, static_cast<int>(M::BM()->CashComboBonus()))));
}

TEST_F(Service, WithoutCombosSomeoneWhoGaveUpMeanwhileDoesNotPay) {
    Open({"ORDER,,Ewe,Line1,Chat", "ORDER,,Owl,Line2,Chat"});
    M::CFG()->mainConfig->DisallowCombo = true;
    const auto ewe = RunUntilOrdering("Line1"), owl = RunUntilOrdering("Line2");
    Visit({"Line1", "Line2"});
    RunUntilStep(owl, Step::Checkout);

    Send("Register");
    // Stopping right after the first payment catches the moment when Owl is still to be dealt
    // with. Owl then gives up, and the rest of the visit must skip that payment.
    game.RunUntil([&] { return ewe->paid; });
    owl->PerformAction(Step::ForcedLeave);
    RunUntilIdle();
    EXPECT_FALSE(owl->paid);
}

TEST_F(Service, PatienceDropsAgainAfterARefusedVisitAndAfterAFailedWalk) {
    Open(
        {"ORDER,,Otter,Table1,Tea"},
        R"({ "#Table1": { "components": { "ServiceConditionStocker": { "stocker": "#Tart", "conditionType": "Empty" } } } })");
    const auto guest = RunUntilOrdering("Table1");

    Send("Table1");
    // Patience rests as soon as the operative is on the way to the guest.
    EXPECT_FALSE(guest->SatisfactionDropAllowed());
    RunUntilIdle();
    // The condition asks for the tart stock to be empty, which it is not, so the visit serves
    // nothing and patience has to start dropping again.
    EXPECT_TRUE(guest->SatisfactionDropAllowed());

    Visit({"Crate"});
    // Without guides the walk to the table fails.
    Find<ServicePoint>("Table1")->SetGuides(nullptr);
    Visit({"Table1", "Tea"});
    EXPECT_TRUE(guest->SatisfactionDropAllowed());
    // The tea on the tray shows that the failed walk did not stop the operative from going on to
    // the next station.
    EXPECT_EQ(Tray(), "Tea");
}

TEST_F(Service, AHelperServesOnlyWhatTheMainOperativeCarries) {
    Open({"SPAWN,,Pip,Lookout,", "INIT_PC,,Pip,,", "ORDER,,Otter,Table1,Tea Tea"});
    const auto guest = RunUntilOrdering("Table1");
    const auto pip = M::LM()->GetOperativeByRole(OperativeRole::Helper1);
    // The main operative fetches the tea, and the helper never picks one up. Two are ordered and
    // one is carried, so exactly one stays open.
    Visit({"Tea"});

    pip->AddTarget(Find<ServicePoint>("Table1"));
    game.RunUntil([&] { return guest->order->itemsLeft.size() == 1; });
    // What the helper served came off the main operative's tray.
    EXPECT_EQ(Tray(), "");
    game.RunUntil([&] { return !pip->IsBusy(); });
    EXPECT_EQ(pip->Current()->Name(), "B1");
}

TEST_F(Service, AnItemThatTheTrayDoesNotShowIsServedWithoutAFlight) {
    Open({"ORDER,,Otter,Table1,Tea Tart"});
    Visit({"Tea", "Tea", "Tart"});
    // The tray shrinks after three items were collected. The tart is no longer shown but still
    // carried, and it has to count for the order.
    odile->SetInventorySize(1);
    const auto guest = RunUntilOrdering("Table1");

    Visit({"Table1"});
    RunUntilStep(guest, Step::Consume);
    // One of the two teas was served, and the spare one remains.
    EXPECT_EQ(Tray(), "Tea");
}

TEST_F(Service, ThrowingTheItemAwayDuringTheServiceLeavesTheOrderOpen) {
    Open({"ORDER,,Otter,Table1,Tea"});
    const auto guest = RunUntilOrdering("Table1");
    Visit({"Tea"});
    Send("Table1");
    // At this point the service is under way but not finished, which is the gap in which the item
    // is taken away.
    game.RunUntil([&] { return guest->Served; });
    odile->RemoveInventoryItem(Find<Item>("Tea"));
    RunUntilIdle();

    // Had the lost tea been counted, the order would not need this second one. The guest gets to
    // eat only if it was still open.
    Visit({"Tea", "Table1"});
    RunUntilStep(guest, Step::Consume);
}

TEST_F(Service, ARenewedOrderEarnsNothingUntilItIsCompleteAgain) {
    Open({"ORDER,,Otter,Table1(rnw),Tea Tart"},
         R"({ "#Table1": { "components": { "OrderTargetTable": { "paymentType": "Auto", "cleanable": false } } } })");
    const auto guest = RunUntilOrdering("Table1");
    Visit({"Tea", "Tart", "Table1"});
    // The guest is already in the Order step, so waiting for that step alone could end before the
    // first order was eaten.
    RunUntilStep(guest, Step::Consume);
    RunUntilStep(guest, Step::Order);

    bonuses.clear();
    // One of the two renewed items is brought, which must not pass for a full order on the
    // strength of the first round.
    Visit({"Tea", "Table1"});
    game.RunSeconds(1);
    EXPECT_EQ(guest->order->ToString(), "ORDER: Tart");
    EXPECT_THAT(bonuses, testing::Not(testing::Contains(BonusType::FullOrder)));
}

TEST_F(Service, AQueuedOrderWaitsForItsRowAndThenGoesOnToTheRegister) {
    // The tag #a ties the second row to the same guest, who therefore goes on to Table1 and is not
    // joined by someone new.
    Open({"ORDER,,Otter #a,Fitting,Chat", "ORDER,25,#a,Table1,Chat"});
    const auto guest = RunUntilOrdering("Fitting");
    Visit({"Fitting"});
    game.RunUntil([&] { return guest->IsWaitingForQueuedOrder; });
    EXPECT_EQ(guest->orderTarget()->Name(), "Table1");
    // The wait is for the row and not for the operative, so it costs no patience.
    EXPECT_FALSE(guest->SatisfactionDropAllowed());

    EXPECT_EQ(RunUntilOrdering("Table1"), guest);
    Visit({"Table1"});
    RunUntilStep(guest, Step::Checkout);
    EXPECT_EQ(guest->orderTarget()->Name(), "Line1");
}

TEST_F(Service, ATerminalTakesOrdersAndLosesThemWhenLeftRinging) {
    Open({"ORDER,,Otter,Table1,Tea", "ORDER,12,Ewe,Booth,Tea"});
    const auto bell = Find<OrderTerminal>("Bell");
    Find<OrderTarget>("Table1")->terminal = Find<OrderTarget>("Booth")->terminal = bell;

    // The bell predicts success once there is an order for it to take.
    game.RunUntil([&] { return bell->PredictSuccess(); });
    Visit({"Bell"});
    EXPECT_TRUE(Find<OrderTarget>("Table1")->customer->IsOrdering());

    // The bell was answered for Table1, so it is now Ewe at the booth who makes it ring.
    game.RunUntil([&] { return bell->PredictSuccess(); });
    const auto ewe = Find<OrderTarget>("Booth")->customer;
    // Nobody answers this time. The ringing must end by itself within 90 seconds and cost the
    // customer.
    game.RunUntil([&] { return !bell->PredictSuccess(); }, 90);
    EXPECT_EQ(ewe->CurrentAction(), Step::ForcedLeave);
}

TEST_F(Service, ASimpleServiceSendsItsCustomerHomeServed) {
    Open({"SIMPLE_SERVICE,,Otter,Enquiries,Chat"});
    // An optional tells an event that never came from one that reported a failure.
    std::optional<bool> outcome;
    M::EM()->SimpleServiceComplete.Subscribe(&game,
                                             [&](Customer*, OrderTargetSimple*, bool served) { outcome = served; });
    const auto guest = RunUntilOrdering("Enquiries");
    Visit({"Enquiries"});
    game.RunUntil([&] { return !guest; });
    EXPECT_EQ(outcome, true);
}

TEST_F(Service, AHiddenSimpleSpotShowsOnlyWhileItsCustomerAsks) {
    Open({"SIMPLE_SERVICE,,Otter,Enquiries,Chat"},
         R"({ "#Enquiries": { "components": { "OrderTargetSimple": { "hideWhenNoOrder": true } } } })");
    const auto spot = Find<OrderTargetSimple>("Enquiries");
    // The collider decides whether the spot can be tapped, so it stands for being shown.
    const auto shown = [&] { return spot->GetComponent<engine::Collider>()->IsEnabled(); };
    EXPECT_FALSE(shown());
    const auto guest = RunUntilOrdering("Enquiries");
    EXPECT_TRUE(shown());
    // A real tap is used here, which works only if the spot has come back in full.
    game.Tap("Enquiries");
    game.RunUntil([&] { return !guest; });
    EXPECT_FALSE(shown());
}

TEST_F(Service, AStoryCustomerAsksAtASimpleSpotAndStaysOnceServed) {
    Open({"SPAWN,,Bram,Enquiries,", "INIT_SC,,Bram,Enquiries,", "ORDER,,Bram,Enquiries,Chat"});
    std::optional<bool> outcome;
    M::EM()->SimpleServiceComplete.Subscribe(&game,
                                             [&](Customer*, OrderTargetSimple*, bool served) { outcome = served; });
    const auto bram = RunUntilOrdering("Enquiries");
    // The spot may be shown and still be covered for a while. The reason it cannot be tapped must
    // be gone before the tap.
    game.RunUntil([] { return Harness::WhyUntappable(Harness::Find("Enquiries")).empty(); }, 10, "the curtain to lift");
    game.Tap("Enquiries");
    game.RunUntil([&] { return outcome.has_value(); }, 30, "the service");
    EXPECT_EQ(outcome, true);
    // This leaves time to walk off, so that a customer who was merely slow to go would be noticed.
    game.RunSeconds(3);
    EXPECT_TRUE(bram) << "a story customer stays";
}

TEST_F(Service, AStoryCustomerStaysAfterAFailedOrderAndTakesTheNext) {
    Open({"SPAWN,,Bram,Table1,", "INIT_SC,,Bram,Table1,", "ORDER,,Bram,Table1,Tea", "ORDER,10,Bram,Table1,Tart"});
    const auto bram = RunUntilOrdering("Table1");
    const auto first = bram->order;
    // Almost no patience is left, so the order fails within moments and not after a long wait.
    bram->SetSatisfaction(0.01f);
    game.RunUntil([&] { return first->Complete(); });
    game.RunFrames(3);
    // The failed order refills patience in full, and the exact 5 also shows that it does not drop
    // between orders.
    EXPECT_EQ(bram->satisfaction, 5);

    EXPECT_EQ(RunUntilOrdering("Table1")->order->ToString(), "ORDER: Tart");
}

TEST_F(Service, ABoatSailsOutWithItsGroupComesBackAndIsClearedAway) {
    Open({"ORDER,,Otter Ewe,BOAT(key=Oars),Chat"});
    // No boat is there yet, and the customer waits at the pier until the oars are fetched. Taking
    // them brings the stock from 2 to 1.
    game.RunUntil([] { return Find<QueueTarget>("PierQueue")->customer; });
    Visit({"Oars"});
    EXPECT_EQ(Find<Stocker>("Oars")->Count(), 1);
    game.RunUntil([] { return engine::FindOfType<OrderTargetBoat>(); });
    // The boat is created during play, so it is looked up by type and its name is read from it.
    const auto boat = engine::FindOfType<OrderTargetBoat>();
    const auto guest = RunUntilOrdering(boat->Name());
    // The offset from the boat is kept, to show later that the guest was carried along and did not
    // stay behind on the pier.
    const Vec3 seat = guest->Position() - boat->Position();

    Send(boat->Name());
    game.RunUntil([&] { return boat->isMoving; });
    // RunUntil returns the seconds it took, here the length of the trip.
    EXPECT_NEAR(game.RunUntil([&] { return !boat->isMoving; }), 3.5f, 0.1f);
    EXPECT_LT(glm::distance(guest->Position() - boat->Position(), seat), 0.001f);

    RunUntilStep(guest, Step::Checkout);
    // By the time of the checkout the boat is back where it started.
    EXPECT_EQ(boat->Position(), Harness::Find("Berth")->Position());
    Visit({boat->Name(), boat->Name()});
    game.RunSeconds(1);
    EXPECT_FALSE(boat);
    // Clearing the boat away puts the oars back into stock.
    EXPECT_EQ(Find<Stocker>("Oars")->Count(), 2);
}

TEST_F(Service, AnActionOperativeRestoresAHeartAndAlwaysLetsGoOfTheSpot) {
    Open(
        {"SPAWN,,Pip,Stage,", "INIT_AO,,Pip,Stage,", "ORDER,,Otter,Table1,Tea"},
        R"({ "#Table1": { "components": { "ActionOperativeTarget": { "node": "#B3", "operativeAction": "AddHeart" } } } })");
    const auto guest = RunUntilOrdering("Table1");
    // The spot is held apart from the guest, who is about to leave it.
    const auto table = guest->orderTarget();
    const auto pip = M::LM()->GetMainActionOperative();
    guest->SetSatisfaction(2.1f);
    // With patience frozen, the restored value can be compared exactly: 2.1 becomes 3 and not 3.1.
    guest->AllowSatisfactionDrop(false);

    Find<ActionOperativeTarget>("Stage")->Interact(pip, false);
    Find<ActionOperativeTarget>("Table1")->Interact(pip, false);
    game.RunUntil([&] { return table->customerIsUnderOperativesAction; });
    EXPECT_EQ(guest->satisfaction, 3);

    // The guest leaves in the middle of the action, which must still end with the spot let go.
    guest->PerformAction(Step::ForcedLeave);
    game.RunUntil([&] { return pip->CurrentState() == ActionOperative::State::Idle; });
    EXPECT_FALSE(table->customerIsUnderOperativesAction);
}

namespace {

struct Talk {
    bool operativeFirst;
    std::vector<std::string> operativeTexts, customerTexts;
    /// Who says what, in turn: "Odile ui_ok".
    std::vector<std::string> heard;
};

}  // namespace

class Dialogue : public Shift, public testing::WithParamInterface<Talk> {};

TEST_P(Dialogue, TakesTurnsUntilBothRunOutOfLines) {
    const Talk& talk = GetParam();
    // Builds a JSON array, so that ui_ok and ui_no become ["ui_ok", "ui_no"]. Nothing is escaped,
    // so the keys must not hold quotes or backslashes.
    const auto quoted = [](const std::vector<std::string>& keys) {
        std::vector<std::string> texts;
        for (const std::string& key : keys) texts.push_back("\"" + key + "\"");
        return "[" + engine::Join(texts, ", ") + "]";
    };
    // The dlg=0 picks the first entry of the dialogues set below.
    Open({"ORDER,,Otter,Table1(dlg=0),Tea"},
         R"({ "#Table1": { "components": { "ServicePoint": { "dialogues": [{ "operativeFirst": )" +
             std::string(talk.operativeFirst ? "true" : "false") + R"(, "operativeTexts": )" +
             quoted(talk.operativeTexts) + R"(, "customerTexts": )" + quoted(talk.customerTexts) + "}] } } } }");
    const auto guest = RunUntilOrdering("Table1");
    Visit({"Tea"});

    std::vector<std::string> expected;
    for (const std::string& line : talk.heard) {
        const std::vector<std::string> whoAndKey = engine::Split(line, ' ');
        // The bubbles show translated text, so the key after the name is looked up in the current
        // language before comparing.
        expected.push_back(whoAndKey[0] + " " + M::LANG()->Item(whoAndKey[1]));
    }
    std::vector<std::string> heard;
    const auto listen = [&](const std::string& who, const Handle<BubbleSpeaker>& speaker) {
        const auto bubble = world::BubbleOf(speaker);
        // A bubble that is closing still has its old text and would repeat a line that is over, so
        // it is passed over.
        const auto text = bubble && bubble->IsActive() && !bubble->IsHiding() ? bubble->TextT() : nullptr;
        if (!text || text->GetText().empty()) return;
        const std::string line = who + " " + text->GetText();
        // This runs again and again while a line stands, so a line is added only when it differs
        // from the last one. If both bubbles were open at once, the two lines would alternate and
        // the list would grow, so the comparison checks the turns as well.
        if (heard.empty() || heard.back() != line) heard.push_back(line);
    };
    Send("Table1");
    game.RunUntil([&] {
        listen("Odile", odile->bubbleSpeaker);
        listen("Otter", guest->bubbleSpeaker());
        return guest->CurrentAction() == Step::Consume;
    });
    EXPECT_THAT(heard, testing::ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    , Dialogue,
    testing::Values(Talk{true, {"ui_ok", "ui_no"}, {"ui_yes"}, {"Odile ui_ok", "Otter ui_yes", "Odile ui_no"}},
                    Talk{false, {"ui_ok"}, {"ui_yes", "ui_no"}, {"Otter ui_yes", "Odile ui_ok", "Otter ui_no"}},
                    // One who has nothing more to say hands the turn to the other.
                    Talk{true, {"ui_ok"}, {"ui_yes", "ui_no"}, {"Odile ui_ok", "Otter ui_yes", "Otter ui_no"}},
                    // A customer with nothing more to say lets the last line stand for its turn.
                    Talk{false, {"ui_ok", "ui_no"}, {"ui_yes"}, {"Otter ui_yes", "Odile ui_ok", "Odile ui_no"}}));

// The table shows what each of the group is having while they eat: food as itself, nothing where the sitter holds a
// cup, and the dishes go once they have done.
TEST_F(Service, TheTableShowsWhatEachSitterIsHaving) {
    // The items go to the seats in order: the toast to seat 0, the tea to seat 1.
    Open({"ORDER,,Otter Ewe,Table3,Toast Tea", "ORDER,,Owl,Table1,Tea"});
    const auto group = RunUntilOrdering("Table3");
    const auto alone = RunUntilOrdering("Table1");
    const auto table = Find<OrderTargetOccupiable>("Table3");
    const auto single = Find<OrderTargetOccupiable>("Table1");
    const auto dish = [](const Handle<OrderTargetOccupiable>& spot, int seat) {
        return spot->chairs[seat]->dishRenderer;
    };
    Visit({"Tart", "Toaster", "Tea", "Table3"});
    RunUntilStep(group, Step::Consume);
    const auto toast = Find<Item>("Toast");
    EXPECT_TRUE(dish(table, 0)->IsEnabled());
    EXPECT_EQ(dish(table, 0)->sprite, toast->GetInventorySprite());
    EXPECT_FALSE(dish(table, 1)->IsEnabled()) << "the tea is in the sitter's hand";

    Visit({"Tea", "Table1"});
    RunUntilStep(alone, Step::Consume);
    // A single guest with a cup leaves the table empty too.
    EXPECT_FALSE(dish(single, 0)->IsEnabled());

    RunUntilStep(group, Step::Checkout);
    EXPECT_FALSE(dish(table, 0)->IsEnabled());
    EXPECT_FALSE(dish(table, 1)->IsEnabled());
}
