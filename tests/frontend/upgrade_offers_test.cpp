#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "economy/payment/payment_popup.h"
#include "economy/payment/purchase_popup.h"
#include "economy/shop/shop_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "support/named_case.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

void SetCoins(int coins) {
    PlayerProfile& profile = *M::PP();
    profile.SpendVirtualCurrency(profile.GetVirtualCurrency(), "", "");
    profile.AddVirtualCurrency(coins, "", "");
}

/// What a player of the free edition holds on reaching the café's second shift, whose cocoa upgrade comes with it.
struct UpgradeHoldings : NamedCase {
    int coins;
    /// Bought levels, by upgrade.
    std::vector<std::pair<const char*, int>> bought;
    bool badge;
};

class UpgradesBadge : public testing::TestWithParam<UpgradeHoldings> {};
INSTANTIATE_TEST_SUITE_P(
    , UpgradesBadge,
    testing::Values(
        UpgradeHoldings{{"NewUpgradeTooDear"}, 20, {}, true},
        UpgradeHoldings{{"NewUpgradeBoughtOutNothingElseAffordable"}, 20, {{"cafe_cocoa", 0}, {"cafe_tea", 0}}, false},
        UpgradeHoldings{{"NewUpgradeBoughtOutAnEarlierOneAffordable"}, 150, {{"cafe_cocoa", 0}}, true},
        UpgradeHoldings{
            {"NewUpgradeBoughtOutTheEarlierOneJustTooDear"}, 400, {{"cafe_cocoa", 0}, {"cafe_tea", 0}}, false}),
    ByCaseName);

// The badge on the bar's upgrades button stands for something to buy: an upgrade that the current shift brings, until
// it is bought out, or an earlier one whose next level costs less than the coins held.
TEST_P(UpgradesBadge, ShowsOnlyWhileThereIsSomethingToBuy) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    PlayerProfile& profile = *M::PP();
    SetCoins(GetParam().coins);
    for (const auto& [upgrade, level] : GetParam().bought) {
        for (int step = 0; step <= level; ++step) profile.BuyUpgrade(upgrade);
    }
    game.TapAndSettle("CafeMarker/Sign");
    const NavbarPopup& bar = *M::UI()->navbarPopup;
    ASSERT_TRUE(bar.isOpen);
    EXPECT_EQ(bar.UpgradeShopNotificationActive(), GetParam().badge);
}

// Short of coins for an upgrade, the player is offered to make them up with gems: the panel says what both cost, the
// coins held and the gems that the confirm button asks for, in every language.
TEST(CoinsExchange, NamesTheCoinsAndTheGemsThatItTakes) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    PlayerProfile& profile = *M::PP();
    SetCoins(20);
    profile.AddPremiumCurrency(40, "", "");
    profile.BuyUpgrade("cafe_tea");
    game.TapAndSettle("CafeMarker/Sign");
    game.Tap(M::UI()->navbarPopup->GetObject()->FindDescendant("Upgrades"));
    game.RunSeconds(1.5f);
    const auto askForTheTea = [&] {
        game.Tap(M::UI()->shopPopup->GetObject()->FindDescendant("upgrade_tea")->FindDescendant("Face"));
        game.RunSeconds(1.5f);
        game.Tap(M::UI()->PurchasePopup->confirmButton);
        game.RunSeconds(1);
    };
    askForTheTea();
    const PaymentPopup& offer = *M::UI()->paymentPopup;
    ASSERT_TRUE(offer.isOpen);
    game.Screenshot("coins_exchange");
    EXPECT_EQ(offer.firstCurrencyAmmountText->GetText(), "20");
    ASSERT_TRUE(offer.secondCurrency);
    EXPECT_TRUE(offer.secondCurrency->IsActive());
    EXPECT_EQ(offer.secondCurrencyAmmountText->GetText(), "26") << "(400 - 20) coins at 15 a gem";
    EXPECT_EQ(offer.confirmText->GetText(), M::LANG()->Item("ui_spend") + "   26");

    for (const SupportedLanguages language : engine::EnumValues<SupportedLanguages>()) {
        SCOPED_TRACE(engine::EnumName(language));
        C::SetLanguage(language);
        game.Tap(M::UI()->paymentPopup->cancelButton);
        game.RunSeconds(1);
        askForTheTea();
        ASSERT_TRUE(offer.isOpen);
        for (engine::Text* words : {offer.firstHeader.Get(), offer.secondHeader.Get()}) {
            EXPECT_FALSE(words->GetText().empty());
            EXPECT_EQ(words->GetText().find('['), std::string::npos) << words->GetText();
            EXPECT_FALSE(words->Overflows()) << words->GetText();
        }
        EXPECT_EQ(offer.secondCurrencyAmmountText->GetText(), "26");
    }
}

}  // namespace
