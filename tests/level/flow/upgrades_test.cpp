/*
 * Sets up a small catalogue of upgrades and checks which of them take effect in the premium and
 * the free to play edition. The fixture overrides the scene, the balance config and two sheets
 * before the game boots, and the tests then read the result as objects in the scene, checkout
 * lines and balance values.
 */
#include "data/balance/balance_manager.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "profile/player_profile.h"
#include "scripted_level.h"

namespace {

class LevelUpgradesTest : public ScriptedLevel {
protected:
    // The overrides go in through beforeBoot because the game reads these files and sheets as it
    // starts; put in place later, they would miss that load.
    void StartIn(Edition edition) {
        Start(
            {.edition = edition, .gameplay = {"ORDER|5|Otter Ewe|TABLE|Tea", kLongWait}, .beforeBoot = OfferUpgrades});
    }

    // Gives 0 for a table that no active upgrade covers, which the tests use as the sign of no
    // effect.
    static float TipAt(const std::string& table) { return M::BM()->GetValue("tipForOrder", table); }
    static int CheckoutLines() {
        return engine::Count(M::LM()->CheckoutRegister()->GetComponent<OrderTarget>()->queueTargets);
    }

private:
    static void OfferUpgrades() {
        engine::Files::Override("scenes/sampler.json", R"({"objects": [{"template": "world_sampler",
            "components": {"Root.Root": {"objectsWithUpgrades": ["#Table1", "#Table3"]}}}]})");
        // The shipped balance has to be read before its own path is overridden. It moves to a
        // second path, and the new file names that one as its template, so it adds the upgrades to
        // the shipped values without referring to itself.
        engine::Json balance = engine::Files::ReadJson("templates/config/balance.json").value();
        engine::Files::Override("templates/config/shipped_balance.json", balance.Dump());
        engine::Files::Override("templates/config/balance.json", R"({"template": "config/shipped_balance",
            "components": {"BalanceConfig": {"possibleUpgrades": [
              {"id": "seat", "levels": [{"parameters": [{"parameter": "unlockOrderTarget"}]}]},
              {"id": "cloth", "levels": [{"parameters": [{"parameter": "tipForOrder"}]},
                                         {"parameters": [{"parameter": "tipForOrder"}]}]},
              {"id": "shoes", "blockOnPremium": true, "levels": [{"parameters": [{"parameter": "gameplaySpeed"},
                                                                                  {"parameter": "progressSpeed"}]}]}]}}})");
        // An upgrade can name different objects at each level: cloths covers Table1 at level 1,
        // and Table1 and Booth at level 2. The row called elsewhere shares the cloth upgrade but
        // belongs to location 2.
        OverrideSheet(
            "MainDocument", "Upgrades",
            {"#uniqueId|#upgradeDisplayName|#locationNumber|#upgradeId|#unlockLevel|#affectedObjectsLevel1|"
             "#affectedObjectsLevel2|#affectedObjectsLevel3|#costLevel1|#costLevel2|#costLevel3|"
             "#recommendationLevel1|#recommendationLevel2|#recommendationLevel3|#episodeLevel1|"
             "#episodeLevel2|#episodeLevel3",
             "seats||1|seat|1_1|Booth Line2 Berth|||1||||||||", "cloths||1|cloth|1_1|Table1|Table1 Booth||1|2|||||||",
             "elsewhere||2|cloth|1_1|Table3|Table3||1|2|||||||", "shoes||1|shoes|1_1||||1||||||||"});
        // Values stand in the order of the level's parameters, so "0.5 0.25" gives shoes 0.5 for
        // gameplaySpeed and 0.25 for progressSpeed.
        OverrideSheet("MainDocument", "UpgradesBalance",
                      {"#upgradeId|#valuesLevel1|#valuesLevel2|#valuesLevel3|#descLevel1|#descLevel2|#descLevel3",
                       "seat|1|||||", "cloth|4|9||||", "shoes|0.5 0.25|||||"});
    }
};

TEST_F(LevelUpgradesTest, ThePremiumEditionHasEveryUpgradeThatIsNotBlocked) {
    StartIn(Edition::Premium);
    EXPECT_TRUE(engine::FindByName("Booth"));
    EXPECT_TRUE(engine::FindByName("Berth"));
    EXPECT_EQ(CheckoutLines(), 2);
    // The second cloth level counts here, 9 rather than 4, though nothing was bought.
    EXPECT_EQ(TipAt("Table1"), 9);
    EXPECT_EQ(TipAt("Table3"), 0) << "that upgrade belongs to another location";
    EXPECT_EQ(TipAt("Booth"), 0) << "the location does not list it as upgradable";
    EXPECT_EQ(M::BM()->GetValue("gameplaySpeed", "Odile"), 0);

    M::LM()->SoftRestart(TimelineType::Gameplay);
    // A soft restart must neither drop the tip nor add it again, which would give 18.
    EXPECT_EQ(TipAt("Table1"), 9);
}

TEST_F(LevelUpgradesTest, InFreeToPlayOnlyWhatWasBoughtTakesPart) {
    StartIn(Edition::FreeToPlay);
    EXPECT_FALSE(engine::FindByName("Booth"));
    EXPECT_TRUE(engine::FindByName("Line2"));
    EXPECT_FALSE(engine::FindByName("Berth")) << "the mooring that the seats upgrade opens";
    EXPECT_TRUE(engine::FindByName("Launch"));
    // Line2 is in the scene already, but it does not count as a checkout line until seats is
    // bought.
    EXPECT_EQ(CheckoutLines(), 1);
    EXPECT_EQ(TipAt("Table1"), 0);

    for (const char* upgrade : {"seats", "cloths", "shoes"}) M::PP()->BuyUpgrade(upgrade);
    // The purchases are checked after a full restart, once gameplay has been reached again.
    M::LM()->Restart(false);
    game->RunUntilContent(ContentType::GamePlay);
    EXPECT_TRUE(engine::FindByName("Booth"));
    EXPECT_TRUE(engine::FindByName("Berth"));
    EXPECT_EQ(CheckoutLines(), 2);
    // One purchase buys one level, so the tip is 4, not the 9 of the premium edition.
    EXPECT_EQ(TipAt("Table1"), 4);
    EXPECT_EQ(M::BM()->GetValue("gameplaySpeed", "Odile"), 0.5f);
    EXPECT_EQ(M::BM()->GetValue("progressSpeed", "Sign"), 0.25f);
    game->RunUntil([] { return Find<OrderTarget>("Booth")->IsOccupied(); }, 20, "guests at the new table");
}

}  // namespace
