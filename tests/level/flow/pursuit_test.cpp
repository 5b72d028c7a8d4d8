// Every kind of side objective, and every kind of station and spot, worked by taps alone.

#include "level/flow/objectives/side_objective.h"
#include "scripted_level.h"
#include "support/game/player/level_player.h"

namespace {

// One case of the table below: the objective to put into a level, the script that gives it
// something to count or to guard, and what has to change in the location for that.
struct Pursuit {
    // Serves three ends: the component's key in the level's JSON, the name of the test, and the
    // key to the lost-order exception. As part of a test name it has to be unique in the table and
    // made of letters, digits and underscores.
    std::string kind;
    // JSON members without the braces around them; when empty, the component is written as {}.
    std::string fields;
    /// What comes between Odile's arrival and closing time.
    std::vector<std::string> rows;
    /// Changes to the sampler's objects.
    std::string overrides = {};
};

// GoogleTest finds this through the namespace of the type, so it must stay beside Pursuit.
// PrintToStringParamName makes the test's name from its output; without it the struct would be
// printed as raw bytes, which is no valid name.
void PrintTo(const Pursuit& pursuit, std::ostream* out) { *out << pursuit.kind; }

// Entries lean on the details of these rows: Table1 and Table3 are used twice, Tea and Tart are
// ordered three times each, and Pig has a single order. The cleaning goal of 2 on Table1, for
// example, needs both Otter and Owl there.
const std::vector<std::string> kBusyTables = {"ORDER||Otter|Table1|Tea", "ORDER|2|Ewe|Table3|Tea Tart",
                                              "ORDER|9|Owl|Table1|Tart", "ORDER|6|Pig|Table3|Tart Tea"};

// An entry must be winnable with its own rows: the goal of 3 over Toast, Parcel and Song is met by
// Otter's two items and Ewe's one. A new entry is enough to get a new test.
const Pursuit kPursuits[] = {
    {"SideObjectiveServeNItems",
     R"("goal": 3, "itemNames": ["Toast", "Parcel", "Song"])",
     {"ORDER||Otter|Table1|Toast Parcel", "ORDER|2|Ewe|Booth|Song"}},
    {"SideObjectivePickUpNItems", R"("goal": 3, "itemName": "Tea")", {"ORDER||Otter|Fitting|Tea", "STOCKER|15"}},
    {"SideObjectiveServeCharacterNTimes",
     R"("goal": 2, "customerName": "Otter")",
     {"ORDER||Otter Ewe|BOAT(key=Oars)|Chat", "ORDER|3|Otter|CASH|Tea"}},
    {"SideObjectiveServeNSimpleServices",
     R"("goal": 2)",
     {"SIMPLE_SERVICE||Otter|Enquiries|Chat", "SIMPLE_SERVICE|15|Ewe|Enquiries|Chat"}},
    {"SideObjectiveServeWithSatisfaction", R"("goal": 2, "targetSatisfaction": 4)", kBusyTables,
     R"("#Table1": {"components": {"OrderTargetTable": {"terminal": "#Bell"}}})"},
    {"SideObjectivesEarnNBonusesOfType",
     R"("bonusType": "Combo")",
     {"ORDER||Otter|Table1|Tea", "ORDER|12|Ewe|Table3|Tea"}},
    {"SideObjectiveDoNInteractionsInARow",
     R"("interactionType": "Cleaning", "minimumSeriesLength": 2)",
     {"ORDER||Otter|Table1|Tea", "ORDER|12|Ewe|Table3|Tea"}},
    {"SideObjectiveCleanNOrderTargets", R"("objectsToClean": [{"orderTargetName": "Table1", "specificGoal": 2}])",
     kBusyTables, R"("#Table1": {"components": {"OrderTargetTable": {"cleaningItems": ["#Tea"]}}})"},
    {"SideObjectiveRestockNStockers", R"("goal": 2, "stockerName": "Tart")", kBusyTables},
    {"SideObjectiveReachTarget", R"("goal": 2, "targetName": "Bell")", kBusyTables},
    {"SideObjectiveUseCharacterNTimes",
     R"("goal": 2, "characterName": "Pip")",
     {"SPAWN||Pip|Stage", "INIT_AO||Pip|Stage", "ORDER||Otter|Table1(rnw=4)|Bread Tea", "STOCKER|40"},
     R"("#Table1": {"components": {"ActionOperativeTarget": {"node": "#B3", "operativeAction": "AddHeart"}}})"},
    {"SideObjectiveFillNProgressBars", R"("progressBarNames": ["Sign"])", kBusyTables},
    {"SideObjectiveHOPA", "", kBusyTables},
    {"StandStillSideObjective", R"("timeout": 8)", kBusyTables},

    {"DontFailOrderSideObjective",
     "",
     {"SPAWN||Pip|Lookout", "INIT_PC||Pip", "ORDER||Otter|Table1|Tea Tart"},
     R"("#Tea": {"components": {"OperativeTarget": {"operativeRole": "Helper1"}}})"},
    {"DontServeCustomersSideObjective", R"("customerNames": ["Pig"])", kBusyTables},
    {"SideObjectiveServeOrderBeforeTimeout",
     R"("targetCustomerName": "Otter")",
     {"ORDER||Otter|Table1(rnw)|Tea", "STOCKER|90"}},
    {"SideObjectiveFullOrdersOnly", "", {"ORDER||Otter|Booth|Tea Bread Tart", "ORDER|1|Ewe|Table3|Tea Tart"}},
    {"SideObjectiveDontGetLessThanNHearts", R"("minimumHearts": 3)", kBusyTables},
    {"SideObjectiveDontCheckoutWithLessThanNHearts", R"("minimumHearts": 3)", kBusyTables},
    {"SideObjectiveDontWasteItems", "", kBusyTables},
    {"SideObjectiveDontBurnItems", "", {"ORDER||Otter|Table1|Tea Tart Tart", "ORDER|1|Ewe|Table3|Bread Bread"}},
    {"SideObjectiveMinimumStockerValue", R"("minimumValue": 1, "stockerNames": ["Tart"])", kBusyTables},
    {"SideObjectiveMaximumStockerValue", R"("maximumValue": 2, "stockerNames": ["Tart"])", kBusyTables},
    {"SideObjectiveStopActorFromReachingTarget",
     R"("actorName": "Crow")",
     {"CLICKABLE_ACTOR||Crow|Lookout", "TRY_REACH_TARGET||Crow|TableQueue2 TillQueue", "ORDER||Otter|Table1|Tea",
      "STOCKER|40"}},

    {"SideObjectiveCleanTableBeforeTimeout", R"("timeout": 6, "firstInteractionTimeout": 6)", kBusyTables},
    {"SideObjectiveMoveBeforeTimeout", R"("timeout": 3, "firstInteractionTimeout": 3)", kBusyTables},
    {"SideObjectiveChangeStageBeforeTimeout",
     R"("timeout": 8, "firstInteractionTimeout": 8, "stageableName": "Fern", "triggerStageIndex": 1)", kBusyTables},
};

// WithParamInterface instead of TestWithParam, because ScriptedLevel already derives from
// testing::Test and a second Test base would be ambiguous.
class Pursuits : public ScriptedLevel, public testing::WithParamInterface<Pursuit> {};

TEST_P(Pursuits, SucceedsWithEverybodyServed) {
    const Pursuit& pursuit = GetParam();
    // Put ahead of the entry's rows, so that Odile, brought in by the intro, is set up before the
    // first order.
    Script rows = {"INIT_PC||Odile", "INVENTORY|0.5|Odile||3"};
    rows.insert(rows.end(), pursuit.rows.begin(), pursuit.rows.end());
    // Doubled braces come out as single ones: StandStillSideObjective gives {"components":
    // {"StandStillSideObjective": {"timeout": 8}}}. Crow is spawned for the one entry that names
    // him.
    Start({.intro = {"SPAWN||Odile Crow|Lookout"},
           .gameplay = rows,
           .objects = fmt::format(R"({{"components": {{"{}": {{{}}}}}}})", pursuit.kind, pursuit.fields),
           .overrides = pursuit.overrides});

    const LevelResult result = LevelPlayer(*game).PlayToResult();
    EXPECT_TRUE(Gameplay()->currentSideObjective->Success()) << "counted " << result.objectiveCount;
    // Leaving Pig unserved is what that objective asks for, so his one order is lost; the other
    // kinds have to succeed without losing any.
    EXPECT_EQ(result.lostOrders, pursuit.kind == "DontServeCustomersSideObjective" ? 1 : 0);
    // An objective can succeed although a row was reported as faulty, so the log is checked on its
    // own.
    EXPECT_EQ(TakeScriptErrors(), Texts{});
}

// The prefix is left empty, so a test is called Pursuits.SucceedsWithEverybodyServed/ followed by
// its kind.
INSTANTIATE_TEST_SUITE_P(, Pursuits, testing::ValuesIn(kPursuits), testing::PrintToStringParamName());

}  // namespace
