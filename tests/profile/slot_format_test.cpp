/*
 * Checks the text in which a profile slot is stored: that it survives reading and writing to the
 * byte, and that incomplete, foreign or older texts are brought into line with the game's content.
 * Some tests decode straight into the current slot, while others put a text into the store or
 * save, then restart, so that loading does its conversion as well. Several stored keys differ from
 * the names used in the code, and the text must keep the stored ones.
 */
#include "core/c.h"
#include "support/game/small_story.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SlotFormat : public SmallStoryTest {
protected:
    void SetUp() override { Start(); }

    // Works on a copy of the keys, so filtering it leaves the slot alone and the result keeps the
    // slot's order.
    static Texts UnlockedLevels() {
        Texts levels = Slot().levels.Keys();
        std::erase_if(levels, [](const std::string& level) { return !Level(level).unlocked; });
        return levels;
    }
};

/// Every member holds a value of its own, and no flag its default.
constexpr std::string_view kStoredSlot = R"({
"saveVersion": "0.1",
"name": "Zoë 雲",
"showHints": 0,
"showEventTutorials": 0,
"showNotifications": 0,
"playMusic": 0,
"playSound": 0,
"difficulty": 2,
"currentLevel": "1_2",
"currentMultiLevel": "",
"coins": 16777217,
"gold": -4,
"completedLevelObjectives": 0,
"visitedOperativeTargets": [
"Urn",
"Oven"],
"seenUITutorials": [
"map"],
"discoveredLocations": [
"location_name_1"],
"purchasedCollectibles": [
"Lamp"],
"currentEpisode": "episode_1",
"lastPlayedLevel": "1_1",
"currentSeason": "season_1",
"rewardedLocations": [
"l"],
"rewardedEpisodes": [
"e"],
"rewardedEpisodeUpgrades": [
"u"],
"rewardedEpisodeCrowns": [
"c"],
"unlockEpisodeAnimationPlayed": [
"a"],
"downloadedEpisodes": [
],
"lives": 3,
"infiniteLives": 1,
"currentInfiniteLivesTimestamp": "01:15:00",
"lastInfiniteLivesTiestamp": "05/17/2024 14:00:00",
"lastDailyRewardTimestamp": "05/16/2024 08:00:00",
"currentRewardIndex": 5,
"livesAdsToday": 6,
"doubleCoinsAdsToday": 7,
"newPlayerDailyRewardTaken": 1,
"lastLiveTimestamp": "05/15/2024 09:00:00",
"dailyTasks": [
"b"],
"dailyTasksDifficulties": [
1],
"currentDailyTaskIndex": 8,
"currentDailyTaskProgress": 9,
"currentDailyTaskChanged": 1,
"allCompletedRewardTaken": 1,
"introIsWatched": 2,
"outroIsWatched": 1,
"cheapestCollectiblePrice": 10,
"achievements": )"
                                         R"(
{
"StoryAchievementArrival": 1,
}
,
"achievementsStageRewardsTaken": )"
                                         R"(
{

}
,
"seenAchievements": [
"s"],
"boosters": )"
                                         R"(
{
"skates": 11,
"broom": 0,
"cake": 12,
}
,
"upgrades": )"
                                         R"(
{
"table1": 1,
"oven1": 0,
}
,
"unlockedAchievements": [
"StoryAchievementArrival"],
"dailyCheckInitiated": 1,
"trophies": [
13],
"levels": )"
                                         R"(
{
"1_1": {
"bestScore": 14,
"stars": [
2,
1,
-1],
"racoon": 0,
"diamond": 1,
"completed": 1,
"unlocked": 1,
"unlockAnimationPlayed": 1,
"products": [
15],
"upgrades": [
],
"introWatched": 1,
"outroWatched": 2,
"levelType": "TM"
}
,
}

}
)";

TEST_F(SlotFormat, AStoredTextIsReadAndWrittenBackToTheByte) {
    // The text has commas before closing brackets, which strict JSON forbids, so the reader has to
    // accept them and the writer has to produce them again.
    ASSERT_TRUE(Slot().Decode(std::string(kStoredSlot)));
    // The key "coins" holds the premium currency and "gold" the virtual one. The value is 2^24 +
    // 1, the smallest positive whole number that a 32-bit float cannot hold, so a detour through
    // float would show.
    EXPECT_EQ(Profile().GetPremiumCurrency(), 16'777'217);
    EXPECT_EQ(Profile().GetVirtualCurrency(), -4);
    EXPECT_EQ(Slot().currentChapter, "season_1");
    EXPECT_EQ(Level("1_1").critter, 0);

    Profile().Save();
    const std::string saved = Slot().Encode();
    Start();
    // Loading a slot that was just saved must change nothing, or repeated starts would alter the
    // profile step by step.
    EXPECT_EQ(Slot().Encode(), saved);

    // Reading has added records for the other playable levels, so the list is cut back to the one
    // in the text before the two are compared.
    Slot().levels = {{"1_1", Slot().FindLevel("1_1")}};
    EXPECT_EQ(Slot().Encode(), kStoredSlot);
}

TEST_F(SlotFormat, ANewSlotHasALockedRecordForEveryPlayableLevel) {
    // 0_1 gets no record, though it stands first in the level table.
    EXPECT_THAT(Slot().levels.Keys(), ElementsAre("1_1", "1_2", "1_3", "2_1", "2_2", "2_3", "3_1"));
    EXPECT_THAT(UnlockedLevels(), testing::IsEmpty());
    EXPECT_EQ(Level("1_1").levelType, "TM");
    EXPECT_EQ(Profile().GetLastLevel(), "3_1");
    EXPECT_EQ(Slot().lives, 5);
    EXPECT_EQ(Slot().lastLiveTimestamp, kStartDate.ToString());
}

TEST_F(SlotFormat, MissingMembersTakeTheirDefaultsAndTheRestIsFittedToTheContent) {
    C::SetDebugMode(true);
    // Captured before decoding, because the error about the malformed level is written while the
    // text is read.
    testing::internal::CaptureStderr();
    Slot().Decode(
        R"({"gold": [], "boosters": {"gone": 4, "cake": 2,}, "levels": {"9_9": {}, "1_1": {"bestScore": 7}, "1_2": 5}})");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Error casting LevelData"));
    EXPECT_EQ(Slot().name, "#blank_slot_name");
    // A member missing from a text can differ from that of a new slot, which starts with 5 lives.
    EXPECT_EQ(Slot().lives, 0);
    EXPECT_EQ(Slot().cheapestCollectiblePrice, 999);
    EXPECT_TRUE(Slot().showHints);
    // Counts are fitted to the known boosters: "gone" is dropped, "cake" keeps its 2 and the
    // absent ones are added at 0.
    EXPECT_EQ(Slot().boosters, (PlayerProfile::Counts{{"skates", 0}, {"broom", 0}, {"cake", 2}}));
    EXPECT_FALSE(Profile().GetLevelData("9_9"));
    EXPECT_EQ(Level("1_1").bestScore, 7);
    EXPECT_THAT(Level("1_1").stars, ElementsAre(-1, -1, -1));
    // The entry for 1_2 is a number and not an object, so it is reported and a fresh record takes
    // its place.
    EXPECT_EQ(Level("1_2").levelType, "TU");
}

TEST_F(SlotFormat, ANameInAnyScriptSurvivesAndCannotBreakTheText) {
    const std::string name = "Łucja Оля มะลิ 구름 نور 🦊";
    // The quote, backslash and tab are removed and not escaped, which is why the name read back is
    // shorter than the one set.
    Profile().SetCurrentName("\"\\\t" + name);
    Profile().Save();
    Start();
    EXPECT_EQ(Profile().GetCurrentName(), name);
}

TEST_F(SlotFormat, AnOldSaveIsConvertedOnceTheEpisodesAreKnown) {
    // This text carries no version, which marks it for conversion at the next start.
    engine::Store().SetString("PlayerProfile0", R"({"completedLevelObjectives": 9, "levels": {
        "1_1": {"unlocked": 1, "completed": 1}, "1_3": {"unlocked": 1, "completed": 1, "diamond": 0},
        "2_1": {"unlocked": 1, "completed": 1, "diamond": 1}, "2_2": {"unlocked": 1}}})");
    engine::Store().Save();
    Start();
    EXPECT_EQ(Slot().saveVersion, "0.1");
    // 1_2 is absent from the old text but lies between two unlocked levels, and it comes out
    // unlocked as well.
    EXPECT_THAT(UnlockedLevels(), ElementsAre("1_1", "1_2", "1_3", "2_1", "2_2"));
    // The stored 9 is not trusted; the crowns are worked out anew from the levels.
    EXPECT_EQ(Profile().GetCompletedLevelObjectives(), 1) << "the first episode's crown is spent";
}

TEST_F(SlotFormat, TheCurrentVersionIsRepairedAgainButAnUnknownOneIsOnlyStamped) {
    // With no levels in the text a recount gives 0 crowns, so 0 shows that the repair ran and 9
    // that the unknown version was left as it was apart from its stamp.
    for (const auto& [version, crowns] : {std::pair("0.1", 0), std::pair("7.0", 9)}) {
        // The doubled braces are how fmt writes a literal brace; the single pair takes the
        // version.
        Slot().Decode(fmt::format(R"({{"saveVersion": "{}", "completedLevelObjectives": 9}})", version));
        EXPECT_EQ(Slot().saveVersion, "0.1");
        EXPECT_EQ(Slot().completedLevelObjectives, crowns) << version;
    }
}

}  // namespace
