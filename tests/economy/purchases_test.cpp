/*
 * Checks buying and rewarding against tables and a profile held by a small test story. The tests
 * either build a price table from a few rows or go through the managers, then read the profile's
 * balances. A purchase reports its outcome through one of two callbacks, and starting the game
 * again shows what was saved.
 */
#include "economy/boosters/booster_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/rewards/reward_manager.h"
#include "support/game/small_story.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Purchases : public SmallStoryTest {
protected:
    void SetUp() override { Start(Edition::FreeToPlay); }

    // Puts the header first, so that rows in a test need only the data, with empty cells between
    // bars.
    static InGamePurchasesSheet Table(Texts rows) {
        rows.insert(rows.begin(), "#id|#content|#price|#type|#displayName|#spriteName|#tag|#currencyCode|#priority");
        return InGamePurchasesSheet(SheetText(rows), "Economy");
    }
};

TEST_F(Purchases, KeepingOnPlayingGetsDearerByAFifth) {
    std::vector<int> prices;
    for (int bought = 0; bought < 8; ++bought) prices.push_back(M::PurchaseManager()->GetPriceToKeepPlaying(bought));
    // The growth runs on the unrounded price: 50 * 1.2^4 is 103.68, so 104, while a fifth on top
    // of the rounded 86 would give 103.
    EXPECT_THAT(prices, ElementsAre(50, 60, 72, 86, 104, 124, 149, 179));
    EXPECT_EQ(Table({"keep_playing_price||12|||||"}).LoadPriceToKeepPlaying(), 12);
    // A price that is not a whole number falls back to 50.
    EXPECT_EQ(Table({"keep_playing_price||1.5|||||"}).LoadPriceToKeepPlaying(), 50);
}

TEST_F(Purchases, AnExactBalanceBuysAndWhatItBuysIsSavedWithThePayment) {
    Texts results;
    const auto buy = [&](const std::string& id) {
        M::PurchaseManager()->PurchaseBooster("", id, 3, 40, {this, [&] { results.push_back("bought"); }},
                                              {this, [&] { results.push_back("refused"); }});
    };
    Profile().AddPremiumCurrency(40, "", "");
    for (const char* id : {"unknown", "skates", "skates"}) buy(id);
    // The 40 gems pay for exactly one purchase, so the second "skates" finds 0 left. The unknown
    // id is refused before that and takes nothing.
    EXPECT_THAT(results, ElementsAre("refused", "bought", "refused"));
    Start(Edition::FreeToPlay);
    EXPECT_EQ(Profile().GetBoosterCount("skates"), 3);
    EXPECT_EQ(Profile().GetPremiumCurrency(), 0);
}

TEST_F(Purchases, TheTableKeepsItsOrderAndSurvivesBadRows) {
    const auto table = Table(
        {"a|x_1||||||", "mixed|skates_3 CC_10||||||", "short", "bad|skates skates_many||||||", "a|skates_5||||||"});
    // The second "a" replaces the content of the first but keeps its place.
    EXPECT_THAT(table.rows.Keys(), ElementsAre("a", "mixed", "bad"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Couldn't read InGamePurchases row (4): ")));
    EXPECT_EQ(table.GetDataOfBundleWith("skates")->id, "a");
    EXPECT_EQ(table.GetDataOfBundleWith("CC"), nullptr);
    // The bad amount is reported only by the lookups, since loading left just the one error.
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("skates_many")));
}

TEST_F(Purchases, ARewardIsGrantedOnlyUnderItsOwnType) {
    M::RewardManager()->RewardPlayerData("episode_reward", "reward_upgrade_episode_2");
    EXPECT_EQ(Profile().GetPremiumCurrency(), 0);
    M::RewardManager()->RewardPlayerData("upgrade_reward", "reward_upgrade_episode_2");
    EXPECT_EQ(Profile().GetPremiumCurrency(), 7);
    EXPECT_EQ(RewardManager::FormatInfiniteLives(90), "+90m");
    EXPECT_EQ(RewardManager::FormatInfiniteLives(120), "+2h");
}

}  // namespace
