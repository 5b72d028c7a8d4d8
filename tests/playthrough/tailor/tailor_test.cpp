// Work at the tailor's and parcel office, by taps alone.

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "data/balance/balance_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/items/item_view.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/surroundings.h"
#include "minigames/search/hidden_difference.h"
#include "minigames/search/minigame_choose.h"
#include "support/game/crowding.h"
#include "support/game/game.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/player/level_player.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "ui/camera/drawn_rect.h"
#include "ui/effects/flying_object.h"
#include "ui/ui_manager.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

// Runs short scripted levels by taps and checks what the tray, the stocks and the guests then
// show. Open replaces the level's gameplay sheet with a few rows, starts the level and fills
// odile, so a test calls it before any other helper. Visit and RunUntilOrdering then drive the
// game until work or an arrival is done, while Tray, Stock and Flights read the outcome. The
// bonuses reported by the event manager gather in one list that tests may clear. The TailorStory
// tests further down do without this fixture and play levels 2_3 and 2_7 from the sheets as they
// are.
class Tailor : public testing::Test {
protected:
    /// Plays rows of "event|delay|actor|place|arg" among that level's furniture, with Odile and a tray of three.
    void Open(const std::string& level, const std::vector<std::string>& rows) {
        // The first row names the columns, and each later row fills them in that order.
        // "ORDER||Ewe|Booth1|Hat Scarf" thus has no delay, Ewe as the actor, Booth1 as the place
        // and both items in the last column.
        std::vector<std::string> script = {"#event|#delay|#actor|#place|#arg", "INIT_PC||Odile||",
                                           "INVENTORY||Odile||3"};
        script.insert(script.end(), rows.begin(), rows.end());
        // The long delay keeps the level running while a test works, even when it passes no rows
        // of its own.
        script.push_back("ENDLEVEL|600|||");
        OverrideSheet("TailorGameplay", level, script);
        game.StartLevel("2_" + level);
        // WhyUntappable gives an empty text once nothing stands in the way of a tap. The Hat
        // serves as the sign for the whole level, and tests start tapping right after Open.
        game.RunUntil([] { return Harness::WhyUntappable(Harness::Find("Hat")).empty(); }, 10, "the curtain to lift");
        odile = M::LM()->GetMainOperative();
        // Subscribed only once the curtain is up, so the list holds what is earned from then on.
        // The middle number of the event is dropped; type and score are kept.
        M::EM()->BonusEarned.Subscribe(&game,
                                       [this](BonusType type, int, int score) { bonuses.emplace_back(type, score); });
    }

    /// Taps each in turn, and waits until Odile is through and all has landed.
    void Visit(const std::vector<std::string>& names) {
        // The taps follow each other without a wait, so Odile gets them as a queue and works
        // through it in order. An empty list taps nothing and just waits for what was tapped
        // before.
        for (const std::string& name : names) game.Tap(name);
        game.RunUntil([this] { return !odile->IsBusy(); }, 30, "the end of the visits");
        // Items may still be in the air when Odile is free. Without this pause Tray and Stock
        // could be read before the last one has landed.
        game.RunSeconds(0.7f);
    }

    // Waits until a guest at that spot is ordering and returns her. The test keeps the guest
    // herself, so it can still follow her after the spot has let go of her, as when she leaves a
    // booth to pay.
    Handle<Customer> RunUntilOrdering(const std::string& name) {
        const auto spot = Harness::Find<OrderTarget>(name);
        game.RunUntil([&] { return spot->customer && spot->customer->IsOrdering(); }, 30, "an order at " + name);
        return spot->customer;
    }

    /// What the HUD's slots show, with the half-transparent ones in brackets.
    static std::string Tray() {
        std::vector<std::string> names;
        for (const auto& slot : world::Tray()->itemViews) {
            // Empty slots leave no gap in the text: a tray whose first of three items is thrown
            // away reads "Hat Hat".
            if (!slot->CurrentItem()) continue;
            // The comparison with 0.5 is exact, which a float can hold without rounding. A slot at
            // any other transparency is listed as solid.
            const float alpha = slot->GetObject()->Find("Item Object")->GetComponent<engine::Image>()->color.a;
            names.push_back(fmt::format(fmt::runtime(alpha == 0.5f ? "({})" : "{}"), slot->CurrentItem()->Name()));
        }
        return engine::Join(names, " ");
    }

    static int Stock(const std::string& name) { return Harness::Find<Stocker>(name)->Count(); }
    // Counts all flying objects in the scene, whatever they carry, so a test has to let earlier
    // flights land before it counts new ones.
    static int Flights() { return engine::Count(engine::FindAllOfType<FlyingObject>()); }

    /// These rows show the work; its lessons are tested with the shipped tutorials.
    Game game{{.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    Handle<Operative> odile;
    std::vector<std::pair<BonusType, int>> bonuses;
};

}  // namespace

TEST_F(Tailor, TwoGhostsTurnSolidAndFlyToTheGuestAsAFullOrder) {
    Open("1", {"ORDER||Ewe|Booth1|Hat Scarf"});
    const auto ewe = RunUntilOrdering("Booth1");
    game.Tap("Scarf");
    game.Tap("Hat");
    // Read straight after the taps, with no time run in between: the slots are claimed in the
    // order of the taps, not in the order's own "Hat Scarf", and stay half-transparent until Odile
    // has fetched the items.
    EXPECT_EQ(Tray(), "(Scarf) (Hat)");
    Visit({});
    EXPECT_EQ(Tray(), "Scarf Hat");

    game.Tap("Booth1");
    game.RunUntil([] { return Flights() == 1; });
    // RunUntil returns the seconds it waited. Each wait starts where the last one ended, so the
    // second item leaves about 0.05 s after the first, and the order is complete about 0.3 s after
    // that second start.
    EXPECT_NEAR(game.RunUntil([] { return Flights() == 2; }), 0.05f, 0.02f);
    EXPECT_NEAR(game.RunUntil([&] { return ewe->order->Complete(); }), 0.3f, 0.04f);
    EXPECT_EQ(Tray(), "");
    EXPECT_THAT(bonuses, Contains(Pair(BonusType::FullOrder, M::BM()->FullOrderBonus())));
}

TEST_F(Tailor, TheQueueWaitsUntilTheBoothHasBeenTidied) {
    Open("1", {"ORDER||Ewe|Booth1|Hat", "ORDER|1|Otter|Booth1|Hat"});
    const auto booth = Harness::Find<OrderTarget>("Booth1");
    const auto ewe = RunUntilOrdering("Booth1");
    Visit({"Hat", "Booth1"});
    game.RunUntil([&] { return ewe->IsWaitingToPay(); });
    EXPECT_TRUE(booth->isDirty);
    // The ewe has already left the booth to pay, yet the otter does not take her place, because
    // the booth is still dirty. The next visit to it does the tidying.
    EXPECT_FALSE(booth->customer);

    Visit({"Booth1"});
    EXPECT_FALSE(booth->isDirty);
    EXPECT_THAT(RunUntilOrdering("Booth1")->Name(), testing::StartsWith("Otter"));
}

// The rail has hooks for two scarves: it shows one for each it holds, up to those two, and stands bare when empty.
TEST_F(Tailor, TheScarfRailShowsTheScarvesItHolds) {
    Open("1", {});
    const auto rail = Harness::Find("Scarf");
    // Lists the names of the rail's direct children that have a sprite switched on, in child
    // order. The Counter is left out, as it shows a number and not the scarves.
    const auto shown = [&] {
        std::vector<std::string> pictures;
        for (const auto& child : rail->Children()) {
            const auto picture = child->GetComponent<engine::SpriteRenderer>();
            if (picture && picture->IsActiveAndEnabled() && child->Name() != "Counter")
                pictures.push_back(child->Name());
        }
        return pictures;
    };
    using Pictures = std::vector<std::string>;
    // An assertion that stops the test, since the loop below counts down from this stock: three
    // visits lead from 4 to 1, and one more to 0.
    ASSERT_EQ(Stock("Scarf"), 4);
    EXPECT_EQ(shown(), (Pictures{"Rail", "Scarves2"}));
    // The case with one left must come before the empty one, because the loop only takes scarves
    // away.
    for (const auto& [left, pictures] : {std::pair{1, Pictures{"Rail", "Scarves1"}}, std::pair{0, Pictures{"Rail"}}}) {
        while (Stock("Scarf") > left) {
            Visit({"Scarf"});
            // The tray holds three and four scarves are taken in all, so each one has to go before
            // the next is fetched.
            game.Tap(world::Tray()->itemViews[0]->GetObject());  // throws it away, for room
            game.RunSeconds(0.5f);
        }
        EXPECT_EQ(shown(), pictures) << left << " left";
    }
    // One visit to the wool takes the rail from 0 to 5. That is more than the level starts with,
    // but the picture is the same as for 4.
    Visit({"Wool"});
    game.RunSeconds(2);
    EXPECT_EQ(Stock("Scarf"), 5);
    EXPECT_EQ(shown(), (Pictures{"Rail", "Scarves2"}));
}

TEST_F(Tailor, OneTapOnTheRegisterTakesThreePaymentsAsACombo) {
    Open("1", {"ORDER||Ewe|CASH|Scarf", "ORDER|1|Otter|CASH|Scarf", "ORDER|1|Pig|CASH|Scarf"});
    for (const char* line : {"Line1", "Line2", "Line3"}) RunUntilOrdering(line);
    // Three scarves fill the tray exactly, and each visit to a line then hands over one of them.
    Visit({"Scarf", "Scarf", "Scarf", "Line1", "Line2", "Line3"});
    const auto till = Harness::Find<CheckoutRegister>("Register");
    // All three must be ready to pay before the tap. With fewer at the till, one visit would take
    // fewer payments and the combo would be shorter.
    game.RunUntil([&] { return till->GetCustomersToCheckout().size() == 3; });

    // Drops what was earned by serving, so that the exact list below holds nothing but the bonuses
    // of this one visit to the till.
    bonuses.clear();
    Visit({"Register"});
    const int step = static_cast<int>(M::BM()->CashComboBonus());
    EXPECT_EQ(till->customerCounter, 3);
    // Three payments bring two bonuses, the second twice the first: with a step of 10 they would
    // be 10 and 20.
    EXPECT_THAT(bonuses, ElementsAre(Pair(BonusType::Combo, step), Pair(BonusType::Combo, 2 * step)));
}

TEST_F(Tailor, AFullTrayIsRefusedUntilATapOnASlotHasFreedIt) {
    Open("1", {});
    Visit({"Scarf", "Hat", "Hat"});
    int refusals = 0;
    M::EM()->InventoryFull.Subscribe(&game, [&] { ++refusals; });
    game.Tap("Scarf");
    game.RunUntil([&] { return refusals == 1; });
    EXPECT_EQ(odile->Actor->GetCurrentAnimationName(), "no");
    Visit({});
    // The first visit took one scarf from the stock of 4. The refused tap leaves it at 3, so
    // nothing is lost when the tray has no room.
    EXPECT_EQ(Stock("Scarf"), 3);

    const auto slot = world::Tray()->GetSlot(0);
    game.Tap(slot);
    EXPECT_TRUE(slot->cancelMark->IsEnabled());
    // The tapped item is not gone at once: its slot wears the cancel mark for about 0.75 s, and
    // then the scarf disappears and the mark with it.
    EXPECT_NEAR(game.RunUntil([] { return Tray() == "Hat Hat"; }), 0.75f, 0.07f);
    EXPECT_FALSE(slot->cancelMark->IsEnabled());
}

TEST_F(Tailor, ACoatTakesItsThreeStepsInARow) {
    Open("6", {});
    Visit({"Tweed", "Machine"});
    // Two ways to spoil a coat: the first round goes to the machine without the shears, and this
    // one calls for a hat between shears and machine. Neither leaves a coat in the tray, only the
    // hat.
    Visit({"Tweed", "Shears", "Hat", "Machine"});
    EXPECT_EQ(Tray(), "Hat");
    // The unbroken row tweed, shears, machine gives the coat. Satin needs only the machine, and
    // its waistcoat takes the third slot beside the hat left from before.
    Visit({"Tweed", "Shears", "Machine", "Satin", "Machine"});
    EXPECT_EQ(Tray(), "Hat Coat Waistcoat");
}

TEST_F(Tailor, PipMeasuresWhileOdileStaysAndAQueuedFittingWaitsForItsRow) {
    // The tag #ewe lets the later row address the same guest, so her second order is for the ewe
    // already in the shop and brings in nobody new.
    Open("6", {"INIT_PC||Pip||", "ORDER||Ewe #ewe|MEASURE_SPOT|Measure", "ORDER|25|#ewe|CLOTHES|Hat"});
    const auto ewe = RunUntilOrdering("Podium");
    // Keeps hold of the measuring order itself, so the wait below is about this one even when the
    // guest moves on to her next.
    const auto measuring = ewe->order;
    game.Tap("Podium");
    // Checked right after the tap: the job at the podium is not given to Odile, though she is the
    // main operative.
    EXPECT_FALSE(odile->IsBusy());
    game.RunUntil([&] { return measuring->Success(); });

    game.RunSeconds(10);
    EXPECT_TRUE(ewe->IsWaitingForQueuedOrder);
    // The place CLOTHES names no single booth; here the ewe turns up at Booth1, and the comparison
    // makes sure it is the same guest.
    EXPECT_EQ(RunUntilOrdering("Booth1"), ewe);
}

TEST_F(Tailor, ADeskOrderGoesFromTheLedgerToPaymentOnceTheSacksAreOutOfTheWay) {
    Open("7", {"STOCKER||Sacks||4", "ORDER||Owl|Desk1|Parcel Stamp"});
    const auto ledger = Harness::Find<BubbleSpeaker>("Ledger");
    game.RunUntil([&] { return world::BubbleOf(ledger); });
    Visit({"Ledger"});
    EXPECT_FALSE(world::BubbleOf(ledger)) << "an answered ledger goes on calling";

    const auto owl = RunUntilOrdering("Desk1");
    Visit({"Stamp", "Parcel", "Desk1"});
    // The stamp has been accepted and the parcel has not, because the sacks are still there. One
    // visit clears all four, and a further visit to the desk completes the order without another
    // tap on the parcel.
    EXPECT_EQ(owl->order->ToString(), "ORDER: Parcel");

    Visit({"Sacks"});
    EXPECT_EQ(Stock("Sacks"), 0);
    Visit({"Desk1"});
    game.RunUntil([&] { return owl->IsWaitingToPay(); });
    // The desk takes its own payment, so the tap goes to Desk1 and not to a register.
    game.Tap("Desk1");
    game.RunUntil([&] { return owl->paid; }, 1, "a payment at the desk");
}

TEST_F(Tailor, ShiftingTheCratesQuicklyFindsThreeButtons) {
    Open("5", {"STOCKER||ButtonJar||1"});
    game.Tap("Crates");
    game.RunUntil([] { return MinigamePlayer::Current(); });
    MinigamePlayer(game).PlayToEnd();
    // Waits for the first change and then expects the full 4, so the three buttons have to arrive
    // together: 1 + 3.
    game.RunUntil([] { return Stock("ButtonJar") != 1; }, 10);
    EXPECT_EQ(Stock("ButtonJar"), 4);
}

TEST_F(Tailor, TheOldParcelTurnsUpAgainOnlyUntilItHasBeenDelivered) {
    Open("4", {"ORDER||Owl|Booth1|OldParcel"});
    Visit({"OldParcel"});
    game.RunSeconds(3);
    // The stock stays empty while Odile carries the parcel. Only throwing it away brings it back,
    // within 4 s.
    EXPECT_EQ(Stock("OldParcel"), 0);
    game.Tap(world::Tray()->GetSlot(0));
    game.RunUntil([] { return Stock("OldParcel") == 1; }, 4);

    Visit({"OldParcel", "Booth1"});
    // Longer than the 4 s allowed for the return above, so a delivered parcel that came back would
    // show in the stock by now.
    game.RunSeconds(5);
    EXPECT_EQ(Tray(), "");
    EXPECT_EQ(Stock("OldParcel"), 0);
}

TEST_F(Tailor, AHatIsTriedOnAtTheCounterForLongerThanAScarfIsWoundRound) {
    Open("1", {"ORDER||Owl|Line1|Hat", "ORDER||Mole|Line2|Scarf"});
    for (const auto& [line, item, seconds, trying] :
         {std::tuple{"Line1", "Hat", 2.5f, "tryhat"}, std::tuple{"Line2", "Scarf", 1.5f, "nod"}}) {
        SCOPED_TRACE(item);
        const auto guest = RunUntilOrdering(line);
        game.Tap(item);
        game.Tap(line);
        game.RunUntil([&] { return guest->order->Complete(); }, 20, "the service");
        // The clock starts when the order is complete and adds up every stretch until the guest
        // waits to pay. For the hat that is the wait for the animation, the 1.2 s run for the
        // picture and the remainder, about 2.5 s in all.
        float waited = game.RunUntil([&] { return guest->Actor->GetCurrentAnimationName() == trying; }, 1,
                                     "the guest to try it on");
        // The item is a plain character pointer here, so it is made a string first; a bare
        // comparison would compare addresses.
        if (std::string(item) == "Hat") {
            constexpr float kWellOn = 1.2f;
            game.RunSeconds(kWellOn);
            waited += kWellOn;
            game.Screenshot("tailor_hat_tried_on");
        }
        waited += game.RunUntil([&] { return guest->IsWaitingToPay(); }, 10, "the wait to pay");
        EXPECT_NEAR(waited, seconds, 0.1f);
    }
}

// A guest at the counter is ready to pay once the hat has been tried on. Odile, sent back there while it still was,
// finds the bill due when she arrives, and goes on to the till by herself to take it.
TEST_F(Tailor, OdileSentToTheCounterGoesOnToTheTillWhenTheGuestIsReadyToPayByThen) {
    Open("1", {"ORDER||Owl|Line1|Hat"});
    const auto guest = RunUntilOrdering("Line1");
    game.Tap("Hat");
    game.Tap("Line1");
    game.RunUntil([&] { return guest->order->Complete(); }, 20, "the service");
    // A stray tap on the empty booth first keeps her away for about as long as the hat takes.
    game.Tap("Booth2");
    game.Tap("Line1");

    std::vector<std::string> visits;
    // Stays empty if Odile never sets off for Line1, and an empty value does not equal false, so
    // the check below fails in that case too.
    std::optional<bool> dueWhenSent;
    game.RunUntil(
        [&] {
            // The condition also keeps the log: at each poll it notes the current target if it
            // differs from the last one noted. Moments without a target are skipped, and the run
            // ends only when the guest has paid.
            const Handle<OperativeTarget> at = odile->currentInteractiontarget;
            if (!at || (!visits.empty() && visits.back() == at->GetObject()->Name())) return guest->paid;
            visits.push_back(at->GetObject()->Name());
            if (visits.back() == "Line1") dueWhenSent = guest->IsWaitingToPay();
            return guest->paid;
        },
        20, "the payment");
    EXPECT_THAT(visits, ElementsAre("Booth2", "Line1", "Register"));
    EXPECT_EQ(dueWhenSent, false) << "she set off for the counter, not for the till";
    EXPECT_EQ(Harness::Find<CheckoutRegister>("Register")->customerCounter, 1);
}

TEST_F(Tailor, AnOwnerWhoseLostParcelIsNotFoundInTimeGoesHomeWithoutIt) {
    Open("7", {"STOCKER||Sacks||0", "ORDER||Owl|Desk1|LostParcel"});
    const auto ledger = Harness::Find<BubbleSpeaker>("Ledger");
    game.RunUntil([&] { return world::BubbleOf(ledger); });
    Visit({"Ledger"});
    const auto owl = RunUntilOrdering("Desk1");
    game.Tap("Desk1");
    game.RunUntil([] { return MinigamePlayer::Current(); }, 10, "the search");
    // Nobody plays the search, so it has to end by its own time limit.
    game.RunUntil([] { return !MinigamePlayer::Current(); }, 120, "the search to run out");

    // A failed search still closes the order: it is complete without being a success, and the
    // guest leaves instead of staying for a parcel.
    EXPECT_TRUE(owl->order->Complete());
    EXPECT_FALSE(owl->order->Success());
    EXPECT_EQ(owl->CurrentAction(), Customer::Action::ForcedLeave);
    // The handle turns empty once the owl is gone, so it is tested before paid is read. If she had
    // paid, the wait would end with her still there and the next check would fail.
    game.RunUntil([&] { return !owl || owl->paid; }, 30, "the owl to go");
    EXPECT_FALSE(owl) << "the owl paid for a parcel that was never found";
    EXPECT_EQ(M::LM()->MainGameplay()->score(), 0);
}

// At the till the owner stands by while Odile searches, and only then pays, or goes home without the parcel.
TEST_F(Tailor, AnOwnerWhoAsksAtTheTillAfterALostParcelWaitsForTheSearchBeforePaying) {
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "found" : "not found");
        // Each round opens the level afresh, so the score and the guest of the first do not carry
        // over into the second.
        Open("8", {"ORDER||Owl|CASH|LostParcel"});
        const auto owl = RunUntilOrdering("Line1");
        game.Tap("Line1");
        game.RunUntil([] { return MinigamePlayer::Current(); }, 10, "the search");
        game.RunSeconds(2);
        EXPECT_FALSE(owl->IsWaitingToPay()) << "the owl stood ready to pay before the search was over";

        if (found) {
            MinigamePlayer(game).PlayToEnd();
            game.RunUntil([&] { return owl->IsWaitingToPay(); }, 10, "the owl to wait at the till");
            game.Screenshot("tailor_parcel_found_at_the_till");
            game.Tap("Line1");
            game.RunUntil([&] { return !owl || owl->paid; }, 10, "a payment at the till");
            EXPECT_GT(M::LM()->MainGameplay()->score(), 0);
        } else {
            game.RunUntil([] { return !MinigamePlayer::Current(); }, 120, "the search to run out");
            game.RunUntil([&] { return !owl || owl->paid; }, 30, "the owl to go");
            EXPECT_FALSE(owl) << "the owl paid for a parcel that was never found";
            EXPECT_EQ(M::LM()->MainGameplay()->score(), 0);
        }
    }
}

// Nothing is made for a search: the hint goes straight to the till, without a complaint about a missing station.
TEST_F(Tailor, AHintForAnOwnerWhoseParcelIsLostPointsAtTheTill) {
    Open("8", {"ORDER||Owl|CASH|LostParcel"});
    RunUntilOrdering("Line1");
    // Looks the pointer up anew at each call and gives nothing while it is missing or inactive, so
    // the wait below can begin before any hint exists.
    const auto pointer = [] {
        const std::vector<Handle<HintPointer>> pointers = engine::FindAllOfType<HintPointer>();
        return pointers.empty() || !pointers.front()->IsActive() ? nullptr : pointers.front();
    };
    game.RunUntil([&] { return pointer() && pointer()->currentHintTarget; }, 120, "a hint");
    game.Screenshot("tailor_hint_at_the_till");
    EXPECT_EQ(pointer()->currentHintTarget->GetObject(), game.Find("Line1"));
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// The hint's hand is a plain glove: a coloured band at its wrist, in the teal of the shop's hats, made it look like a
// hand that carries a hat, or a guest's hat in hand, among the guests it points at.
TEST_F(Tailor, TheHintsHandWearsNoBandInTheColoursOfTheHats) {
    Open("1", {"ORDER||Owl|Booth1|Hat"});
    M::HM()->satisfactionThresholds = {{0, 5}};
    RunUntilOrdering("Booth1");
    const Handle<HintPointer> hint = M::HM()->Pointer();
    game.RunUntil([&] { return hint->IsActive(); }, 30, "a hint");
    // Over the floor by the counter, where nothing teal shows through the hand.
    hint->GetObject()->SetPosition(game.Find("Workbench")->Position());
    game.RunFrames();
    game.Screenshot("tailor_hint_hand");
    const Handle<engine::Object> picture = hint->GetObject()->Find("Picture");
    ASSERT_TRUE(picture);
    // What the hand alone draws: the pixels that change as it is taken away, in the same frame.
    const engine::Bitmap with = game.Draw();
    // No frame is run between the two drawings, so nothing else moves and the differing pixels
    // belong to the hand.
    picture->SetActive(false);
    const engine::Bitmap without = game.Draw();
    picture->SetActive(true);

    // The hats' teal, from the light to the dark end of its shading.
    const std::array<Vec3, 3> teal = {Vec3(0x57, 0xb8, 0xb0), Vec3(0x3f, 0x9d, 0x9a), Vec3(0x2f, 0x85, 0x83)};
    const auto rgb = [](uint32_t pixel) { return Vec3((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff); };
    const auto isTeal = [&](uint32_t pixel) {
        // Neighbouring shades lie about 42 and 37 apart, so with a reach of 40 around each the
        // colours between them count as teal too.
        return std::ranges::any_of(teal, [&](const Vec3& shade) { return glm::distance(rgb(pixel), shade) < 40; });
    };
    int drawn = 0;
    int inTeal = 0;
    for (size_t i = 0; i < with.pixels.size(); ++i) {
        if (with.pixels[i] == without.pixels[i]) continue;
        ++drawn;
        // Where a hat shows through the edge of the hand, the teal is the hat's.
        inTeal += isTeal(with.pixels[i]) && !isTeal(without.pixels[i]);
    }
    EXPECT_GT(drawn, 500) << "the hand is not drawn";
    // At most about one pixel in fifty may be teal: with 1000 drawn the limit is 20, and 19 still
    // pass. The check before it makes sure there is a hand to measure.
    EXPECT_LT(inTeal, drawn / 50) << inTeal << " of the hand's " << drawn << " pixels are in the hats' teal";
}

TEST(TailorStory, OdileThinksOfTheLastParcelWhenTheShiftIsWon) {
    Game game;
    game.StartLevel("2_7");
    LevelPlayer player(game);
    const auto inOutro = [] {
        return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Outro;
    };
    player.PlayUntil(inOutro);
    // Her thought closes by itself, so it must outlast the shrug before it.
    const auto thought = [] {
        return std::ranges::any_of(M::UI()->bubbleCanvas->bubbles, [](Bubble* bubble) {
            return bubble && bubble->GetObject()->IsActive() && bubble->GetBubbleType() == BubbleType::Thought &&
                   bubble->speaker == M::LM()->GetSpawnedActor("Odile")->GetComponent<BubbleSpeaker>();
        });
    };
    bool seen = false;
    // Up to 300 looks, 0.1 s apart, cover about 30 s. The loop ends early when the thought is seen
    // or the outro is over.
    for (int glance = 0; glance < 300 && inOutro() && !seen; ++glance) {
        seen = thought();
        // About every two seconds a tap in the middle of the screen moves an open story bubble
        // along. It is held back once the thought has been seen.
        if (glance % 20 == 19 && M::LM()->storyBubble && !seen) game.TapAt(engine::Screen::Size() / 2.f);
        game.RunSeconds(0.1f);
    }
    EXPECT_TRUE(seen);
}

namespace {

bool ShiftHasBegun() { return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Gameplay; }

}  // namespace

// Odile gives Pip his job, and with it the tape measure that she has worn since the first fitting.
TEST(TailorStory, OdileHandsPipHerTapeMeasureWithHisJob) {
    Game game;
    game.StartLevel("2_3", 0, TimelineType::Intro);
    const auto wearsTape = [](const std::string& name) {
        const Handle<Actor> actor = M::LM()->GetSpawned<Actor>(name);
        // An actor who has not been spawned yet counts as wearing no tape.
        return actor && engine::Contains(actor->animationAttachments, std::string("tape"));
    };
    game.RunUntil([&] { return wearsTape("Odile"); }, 10, "Odile with her tape");
    EXPECT_FALSE(wearsTape("Pip"));

    LevelPlayer player(game);
    const auto says = [](const std::string& name) {
        return std::ranges::any_of(M::UI()->bubbleCanvas->bubbles, [&](Bubble* bubble) {
            return bubble && bubble->GetObject()->IsActive() &&
                   bubble->speaker == M::LM()->GetSpawnedActor(name)->GetComponent<BubbleSpeaker>();
        });
    };
    player.PlayUntil([&] { return says("Odile"); }, 120);
    EXPECT_TRUE(wearsTape("Odile"));
    game.Screenshot("tape_with_odile");
    // Both must hold at the same moment: Pip has the tape by the time he speaks. The check after
    // it shows that the tape was moved, not doubled.
    player.PlayUntil([&] { return says("Pip") && wearsTape("Pip"); }, 60);
    EXPECT_FALSE(wearsTape("Odile"));
    game.Screenshot("tape_with_pip");
    player.PlayUntil(ShiftHasBegun);
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// After the shift Pip has the evening post tied for the night train, so every parcel that goes out shows its bow at
// once and is taken without a wait.
TEST(TailorStory, TheEveningPostIsTiedAlreadyAndEachParcelWithABowIsTakenAtOnce) {
    Game game;
    game.StartLevel("2_7", 0, TimelineType::Intro);
    bool won = false;
    M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame* minigame) {
        // Noted as the event comes, since the minigame may be gone by the time the result is up.
        // An interrupted game does not count, and a win once noted stays.
        won = won || (minigame->GetObject()->Name() == "EveningPost" && !minigame->Interrupted());
    });
    LevelPlayer player(game);
    const auto eveningPost = [] {
        const Handle<Minigame> minigame = MinigamePlayer::Current();
        // Gives nothing for any other minigame, so the player goes on through the level until this
        // one opens.
        return minigame && minigame->GetObject()->Name() == "EveningPost" ? minigame.As<MinigameChoose>() : nullptr;
    };
    player.PlayUntil([&] { return eveningPost() != nullptr; });
    const Handle<MinigameChoose> post = eveningPost();
    game.RunFrames();

    const auto counter = [] { return M::UI()->minigamePopup1024x768->counterText->GetText(); };
    int tied = 0;
    for (const auto& parcel : post->differencesToHide) {
        const bool pickable = parcel->GetComponent<engine::Collider>()->IsEnabled();
        // Checked both ways: a parcel that goes out can be picked at once, and one that stays
        // behind cannot be picked at all. Five go out, matching the "0/5" on the counter.
        EXPECT_EQ(pickable, parcel->isActive) << parcel->GetObject()->Name() << " is tied only if it goes out";
        tied += pickable ? 1 : 0;
    }
    EXPECT_EQ(tied, 5);
    EXPECT_EQ(counter(), "0/5");
    game.RunSeconds(1);
    game.Screenshot("evening_post");

    MinigamePlayer(game).PlayToEnd();
    player.PlayToResult();
    EXPECT_TRUE(won);
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// Odile at a station stands beside it, so that what she works at stays in sight: the stock on the back counter with
// the count of what it holds, and most of the baskets below it that refill the rail and the jar.
TEST_F(Tailor, OdileWorksBesideEachStationLeavingItInSight) {
    for (const std::string level : {"8"}) {
        Open(level, {});
        for (const std::string station : {"Scarf", "Hat", "ButtonJar", "Satin", "Tweed", "Shears", "Wool", "Crates"}) {
            const Handle<engine::Object> object = engine::FindByName(station);
            // A station that this level lacks or keeps switched off is passed over, so one list
            // can serve several levels.
            if (!object || !object->IsActive()) continue;
            SCOPED_TRACE(station + " in 2_" + level);
            // Odile is set straight on the node where she would work, without a walk or a tap that
            // would change the stock.
            odile->SetPosition(Harness::Find<PathTarget>(station)->node->Position());
            game.RunFrames(2);
            const auto body = DrawnRect(*odile->GetObject()), drawn = DrawnRect(*object);
            ASSERT_TRUE(body && drawn);
            const bool basket = station == "Wool" || station == "Crates";
            // The baskets may be hidden up to 40 percent, other stations only up to 20, and a
            // count that is drawn hardly at all, under 5 percent.
            EXPECT_LT(crowding::CoveredShare(*body, *drawn), basket ? 0.4f : 0.2f);
            if (const Handle<engine::Object> count = object->Find("Counter")) {
                if (const auto shown = DrawnRect(*count)) EXPECT_LT(crowding::CoveredShare(*body, *shown), 0.05f);
            }
        }
    }
}
