/*
 * Checks how finished levels turn into stars, crowns, currency and unlocked levels, and how
 * levels, episodes and upgrades are looked up in the content tables. Most tests play a level with
 * Finish, giving level, difficulty, stars and at times a score, and then read the level's record
 * and the profile. The same result counts differently in the two editions, so the edition passed
 * to Start decides which rules apply. A second Start within a test reads the progress back from
 * the store.
 */
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "profile/game_data.h"
#include "support/game/small_story.h"

namespace {

using testing::ElementsAre;
using Progress = SmallStoryTest;
using PP = PlayerProfile;

// Puts a fresh, unfulfilled objective in place, since Finish otherwise counts the side objective
// as met. One call covers several finishes, but a test that restarts the game calls it again.
void MissTheSideObjective() {
    M::LM()->MainGameplay()->currentSideObjective = engine::Object::Create("Objective")->AddComponent<SideObjective>();
}

TEST_F(Progress, LevelsAreNumberedAlongTheirChainAndFollowInTableOrder) {
    Start(Edition::FreeToPlay);
    const std::pair<const char*, int> numbers[] = {{"0_1", 0},  {"", 0},    {"1_1", 1},
                                                   {"1_2a", 3}, {"1_3", 3}, {"3_1", 7}};
    for (const auto& [level, number] : numbers) EXPECT_EQ(PP::GetLevelNumber(level), number) << level;
    EXPECT_EQ(PP::GetLevelNumber("1_3", true), 3) << "a tutorial counts as gameplay";
    EXPECT_EQ(PP::GetLevelNumber("3_1", true), 1);
    EXPECT_EQ(PP::GetLevelNumberObsolete("1_3", false), 4);
    // 1_2a and 1_3 share the number 3, and the look-up by number gives the former.
    EXPECT_EQ(PP::GetLevelByNumber(3), "1_2a");
    EXPECT_EQ(PP::GetNextLevel("1_2"), "1_2a");
    EXPECT_EQ(PP::GetNextLevel("3_1"), "");
    // An unknown level is treated as standing before the first row, so the first row follows it,
    // whereas nothing follows the last.
    EXPECT_EQ(PP::GetNextLevel("unknown"), "0_1");

    // 1_2 is itself unlocked by 1_1, so this closes the chain into a circle. The exact number does
    // not matter, just that the walk along the chain ends.
    M::MM()->LevelSheet()->rows.at("1_1").unlockedBy = "1_2";
    EXPECT_LE(PP::GetLevelNumber("1_2"), 9) << "a circle must not hang the game";
}

TEST_F(Progress, EpisodesRunAcrossChaptersAndLocations) {
    Start();
    EXPECT_EQ(PP::GetNextEpisodeData("episode_2")->Id(), "episode_3");
    EXPECT_EQ(PP::GetPreviousEpisodeData("episode_3")->Id(), "episode_2");
    EXPECT_FALSE(PP::GetNextEpisodeData("episode_3"));
    EXPECT_FALSE(PP::GetNextEpisodeData("unknown"));
    // Counting an offset from an unknown episode lands on the first one, while asking for the
    // episode after it gives nothing.
    EXPECT_EQ(PP::GetOffsetEpisode("unknown", 1), "episode_1");
    EXPECT_THAT(PP::GetEpisodeLevels("episode_3"), ElementsAre("2_3", "3_1"));
    EXPECT_THAT(PP::GetEpisodesOnLocation("location_name_2"), ElementsAre("episode_2", "episode_3"));
    EXPECT_THAT(Profile().GetLevelsOnLocationGroup("location_name_3"), ElementsAre("2_1", "2_2", "2_3", "3_1"));
    EXPECT_TRUE(Profile().isEpisodeUnlocked("episode_1")) << "it holds the level with number 1";
    EXPECT_FALSE(Profile().isEpisodeUnlocked("episode_2"));
}

TEST_F(Progress, APremiumWinPaysEachStarOnceAndOpensTheNextLevel) {
    Start();
    MissTheSideObjective();
    // The first three flags stand for stars won for the first time, and the last for the side
    // objective, which was missed.
    EXPECT_THAT(Finish("1_1", 1, 2, 340), ElementsAre(true, true, false, false, false));
    Start();
    // Each star keeps the highest difficulty at which it was won, and -1 means not won: two stars
    // at difficulty 1 give 1, 1, -1.
    EXPECT_THAT(Level("1_1").stars, ElementsAre(1, 1, -1));
    EXPECT_EQ(Profile().GetVirtualCurrency(), 340);
    EXPECT_EQ(Profile().GetPremiumCurrency(), 2);
    EXPECT_EQ(Profile().GetNextLevel(), "1_2");
    EXPECT_TRUE(Level("1_2").unlocked);

    MissTheSideObjective();
    // The harder win lifts the first star from 1 to 2 but pays no premium currency again, and the
    // lower score of 50 does not replace 340.
    EXPECT_THAT(Finish("1_1", 2, 1, 50), testing::Each(false));
    EXPECT_THAT(Level("1_1").stars, ElementsAre(2, 1, -1));
    EXPECT_EQ(Level("1_1").bestScore, 340);
    EXPECT_EQ(Profile().GetPremiumCurrency(), 2);
    EXPECT_EQ(Profile().GetNextLevel(), "1_2");
}

TEST_F(Progress, APlayWithoutAStarOpensNothing) {
    Start();
    Finish("1_1", 0, 0);
    EXPECT_FALSE(Level("1_1").completed);
    EXPECT_FALSE(Level("1_2").unlocked);
}

TEST_F(Progress, ASideObjectiveGivesACrownPerDifficultyButPaysOnce) {
    Start();
    EXPECT_TRUE(Finish("1_2", 1, 0)[4]);
    // The crown for difficulty 2 is new, but the payment was made with the first one, so the flag
    // is false. The third finish repeats difficulty 2 and adds nothing: two crowns, one payment.
    EXPECT_FALSE(Finish("1_2", 2, 0)[4]);
    Finish("1_2", 2, 0);
    EXPECT_EQ(Profile().GetCompletedLevelObjectives(), 2);
    EXPECT_EQ(Profile().GetPremiumCurrency(), 1);
}

TEST_F(Progress, AnEpisodeIsCompleteWithAllItsCrowns) {
    Start(Edition::FreeToPlay);
    // 1_1 is unlocked but never finished; the crowns of 1_2 and 1_3 are enough for the episode.
    Profile().UnlockLevel("1_1");
    Finish("1_2", 1, 0);
    EXPECT_FALSE(Profile().isEpisodeCompleted("episode_1"));
    Finish("1_3", 1, 0);
    EXPECT_TRUE(Profile().isEpisodeCompleted("episode_1"));
}

TEST_F(Progress, FinishingALocationMovesOnToTheNextEpisode) {
    Start();
    for (const char* level : {"1_1", "1_2", "1_3"}) Finish(level, 0, 1);
    std::string from, to;
    Profile().GetLocationTransition(from, to);
    EXPECT_EQ(from + ">" + to, "1_3>2_1");
    // This edition moves the current episode on by itself, unlike the free-to-play one below.
    EXPECT_EQ(Profile().GetCurrentEpisodeId(), "episode_2");
}

TEST_F(Progress, InFreeToPlayEachDifficultyIsOneStarAndOnlyAnUnlockerCompletes) {
    Start(Edition::FreeToPlay);
    Profile().SetCurrentLevel("1_3");
    EXPECT_THAT(Finish("1_3", 0, 3), testing::Each(true));
    // Here the place in the list is the difficulty, so three stars at difficulty 0 fill just the
    // first place, and the win at difficulty 1 fills the second.
    EXPECT_THAT(Level("1_3").stars, ElementsAre(0, -1, -1));
    EXPECT_FALSE(Level("1_3").completed);

    Finish("1_3", 1, 3);
    EXPECT_THAT(Level("1_3").stars, ElementsAre(0, 0, -1));
    EXPECT_EQ(Profile().GetPremiumCurrency(), 2 + 3);
    EXPECT_EQ(Profile().GetNextLevel(), "2_1");
    EXPECT_EQ(Profile().GetCurrentEpisodeId(), "episode_1") << "the player opens the next one with crowns";

    Finish("3_1", 0, 0);
    EXPECT_TRUE(Level("3_1").completed) << "a mystery needs no score";
    EXPECT_TRUE(Profile().IsLevelWithoutMap("1_2"));
    EXPECT_FALSE(Profile().IsLevelWithoutMap("2_1"));
}

TEST_F(Progress, InFreeToPlayPassingTheStoryDifficultySetsTheDiamondWithoutACrown) {
    Start(Edition::FreeToPlay);
    MissTheSideObjective();
    Finish("1_3", 0, 1);
    EXPECT_EQ(Level("1_3").diamond, -1);
    Finish("1_3", 1, 1);
    // The diamond comes from winning at difficulty 1 even with the objective missed, and it holds
    // 0 for the difficulty below. The crown count is kept apart and stays at 0.
    EXPECT_EQ(Level("1_3").diamond, 0);
    EXPECT_EQ(Profile().GetCompletedLevelObjectives(), 0);
}

TEST_F(Progress, OnlyAFreeToPlayMysteryIsAFirstCompletionEveryTime) {
    Start(Edition::FreeToPlay);
    std::vector<bool> firsts;
    M::EM()->LevelComplete.Subscribe(
        this, [&](const std::string&, bool first, const std::vector<bool>&) { firsts.push_back(first); });
    for (const char* level : {"1_1", "1_1", "3_1", "3_1"}) Finish(level, 0, 1);
    // The repeat of 1_1 is no longer a first completion, while 3_1 reports one both times.
    EXPECT_THAT(firsts, ElementsAre(true, false, true, true));
}

TEST_F(Progress, TheConfiguredLastLevelEndsTheGameButForAMysteryAfterIt) {
    Start();
    // A reference into the live configuration, so the assignments below take effect at once
    // without a restart.
    std::string& last = *M::CFG()->mainConfig->FindField("lastLevel").As<std::string>();
    last = "1_1";
    Finish("1_1", 0, 1);
    EXPECT_FALSE(Level("1_2").unlocked);
    EXPECT_FALSE(PP::IsLevelAvailableInGame("3_1"));
    last = "2_3";
    // 3_1 comes right behind 2_3 and stays available although it lies beyond the last level; with
    // 1_1 as the last level it is too far off.
    EXPECT_TRUE(PP::IsLevelAvailableInGame("3_1"));
}

TEST_F(Progress, WatchedStatesOnlyRise) {
    Start();
    // The lower state comes second and must not overwrite the higher one.
    for (const int state : {2, 1}) {
        Profile().SetCutsceneAsWatched("0_1", TimelineType::Intro, state, 0);
        Profile().SetCutsceneAsWatched("1_1", TimelineType::Outro, state, 0);
    }
    Start();
    // 0_1 has no level record of its own, so its state is kept on the slot itself.
    EXPECT_EQ(Slot().introIsWatched, 2);
    EXPECT_EQ(Level("1_1").outroWatched, 2);
    EXPECT_EQ(Level("1_1").introWatched, 0);
}

TEST_F(Progress, AnUpgradeUnlocksItsSpotAtTheLevelThatNamesItAndAtItsOwnLocation) {
    Start(Edition::FreeToPlay);
    EXPECT_TRUE(Profile().UnlockingUpgradeBought("Table1", "2_1"));
    Profile().BuyUpgrade("table2");
    EXPECT_FALSE(Profile().UnlockingUpgradeBought("Table4", "2_1"));
    Profile().BuyUpgrade("table2");
    Profile().BuyUpgrade("table2");
    // Upgrade levels count from 0: two purchases stand as 1, and the third finds nothing more to
    // buy.
    EXPECT_EQ(Profile().GetBoughtUpgrades().at("table2"), 1);
    EXPECT_TRUE(Profile().UnlockingUpgradeBought("Table4", "2_1"));
    // The same upgrade does not unlock the spot when asked for a level at another location.
    EXPECT_FALSE(Profile().UnlockingUpgradeBought("Table4", "1_1"));

    EXPECT_EQ(PP::GetMaxUpgradeStarsForEpisode("episode_2", "location_name_2"), 4);
    EXPECT_EQ(PP::GetMaxUpgradeStarsForEpisode("episode_3", "location_name_2"), 1);
    EXPECT_EQ(PP::GetUpgradesForPremium().at("oven1"), 1) << "its third level has no price";
}

TEST_F(Progress, ACurrencyChangeIsAnnouncedBeforeItIsMade) {
    Start();
    Texts heard;
    M::EM()->VirtualCurrencySpent.Subscribe(this, [&](int amount, const std::string& type, const std::string&) {
        // The balance is read inside the handler, which shows the order: 100 is still there when
        // 30 is announced as spent.
        heard.push_back(fmt::format("{} {} of {}", type, amount, Profile().GetVirtualCurrency()));
    });
    Profile().AddVirtualCurrency(100, "Gift", "");
    Profile().SpendVirtualCurrency(30, "Upgrade", "");
    Profile().AddVirtualCurrency(0, "Nothing", "");
    // The gift of 100 is not heard on this event, but adding 0 is announced as a spending of 0.
    EXPECT_THAT(heard, ElementsAre("Upgrade 30 of 100", "Nothing 0 of 70"));
}

}  // namespace
