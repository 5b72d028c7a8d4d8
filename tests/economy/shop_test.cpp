/*
 * Plays the shop through its widgets: the tests prepare a profile, open a tab or panel, click
 * buttons by their path, then check the profile, the labels and what is still open. An upgrade is
 * first confirmed in purchasePopup, and paymentPopup follows when coins are short. SetUp starts
 * the free-to-play edition, and two tests call Start again to see what was kept. Balances begin at
 * zero, so the amounts a test adds are the whole purse.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "economy/payment/payment_popup.h"
#include "economy/shop/bundle_object.h"
#include "economy/shop/shop_popup.h"
#include "economy/upgrades/upgrade_proggres_slider.h"
#include "support/game/small_story_screens.h"

namespace {

using engine::TimeSpan;
using testing::ElementsAre;

const std::string kItem = "shopPopup/singleBoosterBuyPanel/";
const std::string kShelf = "shopPopup/Upgrades/upgradesScrollRect/Content/";

class Shop : public SmallStoryScreensTest {
protected:
    void SetUp() override { Start(Edition::FreeToPlay); }

    static ShopPopup& Popup() { return *M::UI()->shopPopup; }
    // Answers purchasePopup only; a paymentPopup that the confirmation opens is left for the
    // caller to answer.
    void BuyUpgrade(const std::string& name) {
        Click(kShelf + name + "/buyButton");
        Click("purchasePopup/confirmButton");
    }
    static std::vector<Handle<UpgradeProggresSlider>> Counters() {
        return Popup().GetComponentsInChildren<UpgradeProggresSlider>();
    }
    // One "stars/maximum" text per counter, so ElementsAre("2/4") also demands that there is just
    // one counter.
    static Texts Counts() {
        Texts counts;
        for (const auto& counter : Counters()) {
            counts.push_back(fmt::format("{}/{}", counter->GetCurrentStarsQuantity(), counter->GetMaxValue()));
        }
        return counts;
    }
};

TEST_F(Shop, AnOfferOfSeveralBoostersCostsItsPriceOnce) {
    Profile().AddPremiumCurrency(31, "", "");
    Popup().OpenBoostersTab();
    const auto shelf = Part("shopPopup/content");
    ASSERT_EQ(shelf->ChildCount(), 1) << "one offer is locked and one has no price";
    // The offer costs 30 gems: the first tap takes 31 down to 1, and the second must change
    // neither gems nor boosters.
    for (int tap = 0; tap < 2; ++tap) Click(shelf->Child(0)->Child(0)->Find("buyButton"));
    EXPECT_EQ(Profile().GetPremiumCurrency(), 1);
    EXPECT_EQ(Profile().GetBoosterCount("skates"), 2);
    EXPECT_EQ(Profile().GetBoosterCount("broom"), 1);
}

TEST_F(Shop, AnOfferThePlayerCannotPayYetShowsItsPriceShortAndIsRefused) {
    Profile().AddPremiumCurrency(31, "", "");
    Popup().OpenBoostersTab();
    const Handle<BoosterBundleObject> offer =
        Part("shopPopup/content")->Child(0)->Child(0)->GetComponent<BoosterBundleObject>();
    const Handle<engine::Text> price = offer->buyButton->GetComponentInChildren<engine::Text>();
    const Color paid = price->color;
    // Were the label already in the short colour, the comparisons below would prove nothing.
    ASSERT_NE(paid, offer->priceLook.shortPriceColor);

    // 31 gems pay for the offer of 30 once; the one gem left does not, and the tap after that is refused.
    Click(offer->buyButton->GetObject());
    EXPECT_EQ(price->color, offer->priceLook.shortPriceColor);
    Click(offer->buyButton->GetObject());
    EXPECT_EQ(Profile().GetPremiumCurrency(), 1);
    EXPECT_EQ(Profile().GetBoosterCount("skates"), 2);
    EXPECT_TRUE(IsOpen("shopPopup"));
    EXPECT_EQ(price->color, offer->priceLook.shortPriceColor);

    // 1 + 29 makes exactly 30, which has to count as enough.
    Profile().AddPremiumCurrency(29, "", "");
    Popup().Close();
    game->RunFrames();
    Popup().OpenBoostersTab();
    // Looked up again, not read through the old handle, so the check holds even if reopening
    // rebuilds the shelf.
    const auto shelved = Part("shopPopup/content")->Child(0)->Child(0);
    EXPECT_EQ(shelved->Find("buyButton")->GetComponentInChildren<engine::Text>()->color, paid);
}

TEST_F(Shop, ASingleBoosterIsSoldOnlyAtAReadablePrice) {
    Profile().AddPremiumCurrency(40, "", "");
    for (const char* unpriced : {"broom", "unknown"}) {
        // Skates come first so that the panel has a sellable booster to leave behind: the click
        // must sell neither the unpriced one nor the skates shown before it.
        Popup().OpenBoosterShop("skates");
        Popup().OpenBoosterShop(unpriced);
        Click(kItem + "purchaseButton");
        EXPECT_EQ(Profile().GetBoosterCount("broom") + Profile().GetBoosterCount("skates"), 0) << unpriced;
    }
    Popup().OpenBoosterShop("skates");
    EXPECT_EQ(TextOf(kItem + "countText"), "ui_buy 3");
    Click(kItem + "purchaseButton");
    EXPECT_EQ(Profile().GetBoosterCount("skates"), 3);
    EXPECT_EQ(Profile().GetPremiumCurrency(), 0);
    EXPECT_FALSE(IsOpen("shopPopup"));
}

TEST_F(Shop, ALifeIsSoldOnlyToAPlayerWhoHasNone) {
    Profile().AddPremiumCurrency(300, "", "");
    // Five losses leave no life. The first visit buys one for 100 gems, and the second is refused
    // because a life is there again: 300 - 100 = 200.
    for (int lost = 0; lost < 5; ++lost) Profile().RemoveLife();
    for (int visit = 0; visit < 2; ++visit) {
        Popup().OpenLifesShop();
        Click(kItem + "purchaseButton");
    }
    EXPECT_EQ(Profile().GetLifes(), 1);
    EXPECT_EQ(Profile().GetPremiumCurrency(), 200);
}

TEST_F(Shop, TheLivesPanelClosesWhenTheNextLifeIsDue) {
    Profile().RemoveLife();
    Popup().OpenLifesShop();
    game->RunSeconds(5);
    EXPECT_TRUE(IsOpen("shopPopup"));
    // With the 5 s already run this makes 19:55, so 5 s of the 20 minutes remain for RunUntil to
    // measure.
    Pass(TimeSpan(0, 19, 50));
    EXPECT_NEAR(game->RunUntil([] { return !IsOpen("shopPopup"); }), 5, 1);
}

TEST_F(Shop, TheLivesCountdownDoesNotOutliveItsPanel) {
    Profile().RemoveLife();
    // Leaves 5 s until the life is due, so the 10 s run below passes that moment with the boosters
    // tab open; a countdown still alive would close the shop.
    Pass(TimeSpan(0, 19, 55));
    Popup().OpenLifesShop();
    Popup().Close();
    Popup().OpenBoostersTab();
    Pass(TimeSpan::Zero());
    game->RunSeconds(10);
    EXPECT_TRUE(IsOpen("shopPopup"));
}

TEST_F(Shop, MissingCoinsAreMadeUpWithPremiumCurrency) {
    Profile().AddVirtualCurrency(40, "", "");
    Profile().AddPremiumCurrency(5, "", "");
    Popup().OpenUpgradesShop(1);
    EXPECT_TRUE(Part(kShelf + "upgrade(Clone)/lockImage")->IsActiveSelf()) << "the table unlocks at 1_3";
    Click(kShelf + "Oven/buyButton");
    EXPECT_EQ(TextOf("purchasePopup/okText") + TextOf("purchasePopup/cancelText"), "KupAnuluj");
    // The 40 coins do not cover the oven, so this leads on to paymentPopup, which asks 4 of the 5
    // gems for the rest.
    Click("purchasePopup/confirmButton");
    EXPECT_EQ(TextOf("paymentPopup/confirmText"), "ui_spend   4");
    Click("paymentPopup/confirmButton");
    EXPECT_THAT(Counts(), ElementsAre("1/4"));

    // Starting again shows that the purchase was kept. Levels are stored from zero: 0 is the first
    // one, and -1 would mean no entry.
    Start(Edition::FreeToPlay);
    EXPECT_EQ(Profile().GetVirtualCurrency(), 0);
    EXPECT_EQ(Profile().GetPremiumCurrency(), 1);
    EXPECT_EQ(Profile().GetBoughtUpgrades().ValueOr("oven1", -1), 0);
}

TEST_F(Shop, ADeclinedOrUnaffordableExchangeChangesNothing) {
    Profile().AddVirtualCurrency(40, "", "");
    Popup().OpenUpgradesShop(1);
    // With no gems in the purse, confirming has to end just as cancelling does.
    for (const char* answer : {"cancelButton", "confirmButton"}) {
        BuyUpgrade("Oven");
        Click(std::string("paymentPopup/") + answer);
        EXPECT_FALSE(IsOpen("paymentPopup"));
    }
    EXPECT_TRUE(Popup().GetPanel(ShopPanel::Type::Main)->IsOpen());
    EXPECT_EQ(Profile().GetVirtualCurrency(), 40);
    EXPECT_TRUE(Profile().GetBoughtUpgrades().empty());
}

TEST_F(Shop, ALevelOfALaterEpisodeIsOnlyAnnounced) {
    Profile().AddVirtualCurrency(1000, "", "");
    Profile().SetCurrentEpisode("episode_2");
    Popup().OpenUpgradesShop(2);
    // The third attempt meets a level that is not open in episode_2: the title announces it and
    // the count stays at two.
    for (int level = 0; level < 3; ++level) BuyUpgrade("Big oven");
    EXPECT_EQ(TextOf("purchasePopup/titleText"), "ui_comingSoon");
    EXPECT_THAT(Counts(), ElementsAre("2/4"));
}

TEST_F(Shop, EachEpisodesStarsEarnItsOwnRewardOnce) {
    Profile().AddVirtualCurrency(1000, "", "");
    Profile().SetCurrentEpisode("episode_3");
    Popup().OpenUpgradesShop(2);
    for (const char* name : {"Big oven", "Big oven", "Big oven", "Terrace"}) BuyUpgrade(name);
    EXPECT_THAT(Counts(), ElementsAre("4/4", "0/1"));
    // Returns the whole gem balance after the click, not the gain, which is why the expected
    // values add up to 9 + 7.
    const auto claim = [&](int counter, const char* button) {
        Click(Counters().at(counter)->GetObject()->Find(button));
        game->RunSeconds(0.2f);
        return Profile().GetPremiumCurrency();
    };
    // This counter has 0 of its 1 star, so nothing is paid until the second Terrace purchase fills
    // it.
    EXPECT_EQ(claim(1, "mainRewardButton"), 0);
    BuyUpgrade("Terrace");
    EXPECT_EQ(TextOf(kShelf + "Terrace/description"), "ui_upgrade_maxed");
    EXPECT_EQ(claim(1, "mainRewardButton"), 9);
    EXPECT_EQ(claim(0, "Beside/Gift"), 9 + 7);

    Start(Edition::FreeToPlay);
    Popup().OpenUpgradesShop(2);
    EXPECT_EQ(claim(0, "Beside/Gift"), 9 + 7);
}

TEST_F(Shop, AQuestionWithAPriceTakesOneAnswer) {
    Texts answers;
    M::UI()->paymentPopup->Open("", "", {"Give up", {this, [&] { answers.push_back("no"); }}},
                                {{"Go on", {this, [&] { answers.push_back("yes"); }}, 60, PriceCurrency::Premium}});
    EXPECT_EQ(TextOf("paymentPopup/confirmText"), "Go on   60");
    // Only the first click may reach a callback; the repeated confirmation and the late cancel are
    // dropped.
    for (const char* button : {"confirmButton", "confirmButton", "cancelButton"})
        Click(std::string("paymentPopup/") + button);
    EXPECT_THAT(answers, ElementsAre("yes"));
}

}  // namespace
