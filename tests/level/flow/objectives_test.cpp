/*
 * Checks the side objectives against announced events instead of played ones. Three of the tests
 * list cases, each a component in JSON and a chain of deeds; for each case the fixture starts a
 * new level with that component, runs the deeds in order and watches the objective through
 * currentSideObjective. The event manager carries the news from a deed to the objective, while
 * deeds that wait let game time pass. The last test announces nothing and lets the day end by
 * itself to see which kind is paid.
 */
#include "level/flow/objectives/side_objective.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/stageable.h"
#include "level/world/spots/order_target_simple.h"
#include "level/world/stations/progress_point.h"
#include "scripted_level.h"

namespace {

using Deed = std::function<void()>;

// The deed builders return closures because a test builds its whole table before the first level
// starts: lookups such as Otter() or Find have to happen when the deed runs, in the level of its
// own case. Arguments are captured by value for the same reason.
class ObjectivesTest : public ScriptedLevel {
protected:
    /// Starts a level with two workers and an otter who has ordered tea.
    void StartWith(const std::string& objective) {
        // The objective is spliced into an open object, so it has to be a bare member, a quoted
        // name followed by its settings, without braces around the whole.
        Start({.gameplay = {"SPAWN...||Odile Pip|Lookout", "INIT_PC...||Odile", "INIT_AO...||Pip|Stage",
                            "ORDER||Otter|Booth|Tea", kLongWait},
               .objects = R"({"components": {)" + objective + "}}"});
        game->RunFrames(2);
    }

    static Handle<SideObjective> Objective() { return Gameplay()->currentSideObjective; }
    static Handle<Customer> Otter() { return M::OM()->customers.at(0); }
    static Handle<Operative> Odile() { return M::LM()->GetMainOperative(); }

    // What the world would announce
    static Deed OrderEnds(bool success) {
        return [=] { M::EM()->OnOrderComplete(Otter()->order.get(), success); };
    }
    static Deed Serves(Texts names) {
        return [=] {
            std::vector<Handle<Item>> items;
            for (const std::string& name : names) items.push_back(Find<Item>(name));
            M::EM()->OnOrderService(Odile(), Otter()->order.get(), items);
        };
    }
    static Deed PaysWith(float satisfaction) {
        return [=] {
            Otter()->satisfaction = satisfaction;
            M::EM()->OnCustomerPaid(Otter());
        };
    }
    static Deed Picks(std::string item) {
        return [=] { M::EM()->OnItemPicked(Odile(), Find<Item>(item)); };
    }
    static Deed Dirt(std::string table, bool dirty) {
        return [=] { M::EM()->OnOrderTargetSetDirty(Find<OrderTarget>(table), dirty); };
    }
    static Deed Taps(std::string station) {
        return [=] { M::EM()->OnOperativeTargetAdded(Find<OperativeTarget>(station), Odile()); };
    }
    static Deed Reaches(std::string place) {
        return [=] { M::EM()->OnPathWalkerReachedTarget(Odile(), Find<PathTarget>(place)); };
    }
    static Deed TartsBecome(int count) {
        return [=] {
            const Handle<Stocker> tarts = Find<Stocker>("Tart");
            // Compared before the counter is set, since afterwards the two would be equal. An
            // unchanged count is announced as a decrement.
            const bool rises = count > tarts->Count();
            tarts->SetCounter(count);
            rises ? M::EM()->OnStockerRestocked(tarts) : M::EM()->OnStockerDecrement(tarts);
        };
    }
    static Deed OvenIs(CookerState state) {
        return [=] {
            const Handle<ItemCooker> oven = Find<ItemCooker>("Oven");
            M::EM()->OnCookerChangeState(oven, state, &oven->cookerRecipes.at(0));
        };
    }
    static Deed Series(InteractionType type, int length) {
        return [=] { M::EM()->OnInteractionSeries(type, length); };
    }
    static Deed Combo(int size) {
        return [=] { M::EM()->OnBonusEarned(BonusType::Combo, size, 0); };
    }
    static Deed Hearts(int hearts) {
        return [=] { M::EM()->OnCustomerHeartsChange(Otter(), hearts); };
    }
    static Deed ServiceEnds(bool success) {
        return [=] { M::EM()->OnSimpleServiceComplete(Otter(), Find<OrderTargetSimple>("Enquiries"), success); };
    }
    static Deed PipWorks(bool success) {
        return [=] { M::EM()->OnUseCharacterComplete(M::LM()->GetMainActionOperative(), success); };
    }
    static Deed Arrives(std::string actor) {
        return [=] {
            M::EM()->OnClickableActorReachedTarget(Harness::Find(actor)->AddComponent<ClickableActor>(),
                                                   Find<PathTarget>("Exit"));
        };
    }
    static Deed Idles() {
        return [] { M::EM()->OnOperativeIdle(Odile()); };
    }
    static Deed FernTurns(int stage) {
        return [=] { M::EM()->OnStageableChanged(Find<Stageable>("Fern"), stage); };
    }
    Deed Waits(float seconds) {
        return [=, this] { game->RunSeconds(seconds); };
    }

    /// The objective must outlast every deed but the last, which ends it.
    struct Case {
        std::string objective;
        std::vector<Deed> deeds;
    };

    void ExpectEachEndsWith(bool success, const std::vector<Case>& cases) {
        for (const auto& [objective, deeds] : cases) {
            SCOPED_TRACE(objective);
            StartWith(objective);
            for (const Deed& deed : deeds) {
                // A failure names the deed that was about to run, so the one before it ended the
                // objective too early: "before deed 2" points at the deed with index 1.
                EXPECT_FALSE(Objective()->IsComplete()) << "before deed " << &deed - deeds.data();
                deed();
            }
            EXPECT_TRUE(Objective()->IsComplete());
            EXPECT_EQ(Objective()->Success(), success);
        }
    }
};

TEST_F(ObjectivesTest, CountingKindsSucceedAtTheirGoal) {
    using enum InteractionType;
    const Deed findsThimble = [] { M::EM()->HiddenObjectFound.Raise(nullptr); };
    const Deed fillsSign = [] { M::EM()->OnProgressPointComplete(Find<ProgressPoint>("Sign")); };
    // Deeds that must not count are mixed in with those that do. In the first case one tea counts
    // beside a tart, a failed order adds nothing, and two more teas make 3. A series counts only
    // from length 3 and with the right type, so the ones of 3 and 4 meet the goal of 2. Standing
    // still for 1.5 seconds is undone by the tap; once Odile is idle again, 1.5 seconds are short
    // of 2 and the next second passes it.
    ExpectEachEndsWith(
        true,
        {{R"("SideObjectiveServeNItems": {"goal": 3, "itemNames": ["Tea"]})",
          {Serves({"Tea", "Tart"}), OrderEnds(false), Serves({"Tea", "Tea"})}},
         {R"("SideObjectivePickUpNItems": {"goal": 2, "itemName": "Tea"})",
          {Picks("Tea"), Picks("Tart"), Picks("Tea")}},
         {R"("SideObjectiveServeCharacterNTimes": {"customerName": "Otter"})", {OrderEnds(false), OrderEnds(true)}},
         {R"("SideObjectiveServeNSimpleServices": {"places": ["Enquiries"]})", {ServiceEnds(false), ServiceEnds(true)}},
         {R"("SideObjectiveServeWithSatisfaction": {"targetSatisfaction": 4})", {PaysWith(3.9f), PaysWith(4)}},
         {R"("SideObjectivesEarnNBonusesOfType": {"goal": 2, "bonusType": "Combo"})", {Combo(1), Combo(2), Combo(1)}},
         {R"("SideObjectiveDoNInteractionsInARow": {"goal": 2, "interactionType": "Service", "minimumSeriesLength": 3})",
          {Series(Service, 2), Series(Cleaning, 3), Series(Service, 3), Series(Service, 4)}},
         {R"("SideObjectiveCleanNOrderTargets": {"goal": 2,
                 "objectsToClean": [{"orderTargetName": "Table1", "specificGoal": 2}]})",
          {Dirt("Table1", false), Dirt("Table3", false), Dirt("Table1", true), Dirt("Table1", false),
           Dirt("Table1", false)}},
         {R"("SideObjectiveRestockNStockers": {"stockerName": "Tart"})", {TartsBecome(1), TartsBecome(3)}},
         {R"("SideObjectiveReachTarget": {"goal": 2, "targetName": "Tea", "hasMultipleTargets": true,
                 "subTargetNames": ["Tart"]})",
          {Reaches("Tea"), Reaches("Crate"), Reaches("Tart")}},
         {R"("SideObjectiveUseCharacterNTimes": {"characterName": "Pip"})", {PipWorks(false), PipWorks(true)}},
         {R"("SideObjectiveFillNProgressBars": {"progressBarNames": ["Sign"]})", {fillsSign}},
         {R"("SideObjectiveHOPA": {"goal": 2})", {findsThimble, findsThimble}},
         {R"("StandStillSideObjective": {"timeout": 2})", {Waits(1.5f), Taps("Tea"), Idles(), Waits(1.5f), Waits(1)}}});
}

TEST_F(ObjectivesTest, AvoidingKindsFailAtWhatTheyForbid) {
    // The deeds before the last stay on the allowed side of the limit. A satisfaction of 2.1
    // passes for the minimum of three hearts and 2 does not, so a started heart counts as a whole
    // one. A minimum stock of 1 allows 1 and fails at 0, a maximum of 3 allows 3 and fails at 4.
    // The name Ott is enough to match Otter, and Odile at the exit does not trip an objective
    // about Pip.
    ExpectEachEndsWith(
        false,
        {{R"("DontFailOrderSideObjective": {"customerNames": ["Pig", "Ott"]})", {OrderEnds(true), OrderEnds(false)}},
         {R"("DontServeCustomersSideObjective": {})", {OrderEnds(false), OrderEnds(true)}},
         {R"("SideObjectiveServeOrderBeforeTimeout": {"targetCustomerName": "Otter"})",
          {OrderEnds(true), OrderEnds(false)}},
         {R"("SideObjectiveServeNItems": {"itemNames": ["Tea"], "serveCheck": true})", {OrderEnds(false)}},
         {R"("SideObjectiveFullOrdersOnly": {})", {Serves({}), Serves({"Tea"})}},
         {R"("SideObjectiveDontGetLessThanNHearts": {"minimumHearts": 3})", {Hearts(3), Hearts(2)}},
         {R"("SideObjectiveDontCheckoutWithLessThanNHearts": {"minimumHearts": 3})", {PaysWith(2.1f), PaysWith(2)}},
         {R"("SideObjectiveDontBurnItems": {"cookerNames": ["Oven"], "itemNames": ["Bread"]})",
          {OvenIs(CookerState::BeforeBurned), OvenIs(CookerState::Burned)}},
         {R"("SideObjectiveMinimumStockerValue": {"minimumValue": 1})", {TartsBecome(1), TartsBecome(0)}},
         {R"("SideObjectiveMaximumStockerValue": {"maximumValue": 3})", {TartsBecome(3), TartsBecome(4)}},
         {R"("SideObjectiveStopActorFromReachingTarget": {"actorName": "Pip"})", {Arrives("Odile"), Arrives("Pip")}}});
}

TEST_F(ObjectivesTest, TimedKindsFailWhenTheirCountdownRunsOut) {
    // What stops a countdown matters as much as its length. Moving: 3 seconds fit into the first
    // 4, the tap halts the clock so that 2 more do no harm, and once Odile is idle 0.8 + 0.4
    // exceeds 1. Cleaning: a tap on the dirty table or its cleaning halts the clock, and the last
    // dirt lies for 1.2. Stage: the tap on the fern helps, the later tap on the tea does not, so
    // 1.2 seconds run over the limit.
    ExpectEachEndsWith(
        false, {{R"("SideObjectiveMoveBeforeTimeout": {"firstInteractionTimeout": 4, "timeout": 1})",
                 {Waits(3), Taps("Tea"), Waits(2), Idles(), Waits(0.8f), Waits(0.4f)}},
                // The second table is cleaned without a tap, as by a booster.
                {R"("SideObjectiveCleanTableBeforeTimeout": {"firstInteractionTimeout": 1, "timeout": 1})",
                 {Dirt("Table1", true), Taps("Table1"), Waits(2), Dirt("Table1", false), Dirt("Table3", true),
                  Waits(0.5f), Dirt("Table3", false), Waits(2), Dirt("Table1", true), Waits(1.2f)}},
                {R"("SideObjectiveChangeStageBeforeTimeout": {"firstInteractionTimeout": 1, "timeout": 1,
                 "stageableName": "Fern", "triggerStageIndex": 1})",
                 {FernTurns(1), Taps("Fern"), Waits(2), FernTurns(0), FernTurns(1), Taps("Tea"), Waits(1.2f)}}});
}

TEST_F(ObjectivesTest, OnlyAnAvoidingKindEarnsItsRewardAtTheEndOfTheDay) {
    // Neither objective is touched during the day: nothing is wasted, so the first has been kept
    // and pays 70, while no hidden object is found, so the second pays 0.
    for (const auto& [kind, score] : {std::pair{"SideObjectiveDontWasteItems", 70}, {"SideObjectiveHOPA", 0}}) {
        Start({.gameplay = {"STOCKER|0.5"},
               .objects = fmt::format(R"({{"components": {{"{}": {{"reward": 70}}}}}})", kind)});
        // Both kinds are complete at closing time, so completion alone does not tell them apart.
        // The half second after it gives a reward, due or not, time to reach the score.
        game->RunUntil([] { return Objective()->IsComplete(); });
        game->RunSeconds(0.5f);
        EXPECT_EQ(Gameplay()->score(), score) << kind;
    }
}

}  // namespace
