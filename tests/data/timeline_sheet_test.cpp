/*
 * Checks how timeline scripts are read from a sheet and how their place and condition texts are
 * parsed. The place and condition tests each run a table of texts through static parsers,
 * comparing the success flag together with the value left behind. Conditions are evaluated in both
 * editions, through the global edition flag.
 */
#include "data/tables/timeline_sheet.h"

#include "support/game/rules_test.h"

namespace {

using Scripts = RulesTest;

TEST_F(Scripts, EveryRowIsKeptAndACloneCanBeUsedUp) {
    TimelineSheet script;
    SheetReader::LoadSheet(
        SheetText({"#event|#delay|#duration|#arg|#text", " SPAWN |1.5|2|a b\nc|two\nlines", "|1,5", ""}), script);
    // The empty row counts too, so a script keeps as many entries as the sheet has rows.
    ASSERT_EQ(script.data.size(), 3);
    EXPECT_EQ(std::tie(script.data[0].ev, script.data[0].delay, script.data[0].duration, script.data[0].text),
              std::tuple("SPAWN", 1.5f, 2.f, "two lines"));
    // "1,5" isn't accepted as a delay and gives 0. A missing duration gives -1, which tells it
    // apart from a written 0.
    EXPECT_EQ(std::pair(script.data[1].delay, script.data[1].duration), std::pair(0.f, -1.f));

    script.Clone()->data[0].args.clear();
    EXPECT_EQ(script.data[0].args, (std::deque<std::string>{"a", "b", "c"}));
}

TEST_F(Scripts, Places) {
    // Cells are 1.2 wide and high, and a place is the middle of its cell: A1 lies 0.6 right of and
    // below the corner at (-15.6, 23.4). The first two offsets are in hundredths, the second
    // pointing down, so B3 at (-13.8, 20.4) with (50:-20) becomes (-13.3, 20.6). The third is
    // taken as it is. A bad cell leaves the corner with a z of -1, while a bad offset leaves the
    // cell itself.
    const std::tuple<const char*, bool, Vec3> cases[] = {
        {"", true, {-15.6, 23.4, 0}},
        {"A1", true, {-15, 22.8, 0}},
        {"a1", true, {-15, 22.8, 0}},
        {"B3+(50:-20)", true, {-13.3, 20.6, 0}},
        {"C2+(0:0:1.5)+ignored", true, {-12.6, 21.6, 1.5}},
        {"Z26", true, {15, -7.2, 0}},
        {"A27", false, {-15.6, 23.4, -1}},
        {"A0", false, {-15.6, 23.4, -1}},
        {"AA1", false, {-15.6, 23.4, -1}},
        {"C2+(10,20)", false, {-12.6, 21.6, 0}},
    };
    for (const auto& [place, parses, expected] : cases) {
        Vec3 location;
        EXPECT_EQ(TimelineSheet::TryParseLocation(place, location), parses) << place;
        EXPECT_LT(glm::distance(location, expected), 1e-4) << place;
    }
}

TEST_F(Scripts, Conditions) {
    const std::tuple<const char*, int, bool, bool> cases[] = {
        // condition, difficulty, met in premium, met in free-to-play
        {"diff(e,m)", 1, true, true},          {"diff(e,m)", 2, false, false},  {"diff(r)", 3, true, true},
        {"diff(premium)", 2, true, false},     {"diff(e,f2p)", 0, false, true}, {"diff(e,f2p)", 1, false, false},
        {"diff(f2p,premium)", 0, false, true}, {"diff()", 0, true, true},       {"diff(e)", 7, false, false},
    };
    // Both are reused from case to case, so parsing has to replace the values. Were f2p and
    // premium left over from the case before, "diff()" would fail in premium.
    std::string type;
    Texts values;
    for (const auto& [condition, difficulty, premium, freeToPlay] : cases) {
        ASSERT_TRUE(TimelineSheet::TryParseCondition(condition, type, values)) << condition;
        for (bool edition : {false, true}) {
            C::IF_ENABLE_FREE_TO_PLAY = edition;
            EXPECT_EQ(TimelineSheet::CheckDifficulty(values, difficulty), edition ? freeToPlay : premium) << condition;
        }
    }
    // An empty list of conditions is met, but a list in which none can be read or recognised is
    // not.
    EXPECT_TRUE(TimelineSheet::AnyEventConditionMet({}));
    EXPECT_FALSE(TimelineSheet::AnyEventConditionMet({"diff", "diff(e", "diff)e(", "other(e)"}));
}

}  // namespace
