/*
 * Pins down the small helpers that other code builds on: text and number parsing, enum names,
 * JSON, ordered maps, rounding and interpolation. The later tests use the runtime fixture to check
 * which paths may be read and how long loaded assets are shared.
 */
#include <gmock/gmock.h>

#include "support/probe.h"
#include "support/runtime_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Strings, NumbersAreReadWholeOrNotAtAll) {
    // The last text is one more than the largest 32-bit int, so it must be refused and not wrap
    // round.
    for (const char* bad : {"", "2_3", "1.5", "1 2", "+-1", "2147483648"})
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseInt(" +12 "), 12);
    for (const char* bad : {"1,5", "nan", "inf", "1e99", "3s"}) EXPECT_EQ(ParseFloat(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseFloat("1,5", Comma::DecimalPoint), 1.5f);
    EXPECT_EQ(ParseFloat("1,5", Comma::Grouping), 15.f);
    EXPECT_EQ(FormatFloat(40), "40");
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
}

TEST(Strings, SplitsKeepOrDropEmptyPieces) {
    EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    // Here each character of the second argument is a separator, unlike a single text of comma and
    // space.
    EXPECT_THAT(SplitNonEmpty(" a, ,b,", ", "), ElementsAre("a", "b"));
}

TEST(Strings, CharactersSurviveAndBrokenBytesDoNot) {
    const std::string text = "aжไ駅🚂";
    EXPECT_EQ(CharacterCount(text), 5);
    EXPECT_EQ(ToUtf8(ToCodePoints(text)), text);
    // Neither pair of bytes is valid UTF-8: the first is an overlong form, the second is cut
    // short. Each of the four bytes becomes its own replacement character.
    EXPECT_EQ(ToCodePoints("\xC0\xAF\xE3\x81"), U"\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Enums, KnowTheirNames) {
    EXPECT_EQ(EnumName(Probe::Mood::Grim), "Grim");
    EXPECT_EQ(EnumName(static_cast<Probe::Mood>(3)), "3");
    EXPECT_EQ(ParseEnum<Probe::Mood>("merry"), std::nullopt);
    EXPECT_EQ(ParseEnum<Probe::Mood>("merry", true), Probe::Mood::Merry);
    EXPECT_EQ(ParseEnum<Probe::Mood>("7"), Probe::Mood::Merry);
    EXPECT_EQ(EnumValues<Probe::Mood>().size(), 3u);
}

TEST(JsonText, IsReadLenientlyAndExactly) {
    const Json json = Json::Parse("{\"z\": 16777217, // big\n\n \"a\": [true, \"ж\\n\",],}");
    EXPECT_EQ(json.At("z").AsInt(), 16777217);
    EXPECT_EQ(json.At("a").Line(), 3);
    EXPECT_EQ(json.Dump(), R"({"z":16777217,"a":[true,"ж\u000a"]})");
}

TEST(JsonText, GarbageAndAbsurdDepthGiveNothing) {
    // The brackets match, but a parser that recursed without a limit could exhaust the stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("[1] x"), deep}) {
        EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 10);
    }
}

TEST(OrderedMaps, KeepThePlaceOfAKey) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Assigning to a present key keeps its place. An erased key that is added again goes to the
    // end, so z, a, m becomes z, m, a.
    map["z"] = 4;
    map.erase("a");
    map["a"] = 5;
    EXPECT_THAT(map.Keys(), ElementsAre("z", "m", "a"));
    EXPECT_EQ(map.at("m"), 3);
    EXPECT_EQ(map.at("z"), 4);
}

TEST(Maths, RoundsToEvenAndLandsExactly) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    // The step of 1 is longer than the distance of about 0.54, so the result must be the target
    // itself, with no rounding error.
    EXPECT_EQ(MoveTowards(Vec2(0.1f, 0.2f), Vec2(0.3f, 0.7f), 1), Vec2(0.3f, 0.7f));
    EXPECT_EQ(Slerp({}, {0, 4, 0}, 0.5f), Vec3(0, 2, 0));
    // A straight blend would shorten the vector to about 1.41; turning keeps its length of 2.
    EXPECT_NEAR(glm::length(Slerp({2, 0, 0}, {0, 2, 0}, 0.5f)), 2, 1e-5);
}

using Data = RuntimeTest;

TEST_F(Data, PathsCannotLeaveTheDataFolder) {
    ASSERT_TRUE(Files::Exists("layers.json"));
    EXPECT_FALSE(Files::Read("../content/layers.json"));
    EXPECT_FALSE(Files::Read("/etc/passwd"));
}

namespace {
struct Note {
    static Asset<Note> Load(const std::string& path) {
        return Files::ReadJson(path) ? std::make_shared<Note>() : nullptr;
    }
};
}  // namespace

TEST_F(Data, AssetsAreSharedAndReleasedWhenUnused) {
    Files::Override("good", "1");
    Files::Override("bad", "\n{");
    Asset<Note> held = Resources::Load<Note>("good");
    Resources::ReleaseUnused();
    EXPECT_EQ(Resources::Load<Note>("good"), held);

    // Gives up the test's own reference and keeps a weak one, which shows whether the cache lets
    // go.
    const std::weak_ptr<Note> watched = std::exchange(held, nullptr);
    Resources::ReleaseUnused();
    EXPECT_TRUE(watched.expired());

    EXPECT_FALSE(Resources::Load<Note>("absent"));
    EXPECT_FALSE(Resources::Load<Note>("bad"));
    // The opening brace is on the second line, hence "bad:2". The absent file adds no fault.
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("bad:2")));
}
