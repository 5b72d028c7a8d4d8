/*
 * Replaces the balance and upgrade tables with small ones of known numbers and checks what the
 * balance manager and the upgrade sheet make of them. The tables are overridden before boot, so
 * the game loads them in its normal way. The manager's Init then picks the column for the current
 * difficulty and clears earlier modifiers, so a test calls it again whenever it changes the
 * difficulty or wants a clean start.
 */
#include "data/balance/balance_config.h"
#include "data/balance/balance_manager.h"
#include "data/config/config_manager.h"
#include "data/tables/upgrades_sheet.h"
#include "profile/player_profile.h"
#include "support/game/game.h"

namespace {

void UseOwnBalance() {
    // The gaps are intended: critterShowTime has no free to play value, and the medium value of
    // critterHideTime is not a number.
    OverrideSheet("MainDocument", "Balance",
                  {"#parameter|#easy|#medium|#hard|#f2p", "satisfactionDropSpeed|1|2|3|4", "critterShowTime|5|6|7|",
                   "scorePerClean|8|8|8|8", "critterHideTime|9|soon|9|9"});
    OverrideSheet(
        "MainDocument", "Upgrades",
        {"#uniqueId|#upgradeId|#locationNumber|#unlockLevel|#costLevel1|#costLevel2|#costLevel3|#affectedObjectsLevel1|"
         "#affectedObjectsLevel2|#affectedObjectsLevel3|#recommendationLevel2|#episodeLevel2|#upgradeDisplayName",
         "full|oven|1|1_2|100|250|400|Oven|Urn||1_5|episode_2|", "holed|oven|3|3_1|100|abc|300||||||"});
    // The three entries under "levels" line up with the three levels of a table row: the first
    // changes cookingTime, the second tipForOrder, and the third nothing.
    engine::Files::Override("templates/config/balance.json", R"({"components": {"BalanceConfig": {"workTime": 4,
        "possibleUpgrades": [{"id": "oven", "levels": [{"parameters": [{"parameter": "cookingTime"}]},
                                                       {"parameters": [{"parameter": "tipForOrder"}]}, {}]}]}}})");
}

class Balance : public testing::Test {
protected:
    void Start(Edition edition) {
        game.emplace(GameOptions{.edition = edition, .beforeBoot = UseOwnBalance});
        game->RunUntilContent(ContentType::MainMenu);
        balance = M::BM();
        InitOn(0);
    }
    // The difficulty has to be set before Init, which reads it to choose the column.
    void InitOn(int difficulty) {
        M::PP()->SetCurrentDifficulty(difficulty);
        balance->Init();
    }

    // Empty until Start, because the edition differs between tests and must be known when the game
    // is built.
    std::optional<Game> game;
    Handle<BalanceManager> balance;
};

TEST_F(Balance, PremiumReadsTheColumnOfTheDifficulty) {
    Start(Edition::Premium);
    // A difficulty outside 0 to 2 reads the medium column, so both 5 and -1 give 2.
    for (auto [difficulty, speed] : {std::pair{0, 1.f}, {1, 2.f}, {2, 3.f}, {5, 2.f}, {-1, 2.f}}) {
        InitOn(difficulty);
        EXPECT_EQ(balance->GetSatisfactionDropSpeed(), speed) << difficulty;
    }
}

TEST_F(Balance, FreeToPlayReadsItsOwnColumnOrElseMedium) {
    Start(Edition::FreeToPlay);
    EXPECT_EQ(balance->SatisfactionDropSpeed(), 4);
    EXPECT_EQ(balance->CritterShowTime(), 6);
}

TEST_F(Balance, ACellThatIsNoNumberIsReportedAndTheEarlierValueKept) {
    Start(Edition::Premium);
    // Start has already read 9 from the easy column. The medium cell says "soon", so that 9 stays,
    // while critterShowTime moves on to its medium value 6.
    InitOn(1);
    EXPECT_EQ(balance->CritterHideTime(), 9);
    EXPECT_EQ(balance->CritterShowTime(), 6);
    EXPECT_EQ(
        game->TakeProblems(),
        std::vector<std::string>{
            R"(content/tables/MainDocument/Balance.csv: MainDocument/Balance: Not a number for critterHideTime "soon")"});
}

TEST_F(Balance, LevelModifiersLastOneLevel) {
    Start(Edition::Premium);
    const float scorePerItem = balance->ScorePerItem();
    // The second round repeats the same numbers. If Init kept the old modifiers, workTime would be
    // 4 + 1.5 + 1.5 = 7 instead of 5.5.
    for (int level = 0; level < 2; ++level) {
        InitOn(0);
        EXPECT_EQ(balance->GetValue("cookingTime", "Oven", 10), 10);
        balance->SetModifiers(
            {{"workTime", 1.5f}, {"scorePerItem", 2}, {"scorePerClean", 1}, {"cookingTime@Oven", -3}});
        EXPECT_EQ(balance->WorkTime(), 5.5f);
        EXPECT_EQ(balance->ScorePerItem(), scorePerItem + 2);
        EXPECT_EQ(balance->ScorePerClean(), 9) << "a value with a row starts from the table";
        EXPECT_EQ(balance->GetValue("cookingTime", "Oven", 10), 7);
    }
}

TEST_F(Balance, UpgradesAddFirstAndThenMultiply) {
    Start(Edition::Premium);
    struct Case {
        bool allMultiplies, objectMultiplies;
        float expected;
    };
    // Starting from 10: all adding gives 10 + 1 + 1 + 3 = 15; a multiplying object gives (10 + 2)
    // * 3 = 36; multiplying for all objects sums its factors first, (10 + 3) * (1 + 1) = 26. When
    // both multiply, the factor for all objects is the one applied: 10 * 2 = 20.
    for (const Case& each : {Case{false, false, 15}, {false, true, 36}, {true, false, 26}, {true, true, 20}}) {
        InitOn(0);
        balance->AddModifierToAllObjects("cookingTime", 1, each.allMultiplies);
        balance->AddModifierToAllObjects("cookingTime", 1, each.allMultiplies);
        balance->AddObjectModifier("cookingTime@Oven", 3, each.objectMultiplies);
        EXPECT_EQ(balance->GetValue("cookingTime", "Oven", 10), each.expected);
    }
    EXPECT_TRUE(balance->UpgradeModifierExists(Parameter::cookingTime, ""));
    // A modifier for all objects is kept under the empty name and does not count as one of Urn's
    // own.
    EXPECT_FALSE(balance->UpgradeModifierExists(Parameter::cookingTime, "Urn"));
}

TEST_F(Balance, UpgradeRowsAnswerWithTheirConfiguredRecord) {
    Start(Edition::FreeToPlay);
    const UpgradesSheet& upgrades = *M::MM()->UpgradesSheet();
    // Levels count from 0, so three costs make 2 the highest. In "holed" one cost is no number,
    // which leaves two and a highest level of 1.
    EXPECT_EQ(upgrades.GetUpgradeMaxLevel("full"), 2);
    EXPECT_EQ(upgrades.GetUpgradeMaxLevel("holed"), 1);
    EXPECT_EQ(upgrades.GetUpgradeMaxLevel("unknown"), -1);
    // tipForOrder belongs to the second level, whose affected object is Urn. Oven is listed for
    // the first level, and location 2 has no row at all.
    EXPECT_TRUE(upgrades.UpgradeExists(Parameter::tipForOrder, "Urn", "1_1"));
    EXPECT_FALSE(upgrades.UpgradeExists(Parameter::tipForOrder, "Oven", "1_1"));
    EXPECT_FALSE(upgrades.UpgradeExists(Parameter::tipForOrder, "", "2_1"));

    const UpgradesSheetData& full = *upgrades.GetUpgradeSheetData("full");
    EXPECT_EQ(full.GetCost(1), 250);
    EXPECT_EQ(full.GetCost(3), -1);
    // The second level is recommended from 1_5 on, so 1_7 qualifies and 1_3 does not; nor does an
    // upgrade that already stands at 1.
    EXPECT_TRUE(full.HasRecommendationForLevel("1_7", -1));
    EXPECT_FALSE(full.HasRecommendationForLevel("1_7", 1) || full.HasRecommendationForLevel("1_3", -1));
    EXPECT_TRUE(full.IsOnEpisode(0, "episode_1") && full.IsUnlockedOnEpisode(1, "episode_1"));
    EXPECT_FALSE(full.IsOnEpisode(1, "episode_1") || full.IsUnlockedOnEpisode(1, "episode_2"));
}

}  // namespace
