/*
 * Builds the game's data tables from short texts and checks which rows are kept, how cells are
 * parsed and what is reported. Rows are written with a bar between cells under a header of column
 * names, and SheetText turns them into the document that a table's constructor reads. Errors and
 * warnings collect outside the tables, and a test takes them to compare the exact texts. Several
 * tables depend on the edition, so a test that needs free-to-play sets that flag before it builds
 * the table.
 */
#include "data/tables/balance_sheet.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/daily_tasks_sheet.h"
#include "data/tables/level_object_sheets.h"
#include "data/tables/level_sheet.h"
#include "data/tables/upgrades_sheet.h"
#include "support/game/rules_test.h"

namespace {

using Names = std::set<std::string>;

class Tables : public RulesTest {
protected:
    /// Rows give "#level|#type|#E|#M|#H|#debug"; the other columns are filled in.
    static LevelSheet Levels(Texts rows) {
        // These 21 columns match the prefix put before each row below: eight empty cells, then 1,
        // 2 and x for #DE, #DM and #DH, nine star scores and 40. A star score's first digit is the
        // star and its second the difficulty, so 32 stands under #S3M. Adding a column here needs
        // a cell there, or the later cells shift.
        const std::string others =
            "#number|#unlockedBy|#enviroLabel|#enviroBefore|#enviroAfter|#storyDocument|#gameplayDocument|#replayable|"
            "#DE|#DM|#DH|#S1E|#S2E|#S3E|#S1M|#S2M|#S3M|#S1H|#S2H|#S3H|#SR|";
        for (std::string& row : rows) row = "||||||||1|2|x|11|21|31|12|22|32|13|23|33|40|" + row;
        // The header goes in after the loop, or it would get the cells of a row in front of it.
        rows.insert(rows.begin(), others + "#level|#type|#E|#M|#H|#debug");
        // The name given here is the one that error texts end with.
        return {SheetText(rows), "Doc/Levels"};
    }
};

TEST_F(Tables, CellRules) {
    const SheetRow row{"  a \n\t b  ", "   "};
    EXPECT_EQ(SheetReader::ReduceWhiteSpaces(row[0]), "a b");
    EXPECT_EQ(SheetReader::BuildArrayOfStrings(row, 0), (Texts{"a", "b"}));
    // A column that is absent (-1), blank (1) or beyond the end of the row (2) gives an empty
    // list, not a failure.
    for (int column : {-1, 1, 2}) EXPECT_TRUE(SheetReader::BuildArrayOfStrings(row, column).empty()) << column;

    const SheetColumns columns({"#a", "#id ", "#a"});
    // The later of two columns with the same name wins. Header names aren't trimmed, so "#id "
    // with its space doesn't answer to "#id".
    EXPECT_EQ(columns.Index("#a"), 2);
    EXPECT_FALSE(columns.Has("#id"));
}

TEST_F(Tables, ABadRowIsReportedWithItsLineAndTheRestLoads) {
    const Sheet sheet(SheetText({"#id|#value", "a|1", "", "b", "a| 2"}), "Doc/en");
    // The second "a" replaces the value of the first, and its leading space is kept. Row "b" has
    // no value cell and loads as empty, because only a missing #id makes a row bad.
    EXPECT_EQ(sheet.rows, (engine::OrderedMap<std::string, std::string>{{"a", " 2"}, {"b", ""}}));
    // Rows are counted with the header as row 1, so the empty text after "a|1" is row 3.
    EXPECT_EQ(TakeErrors(), Texts{"Couldn't read Sheet row 3): there is no cell for #id in Doc/en"});

    // "1_2|TM" ends before #E, which a level must have. The other two rows end after #H and load
    // although their #debug cell is missing.
    const LevelSheet levels = Levels({"1_1|TM|||", "1_2|TM", "1_3|TM|||"});
    EXPECT_EQ(levels.rows.Keys(), (Texts{"1_1", "1_3"}));
    EXPECT_EQ(TakeErrors(), Texts{"Couldn't read LevelSheet row (3): there is no cell for #E in Doc/Levels"});
}

TEST_F(Tables, ATableReadFromAWorksheetNamesItsFileInEachReport) {
    // While this object lives, reports start with the file of that worksheet. It has to stand
    // before the tables that are read under it.
    const SheetSource source("Doc", "Levels");
    const LevelSheet levels = Levels({"1_1|TM|||", "1_2|TM"});
    EXPECT_EQ(TakeErrors(), Texts{"content/tables/Doc/Levels.csv:3: Couldn't read LevelSheet row (3): there is no cell "
                                  "for #E in Doc/Levels"});
    EXPECT_EQ(levels.rows.at("1_1").place, "content/tables/Doc/Levels.csv:2: ");
    // This table calls itself Doc/U, yet its errors still name Levels.csv, since the source above
    // is in scope. A missing column belongs to the whole file, so no row number follows the file
    // name.
    const UpgradesBalanceSheet upgrades(SheetText({"#upgradeId|#valuesLevel1|#descLevel1"}), "Doc/U");
    EXPECT_THAT(TakeErrors(),
                testing::Contains(R"(content/tables/Doc/Levels.csv: Doc/U: Missing column "#valuesLevel2")"));
}

TEST_F(Tables, DocumentsWithoutRowsGiveAnEmptyTableAndAWarning) {
    // Empty text, broken JSON, a list at the top, no values, no rows, values of the wrong type and
    // an error reply all end the same way: no rows and a single warning.
    for (const char* text :
         {"", "{", "[1]", "{}", R"({"values": []})", R"({"values": 3})", R"({"error": {"status": "DENIED"}})"}) {
        EXPECT_TRUE(Sheet(text, "Doc/en").rows.empty()) << text;
        EXPECT_EQ(TakeWarnings(), Texts{"Doc/en - Unable to read data from document"}) << text;
    }
}

TEST_F(Tables, MissingColumnsAreNamed) {
    // The header lacks the second value and the third description, and each gets its own error,
    // values before descriptions.
    const UpgradesBalanceSheet sheet(SheetText({"#upgradeId|#valuesLevel1|#valuesLevel3|#descLevel1|#descLevel2"}),
                                     "Doc/U");
    EXPECT_EQ(TakeErrors(),
              (Texts{R"(Doc/U: Missing column "#valuesLevel2")", R"(Doc/U: Missing column "#descLevel3")"}));
}

TEST_F(Tables, LevelsAreOrderedWithinTheirKind) {
    // TM and TU share one count, so 1_6, whose empty type is read as TM, becomes number 3. MP and
    // ML each count from 1 and CS stays at 0. The x under #debug drops 1_7, while the blank there
    // keeps 1_6, and the lettered 1_8b is left out in premium.
    const LevelSheet levels =
        Levels({"1_1|TM|", "1_2|TU|", "1_3|MP|", "1_4|ML|", "1_5|CS|", "1_6||||| ", "1_7|TM||||x", "1_8b|TM|"});
    Texts seen;
    for (const auto& [id, row] : levels.rows) seen.push_back(fmt::format("{} {} {}", id, row.type, row.levelOrder));
    EXPECT_EQ(seen, (Texts{"1_1 TM 1", "1_2 TU 2", "1_3 MP 1", "1_4 ML 1", "1_5 CS 0", "1_6 TM 3"}));
    // The first index is the star and the second the difficulty, both from 0, so this is the third
    // star on medium.
    EXPECT_EQ(levels.Find("1_1")->star()[2][1], "32");
}

TEST_F(Tables, FreeToPlayLevelsReadTheirFlagsPerDifficulty) {
    C::IF_ENABLE_FREE_TO_PLAY = true;
    // The count follows the hardest difficulty that isn't marked X: hard gives 3, medium 2 and
    // easy 1. An X below that changes nothing, as "X|S|S" and "S|X|O" show.
    for (auto [flags, stars] : {std::pair{"C O|X|X", 1}, {"S|O|X", 2}, {"X|S|S", 3}, {"S|S X|O", 3}, {"S|X|O", 3}}) {
        EXPECT_EQ(Levels({std::string("1_1||") + flags}).Find("1_1")->GetAmountOfStars(), stars) << flags;
    }
    // The row is copied, because the table is a temporary that is gone at the end of this
    // statement. Letters may stand together, so OC on medium is both O and C.
    const LevelSheetData level = *Levels({"1_1b||U|OC|SO"}).Find("1_1b");
    // O stands on medium and on hard, and the lower of them, 1, is the answer.
    EXPECT_EQ(level.GetObjectiveUnlockDifficultyLevel(), 1);
    EXPECT_EQ(level.GetStoryUnlockDifficultyLevel(), 2);
    EXPECT_TRUE(level.HasUnlockerOnDifficulty(0) && level.HasCritter(1));
    // Difficulty 3 has no column of its own and is answered with false.
    EXPECT_FALSE(level.HasCritter(0) || level.HasCritter(3) || level.HasObjectiveOnDifficulty(0) ||
                 level.IsReplayable());
    // The costs come from the fixture's #DM and #DH cells, 2 and x. A cell that isn't a number
    // counts as 0.
    EXPECT_EQ(level.GetPremiumCurrencyForDifficulty(1), 2);
    EXPECT_EQ(level.GetPremiumCurrencyForDifficulty(2), 0);
}

TEST_F(Tables, PremiumLevelsReadOnlyTheEasyFlags) {
    const LevelSheetData level = *Levels({"1_1||CS|O|X"}).Find("1_1");
    // The C under #E answers for hard too. The objective on easy is reported without an O in that
    // cell, so this answer doesn't simply repeat the letters.
    EXPECT_TRUE(level.HasCritter(2) && level.HasObjectiveOnDifficulty(0) && level.IsReplayable());
    EXPECT_FALSE(level.HasStoryOnDifficulty(0) || level.LevelHasObjective());
    // The X under #H, which would lower the count to 2 in free-to-play, has no effect here.
    EXPECT_EQ(level.GetAmountOfStars(), 3);
}

TEST_F(Tables, ChapterPagesHoldLetteredLevelsOnlyInFreeToPlay) {
    const std::string text = SheetText(
        {"#id|#episode|#levels|#navbar|#chapter|#map|#flags|#mainScene|#locationGroup|#gameplayDocument|#storyDocument",
         "a||1_1 1_2\n1_2a|nb1|||||||", "b|episode_2|1_1|nb2|||||||"});
    const ChapterSheet premium(text, "Chapters");
    EXPECT_EQ(premium.rows.at("a").levels, (Texts{"1_1", "1_2"}));
    // Without the lettered 1_2a, which premium drops from the page, 1_2 is the last one.
    EXPECT_TRUE(premium.IsLevelLastOnPage("1_2"));
    // 1_1 is also the only level of page b, but the answer comes from page a, where another level
    // follows it. A level on no page gives false.
    EXPECT_FALSE(premium.IsLevelLastOnPage("1_1") || premium.IsLevelLastOnPage("7_7"));
    EXPECT_EQ(premium.FindLastPageOf("1_1")->navbar, "nb2");
    // Page a has no episode, so the name comes from the first page that has one.
    EXPECT_EQ(premium.GetFirstEpisodeName(), "episode_2");

    C::IF_ENABLE_FREE_TO_PLAY = true;
    // The same text is read again, since the levels of a page depend on the edition.
    EXPECT_TRUE(ChapterSheet(text, "Chapters").IsLevelLastOnPage("1_2a"));
}

TEST_F(Tables, GroupTokens) {
    for (auto [token, weight] : {std::pair{"Cafe", 1.f},
                                 {"3*Cafe", 3.f},
                                 {"25%*Cafe", .25f},
                                 {"25%Cafe", .25f},
                                 {"0.05*Cafe", .05f},
                                 {".5Cafe", .5f}}) {
        const WeightedName parsed = WeightedName::Parse(token).value();
        EXPECT_EQ(parsed.name, "Cafe") << token;
        EXPECT_FLOAT_EQ(parsed.weight, weight) << token;
    }
    // The f belongs to the name here, although a weight may be written with one, as in 3f*tea.
    EXPECT_EQ(WeightedName::Parse("2food")->name, "food");
    // A weight without a name is refused, and so is a point without digits.
    for (const char* token : {"3*", "25%", ".Cafe"}) EXPECT_FALSE(WeightedName::Parse(token)) << token;
}

TEST_F(Tables, GroupsAreDrawnByWeight) {
    const ChanceSheet sheet(
        SheetText({"#object|#arg|#1|#2", "A||Cafe|Cafe 2*Bar 0*None", "B|||3*Cafe\n0*None", "C||Cafe", "D|old||Bar"}),
        "2", "Orders");
    // C has no cell for level 2 and is disabled. D is absent from level 1 as B is, but "old" under
    // #arg keeps it from counting as new.
    EXPECT_EQ(sheet.Disabled(), Names{"C"});
    EXPECT_EQ(sheet.NewItems(), Names{"B"});
    EXPECT_EQ(sheet.GetAll("Cafe"), (Texts{"A", "B"}));
    // A name that is no group stands for itself.
    EXPECT_EQ(sheet.GetAll("Tea"), Texts{"Tea"});
    EXPECT_EQ(sheet.GetRandom("Tea"), "Tea");

    // In Cafe, A weighs 1 and B weighs 3, so A takes draws up to and including 0.25 and B the
    // rest. In None both weigh 0: a draw of 0 still gives A, and a higher one falls to the last,
    // B.
    const std::tuple<const char*, float, const char*> draws[] = {{"Cafe", 0, "A"},    {"Cafe", .25f, "A"},
                                                                 {"Cafe", .26f, "B"}, {"Cafe", 1, "B"},
                                                                 {"None", 0, "A"},    {"None", .1f, "B"}};
    for (const auto& draw : draws) {
        const auto [group, value, expected] = draw;
        EXPECT_EQ(sheet.macros.at(group).Pick([&] { return std::get<1>(draw); }), expected) << group << value;
    }
}

// A thing is new in the first level of the table that has it, and not when it comes back after levels without it.
TEST_F(Tables, AThingIsNewOnlyInTheFirstLevelThatHasIt) {
    // Tea is absent from 2b and comes back in 3, where it isn't new. Bun first appears in 2b but
    // is marked old, so no level reports it.
    const std::string text = SheetText({"#object|#points|#arg|#1|#2|#2b|#3", "Tea|10||any|any||any", "Jam|30|||||any",
                                        "Oars|0|||station|station|", "Bun|20|old|||any|any"});
    for (const auto& [level, fresh] :
         {std::pair{"1", Names{"Tea"}}, {"2", Names{"Oars"}}, {"2b", Names{}}, {"3", Names{"Jam"}}}) {
        EXPECT_EQ(OrdersSheet(text, level, "Orders").NewItems(), fresh) << level;
    }
}

TEST_F(Tables, WeightedExpressions) {
    // Weights are scaled to a sum of 1 within each bracket. Tea's 3 against the bracket's 1 gives
    // 0.75 and 0.25, and inside it cake's 1 against 300% gives 0.25 and 0.75.
    EXPECT_EQ(RandomExprParser::Parse("3f*tea [cake 300%{bun}]").ToString(), "(0.75*tea 0.25*(0.25*cake 0.75*(bun)))");
    // The last text opens 100000 brackets, so the parser has to refuse deep nesting with the same
    // exception and not run out of stack.
    for (const std::string& text : {std::string(), std::string("(a"), std::string("a)"), std::string("(a]"),
                                    std::string("2*"), std::string(100000, '(')}) {
        EXPECT_THROW(RandomExprParser::Parse(text), std::invalid_argument) << text.substr(0, 9);
    }
}

TEST_F(Tables, ObjectNumbersAreKeptEvenForDisabledObjects) {
    const OrdersSheet orders(SheetText({"#object|#points|#1", "Tea|15|", "Bun|many|all"}), "1", "Orders");
    // Tea is kept with its 15 points although its level cell is empty. Bun is enabled but gets no
    // entry, since "many" is no number.
    EXPECT_EQ(orders.pointsForObject, (std::map<std::string, int>{{"Tea", 15}}));

    const CustomerSheet customers(SheetText({"#object|#thinkingTime|#satisfactionDropSpeed|#1", "Owl|1,5|x|all"}), "1",
                                  "Customers");
    float value = -1;
    EXPECT_TRUE(customers.TryGetThinkingTime("Owl", value));
    EXPECT_EQ(value, 1.5f);
    EXPECT_FALSE(customers.TryGetSatisfactionDropSpeed("Owl", value));
    // A failed read overwrites the caller's value with 0, since 1.5 was in it before.
    EXPECT_EQ(value, 0);
}

TEST_F(Tables, LevelColumns) {
    const std::string objects = SheetText({"#object|#7b", "A| ", "B|L", "", "C|l", "D|x", "E"});
    const OrderTargetsSheet targets(objects, "7b");
    // A blank cell and a missing one both disable an object, while the empty row adds no name at
    // all.
    EXPECT_EQ(targets.Disabled(), (Names{"A", "E"}));
    EXPECT_EQ(targets.Locked(), (Names{"B", "C"}));
    // Locked objects count as enabled.
    EXPECT_EQ(CritterSheet(objects, "7b").Enabled(), (Names{"B", "C", "D"}));

    // The comma separates thousands here, so "1,5" becomes 15. An empty cell is skipped without a
    // warning.
    const LevelModifiersSheet modifiers(SheetText({"#modifier|#1", "a|1,000.5", "b|abc", "c|", "d|1,5"}), "1");
    EXPECT_EQ(modifiers.levelModifiers, (engine::OrderedMap<std::string, float>{{"a", 1000.5f}, {"d", 15.f}}));
    EXPECT_EQ(TakeWarnings(), Texts{"Could not parse level modifier: abc for level: #1"});

    // The header has #7b but no #7, and column names must match in full. Without its column a
    // table disables nothing and only warns.
    EXPECT_TRUE(OrderTargetsSheet(objects, "7").Disabled().empty());
    EXPECT_TRUE(ChanceSheet(objects, "7", "Orders").Disabled().empty());
    EXPECT_EQ(TakeWarnings(), (Texts{"Could not read Order Target data for level: #7. Using default: all enabled.",
                                     "Could not read Orders. Groups will not work, only direct names!"}));
}

TEST_F(Tables, MasterValuesTakeACommaAsThePoint) {
    // Unlike in the level modifiers, "1,000" is 1 here. Text that isn't a number and a name that
    // isn't in the table both give 0.
    const MasterValuesSheet master(SheetText({"#id|#value", "a|1,5", "b|1,000", "c|soon", "d| -2e1 "}), "Master");
    for (auto [name, value] : {std::pair{"a", 1.5f}, {"b", 1.f}, {"c", 0.f}, {"d", -20.f}, {"absent", 0.f}}) {
        EXPECT_EQ(master.GetValue(name), value) << name;
    }
}

TEST_F(Tables, DailyTasksOfferTheDifficultiesThatHaveParameters) {
    using enum DailyTaskDifficulty;
    const DailyTasksSheet tasks(
        SheetText({"#id|#paramsEasy|#awardEasy|#paramsMedium|#awardMedium|#paramsHard|#awardHard",
                   "serve|5|CC_1||CC_2|9\n Tea|CC_3 PC_1"}),
        "DailyTasks");
    // Medium has an award but no parameters, so it isn't offered.
    EXPECT_EQ(tasks.AvailableDifficultiesOfTask("serve"), (std::vector{Easy, Hard}));
    EXPECT_EQ(tasks.GetParamsOfTask("serve", Hard), (Texts{"9", "Tea"}));
    EXPECT_EQ(tasks.GetAwardOfTask("serve", Hard), (Texts{"CC_3", "PC_1"}));
    EXPECT_TRUE(tasks.AvailableDifficultiesOfTask("other").empty());
}

}  // namespace
