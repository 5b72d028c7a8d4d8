// The shop, its upgrades and its boosters as the game ships them, worked through the pointer.

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "data/balance/balance_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/booster_object_icon_controller.h"
#include "economy/payment/payment_popup.h"
#include "economy/payment/purchase_popup.h"
#include "economy/rewards/reward_manager.h"
#include "economy/rewards/reward_popup.h"
#include "economy/shop/bundle_object.h"
#include "economy/shop/purchase_panel.h"
#include "economy/shop/shop_panel.h"
#include "economy/shop/shop_popup.h"
#include "economy/upgrades/upgrade_panel.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "ui/effects/flying_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

/// A free-to-play player on the map, with the shipped levels and without tutorials.
class Shopper : public MapVisit {
public:
    explicit Shopper(const std::string& level, int coins = 0, int gems = 0)
        : MapVisit(Edition::FreeToPlay, level, {}, [] { OverrideSheet("MainDocument", "Tutorials", {}); }) {
        M::UI()->CloseOpenPopups();
        // The amounts are balances to end up with, not gifts: each call adds the difference to
        // what the profile holds, so 40 asked with 100 held adds -60. Leaving out an amount
        // therefore means an empty purse, whatever a new profile starts with.
        M::PP()->AddVirtualCurrency(coins - M::PP()->GetVirtualCurrency(), "Test", "Test");
        M::PP()->AddPremiumCurrency(gems - M::PP()->GetPremiumCurrency(), "Test", "Test");
        RunSeconds(1);
    }

    // Goes by the location's sign first, because the navigation bar's button opens the upgrades of
    // the location entered. The marker decides which cards the later calls can find.
    void OpenUpgrades(const std::string& marker = "CafeMarker") {
        TapAndSettle(marker + "/Sign");
        Tap(M::UI()->navbarPopup.object->FindDescendant("Upgrades"));
        RunSeconds(1);
    }

    // Needs the upgrades open already. It confirms only the first question: when the coins fall
    // short, a second popup asks for gems instead, and the caller has to answer that one.
    void BuyUpgrade(const std::string& name) {
        TapAndSettle(name + "/Face");
        Press(M::UI()->PurchasePopup->confirmButton);
    }

    // The second of waiting lets popups finish opening or closing before the next look. Tests that
    // want to catch something halfway, such as an icon in flight, use Tap and a shorter wait of
    // their own.
    void Press(const engine::Component* button) {
        Tap(button);
        RunSeconds(1);
    }

    /// The button of that booster below a screen.
    static Handle<BoosterObject> BoosterOn(const std::string& screen, const std::string& id) {
        // The screen itself must exist, as it is used without a check. A booster that is not on it
        // gives null, which lets tests state that it is absent as easily as that it is there.
        const auto buttons = Find(screen)->GetComponentsInChildren<BoosterObject>();
        const auto button = std::ranges::find(buttons, id, [](const auto& each) { return each->BoosterId; });
        return button == buttons.end() ? nullptr : *button;
    }

    static Handle<BoosterObject> Slot() { return M::UI()->gamePlayMenu->BoosterObject(); }

    // Being active is not enough, since something else may still keep a tap from reaching the
    // slot. Both conditions have to hold before a test presses it.
    void AwaitSlot() {
        RunUntil([] { return Slot()->GetObject()->IsActive() && WhyUntappable(Slot()->GetObject()).empty(); }, 10,
                 "the slot");
    }

    /// Takes a booster from the running level's slot, ready to be pressed.
    void Choose(const std::string& id) {
        // Two are given so that using one leaves one, which is what the tests of the key and the
        // broom count at their end.
        M::PP()->AddBooster(id, 2);
        AwaitSlot();
        Press(Slot());
        Press(BoosterOn("BoostersPopup", id));
        Tap("BoostersPopup/Body/Window/Page/Confirm");
        // The slot takes over the id only when the flying icon arrives. A tap before that would
        // not use the chosen booster, so the wait belongs to choosing.
        RunUntil([&] { return Slot()->BoosterId == id; }, 4, "the icon to reach the slot");
    }

    static std::string TextOf(const std::string& path) { return Find<engine::Text>(path)->GetText(); }
};

// Gives null while no guest is in the room, so a wait that may begin before the first arrival has
// to test the result before reading the mood. The guest returned is the first of the list at that
// moment and is looked up afresh on each call.
Handle<Customer> FirstCustomer() {
    const auto customers = engine::FindAllOfType<Customer>();
    return customers.empty() ? nullptr : customers.front();
}

// A spot counts only if it is both shown and unlocked. A table that still has to be bought may
// well be among the targets, and must not pass for one that guests can use.
bool IsInTheRoom(const std::string& spot) {
    return std::ranges::any_of(M::LM()->orderTargets, [&](const auto& each) {
        return each->Name() == spot && each->GetObject()->IsActive() && !each->locked;
    });
}

TEST(ShippedUpgrades, MissingCoinsAreMadeUpWithGemsAndTheStationChangesInTheNextLevel) {
    // The 40 coins do not cover the tea upgrade, and the rest is offered for 4 gems. Cancelling
    // must leave the purchase open to a second try, which then takes all the coins and 4 of the 10
    // gems, leaving 0 and 6.
    Shopper game("1_3", 40, 10);
    game.OpenUpgrades();
    game.TapAndSettle("upgrade_tea/Face");
    game.Press(M::UI()->PurchasePopup->confirmButton);
    const Handle<PaymentPopup> offer = M::UI()->paymentPopup;
    EXPECT_EQ(offer->confirmText->GetText(), "Spend   4");
    game.Press(offer->cancelButton);
    EXPECT_FALSE(offer->isOpen);

    game.BuyUpgrade("upgrade_tea");
    game.Press(offer->confirmButton);
    EXPECT_EQ(M::PP()->GetVirtualCurrency(), 0);
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), 6);
    EXPECT_TRUE(Game::Find<engine::Image>("upgrade_tea/Face/Stars/Star1/Lit")->IsEnabled());
    EXPECT_FALSE(Game::Find<engine::Image>("upgrade_tea/Face/Stars/Star2/Lit")->IsEnabled());

    game.KillAndRestart();
    game.RunUntilContent(ContentType::MainMenu);
    // Upgrade levels count from zero, so 0 means that the first star is bought, while -1 is the
    // fallback for an upgrade that is not in the list. Asking after the restart shows that the
    // purchase was saved.
    EXPECT_EQ(M::PP()->GetBoughtUpgrades().ValueOr("cafe_tea", -1), 0);
    game.StartLevel("1_4");
    // The new look, the extra tip and the missing table are read in a running level, because that
    // is where the bought list takes effect. Table4 stays away as only the tea was bought.
    EXPECT_EQ(Game::Find<engine::SpriteRenderer>("Furniture/Tea")->sprite->Name(), "urn_1");
    EXPECT_EQ(M::BM()->GetValue("extraTipForItem", "Tea"), 3);
    EXPECT_FALSE(IsInTheRoom("Table4"));
}

TEST(ShippedUpgrades, TheCardsComeAliveAgainEachTimeTheShopOpens) {
    Shopper game("1_3", 100);
    // Asks for the star and the picture together, so a true result means that both animators run.
    // The objects are found anew on each call.
    const auto animated = [] {
        return Game::Find<engine::Animator>("upgrade_tea/Face/Stars/Star1/Lit")->IsEnabled() &&
               Game::Find<engine::Animator>("upgrade_tea/Face/Picture")->IsEnabled();
    };
    game.OpenUpgrades();
    EXPECT_TRUE(animated());
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    ASSERT_FALSE(M::UI()->shopPopup->isOpen);
    // The cards still exist while the shop is closed, which is why they can be asked here. For the
    // same reason the next opening has to switch their animators on again instead of relying on
    // freshly made cards.
    EXPECT_FALSE(animated()) << "a closed shop stops its cards";

    game.OpenUpgrades();
    EXPECT_TRUE(animated());
    game.BuyUpgrade("upgrade_tea");
    EXPECT_TRUE(Game::Find<engine::Image>("upgrade_tea/Face/Stars/Star1/Lit")->IsEnabled());
}

TEST(ShippedUpgrades, EachCardsStarsStandSideBySideInItsMiddle) {
    Shopper game("1_8");
    game.OpenUpgrades();
    // Gathers the horizontal screen positions of the stars that are shown. A card with fewer than
    // three levels may lack a star or hide it, and both are left out, so the size of the list is
    // the number of levels on the card.
    const auto starsOf = [](const std::string& card) {
        std::vector<float> xs;
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            const auto object = Game::Find(card + "/Face")->FindDescendant(star);
            if (object && object->IsActive()) xs.push_back(Game::ScreenPointOf(object).x);
        }
        return xs;
    };
    const std::vector<float> three = starsOf("upgrade_tea");
    ASSERT_EQ(three.size(), 3u);
    // The distance between the first two stars of the three-star card is the measure for the other
    // cards. It must be positive, or stars lying on top of each other would agree with it
    // everywhere.
    const float pitch = three[1] - three[0];
    ASSERT_GT(pitch, 0);
    for (const auto& [card, count] : {std::pair("upgrade_tea", 3u), {"upgrade_oven", 2u}, {"upgrade_cocoa", 1u}}) {
        const std::vector<float> xs = starsOf(card);
        ASSERT_EQ(xs.size(), count) << card;
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], pitch, 1) << card;
        // Halfway between the outer stars works for any count: stars at 100, 120 and 140 give 120,
        // and a single star is its own middle. For that single star the loop above has no pair to
        // compare.
        const float middle = (xs.front() + xs.back()) / 2;
        EXPECT_NEAR(middle, Game::ScreenPointOf(Game::Find(std::string(card) + "/Face")).x, 1) << card;
    }
}

TEST(ShippedUpgrades, TheLastStarEarnsOneRewardAndEverythingBoughtIsInTheRoom) {
    Shopper game("1_8", 10000);
    game.OpenUpgrades();
    // A name is repeated once for each level of its upgrade: three for tea, one for cocoa, two for
    // the oven and one each for flowers and table, which makes the 8 of "8/8".
    for (const char* name : {"tea", "tea", "tea", "cocoa", "oven", "oven", "flowers", "table"}) {
        game.BuyUpgrade(std::string("upgrade_") + name);
    }
    EXPECT_EQ(Shopper::TextOf("StarCounter/Stars"), "8/8");
    game.TapAt(Game::ScreenPointOf(Game::Find("UpgradesComplete")));
    game.RunSeconds(1);
    game.TapAndSettle("StarCounter/Gift");
    game.Tap("Page/Take");
    // Short enough to catch the gems while they still fly to the counter.
    game.RunSeconds(0.4f);
    EXPECT_FALSE(engine::FindAllOfType<FlyingObject>().empty());
    // The player began with no gems, so the whole balance is the reward, and it is already
    // credited during the flight. The amount is kept to show after the restart that it was saved
    // and not given a second time.
    const int reward = M::PP()->GetPremiumCurrency();
    EXPECT_GT(reward, 0);

    game.KillAndRestart();
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(1);
    game.TapAndSettle("Play");
    M::UI()->CloseOpenPopups();
    game.RunSeconds(1);
    game.OpenUpgrades();
    // With every star still bought, the gift must stay hidden, or opening the shop again would pay
    // it out anew.
    EXPECT_FALSE(Game::Find("StarCounter")->Find("Gift")->IsActive());
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), reward);

    game.StartLevel("1_4");
    EXPECT_TRUE(IsInTheRoom("Table4"));
    EXPECT_EQ(Game::Find("Table1/Flowers")->ChildCount(), 1);
    EXPECT_EQ(M::BM()->GetValue("cookingTime", "Oven", 4), 2);
}

// A station's upgrade is sold once the player has worked at it: the oven, which the second shift brings, only after
// that shift is won, though its padlocked card shows from the start.
TEST(ShippedUpgrades, AStationIsSoldOnlyOnceItsShiftHasBeenPlayed) {
    // The level given is the one that the player has reached, so "1_2" means that only the first
    // shift is won and "1_3" that the second, with the oven, is won too.
    for (const auto& [next, ovenSold] : {std::pair("1_2", false), {"1_3", true}}) {
        SCOPED_TRACE(next);
        Shopper game(next, 1000);
        game.OpenUpgrades();
        // A card on sale is named after its upgrade; a padlocked one is not.
        std::vector<std::string> onSale;
        for (const auto& card : M::UI()->shopPopup->GetComponentsInChildren<UpgradePanel>()) {
            onSale.push_back(card->Name());
        }
        // Other cards may be on sale as well, so the list has to contain these two and need not
        // equal them. The oven is checked apart, as it is the one that changes between the two
        // rounds.
        EXPECT_THAT(onSale, testing::IsSupersetOf({"upgrade_tea", "upgrade_cocoa"})) << "the first shift's stations";
        EXPECT_EQ(engine::Contains(onSale, "upgrade_oven"), ovenSold);
    }
}

TEST(ShippedUpgrades, EveryLocationsCardsShowAndALaterEpisodesLevelIsNotSold) {
    {
        // The braces end this session before the loop below starts sessions of its own.
        Shopper game("2_4", 5000);
        game.OpenUpgrades("TailorMarker");
        game.BuyUpgrade("upgrade_hats");
        game.TapAndSettle("upgrade_hats/Face");
        // The first level of the hats is bought by now, and the card can still be tapped, but its
        // popup hides the confirm button. Plenty of coins are at hand, so it is not the price that
        // stands in the way.
        EXPECT_FALSE(M::UI()->PurchasePopup->confirmButton->GetObject()->IsActive());
    }
    for (const auto& [marker, episodes] : {std::pair("TailorMarker", 2), {"InnMarker", 1}}) {
        Shopper game("3_8", 5000);
        game.OpenUpgrades(marker);
        // There is one star counter for each episode of the location that the player has reached.
        EXPECT_EQ(Game::Find("StarCounters")->ChildCount(), episodes) << marker;
    }
}

TEST(ShippedUpgrades, TheEggBasketTopsTheTubUpTwoEggsAtATime) {
    // The same level is played without and with the basket, so that the step of 1 is shown to
    // become 2 through the purchase alone.
    for (const bool bought : {false, true}) {
        Shopper game("3_5", 5000);
        if (bought) {
            game.OpenUpgrades("InnMarker");
            game.BuyUpgrade("upgrade_basket");
            ASSERT_EQ(M::PP()->GetBoughtUpgrades().ValueOr("inn_basket", -1), 0);
            game.Screenshot("upgrade_basket");
        }
        game.StartLevel("3_5");
        const Handle<Stocker> tub = Game::Find("Furniture/Egg")->GetComponent<Stocker>();
        EXPECT_EQ(tub->Count(), 4) << "the tub starts as full as it always did";

        // Each refill adds what the basket brings, up to what the tub holds.
        const int step = bought ? 2 : 1;
        // Holds the number of eggs just before the next refill. Both handlers keep it current:
        // taking an egg lowers it and a refill raises it. Without the first one, eggs used between
        // two refills would make the expected sum too high.
        int before = tub->Count();
        int refills = 0;
        // The event is raised for other stockers too, so each handler compares with the tub before
        // it touches the counts.
        M::EM()->StockerDecrement.Subscribe(&game, [&](Stocker* stocker) {
            if (stocker == tub.Get()) before = stocker->Count();
        });
        M::EM()->StockerRestocked.Subscribe(&game, [&](Stocker* stocker) {
            if (stocker != tub.Get()) return;
            // From 1 egg a refill must reach 3 with the basket and 2 without. When there is room
            // for one egg only, the smaller value wins and the tub stops at its maximum.
            EXPECT_EQ(stocker->Count(), std::min(before + step, stocker->MaxCount())) << "bought " << bought;
            before = stocker->Count();
            ++refills;
        });
        LevelPlayer(game).PlayUntil([&] { return refills >= 3; }, 240);
        // The checks above run inside a handler and would pass unseen if no refill ever came, so a
        // minimum number of them is required.
        EXPECT_GE(refills, 3) << "bought " << bought;
    }
}

TEST(ShippedUpgrades, AFullyUpgradedRoomEarnsMore) {
    for (const char* level : {"2_4", "3_6"}) {
        // Each run has a game of its own, so nothing earned in the first reaches the second. The
        // upgrades come as a function because they are asked for only after that game has been set
        // up, and they are put in place before the level starts.
        const auto play = [&](const auto& upgrades) {
            Shopper game(level);
            M::PP()->GetBoughtUpgrades() = upgrades();
            game.StartLevel(level);
            return LevelPlayer(game).PlayToResult().score;
        };
        const int plain = play([] { return engine::OrderedMap<std::string, int>(); });
        // Both runs are played by the same automatic player with its default pace, so the
        // difference in score is put down to the upgrades.
        EXPECT_GT(play(PlayerProfile::GetUpgradesForPremium), plain) << level;
    }
}

TEST(ShippedShop, SellsTheUnlockedBoostersAndDescribesThem) {
    Shopper game("3_1", 0, 20);
    game.TapAndSettle("Features/Shop");
    game.Press(Shopper::BoosterOn("BoostersPanel", "frost"));
    // Pressing the booster opens its description over the offers, which has to be accepted before
    // the buy button can be reached.
    game.TapAndSettle("DescriptionPopup/Body/Window/Page/Accept");
    for (int attempt = 0; attempt < 2; ++attempt) game.TapAndSettle("Offer(Clone)/Buy");
    // The offer sells 3 for 15 gems. Of the 20 gems 5 are left after the first tap, so the second
    // one cannot be paid and must change neither number.
    EXPECT_EQ(M::PP()->GetBoosterCount("frost"), 3);
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), 5);
    game.TapAndSettle("BoostersPanel/Return");
    EXPECT_FALSE(M::UI()->shopPopup->isOpen);
}

// Every way into the shop finds something that gems earned in play can buy: the first booster comes with the first
// map, after the café's first shift. The room that its offers leave on the shelf names the booster that comes next, and
// an offer shows the number that it sells, not those already owned.
TEST(ShippedShop, HasStockFromTheFirstMapOn) {
    // One gem is too little for playing on, which costs 2 at first in this level. That is what
    // leads from the question further down into the shop.
    Shopper game("1_2", 0, 1);
    game.TapAndSettle("Full/Add");
    EXPECT_TRUE(Shopper::BoosterOn("BoostersPanel", "frost")) << "the gems' add button";
    const Handle<engine::Object> coming = Game::Find("BoostersPanel/Page")->Find("Coming");
    ASSERT_TRUE(coming->IsActive()) << "beside the offers, the shelf tells what comes next";
    EXPECT_THAT(Shopper::TextOf("BoostersPanel/Page/Coming/Text"), testing::HasSubstr("comes into the shop at level"));
    const auto boundsOf = [](engine::Object* object) { return engine::RectTransform::Of(object)->ScreenBounds(); };
    const engine::Rect card = boundsOf(coming);
    const engine::Rect shelf = boundsOf(Game::Find("BoostersPanel/Page/Shelf"));
    EXPECT_GE(card.min.x, shelf.min.x);
    EXPECT_LE(card.max.x, shelf.max.x);
    for (const auto& offer : Game::Find("BoostersPanel/Page/Shelf")->GetComponentsInChildren<BoosterBundleObject>()) {
        // Two cards overlap only if the shared area has both a width and a height. Cards that
        // stand edge to edge share a strip with a width of 0 and are fine.
        const engine::Rect both = boundsOf(offer->GetObject()).Intersection(card);
        EXPECT_FALSE(both.Width() > 0 && both.Height() > 0) << "the card lies over an offer";
        // A count at the booster would read as what the offer gives, beside its "Buy" line.
        EXPECT_FALSE(offer->boosterObject->GetObject()->FindDescendant("Count")->IsActive());
    }
    game.Screenshot("shop_first_map");
    game.TapAndSettle("BoostersPanel/Return");

    game.StartLevel("1_2");
    const Handle<PaymentPopup> question = M::UI()->paymentPopup;
    // Nobody serves the guests here, so the shift runs out by itself and ends in the question
    // whether to play on.
    game.RunUntil([&] { return question->isOpen; }, 400, "the question");
    game.RunSeconds(1);
    game.Press(question->confirmButton);
    ASSERT_TRUE(M::UI()->shopPopup->isOpen);
    EXPECT_TRUE(Shopper::BoosterOn("BoostersPanel", "frost")) << "playing on without the gems for it";
}

// Before that, in the shifts that go without the map, the empty shelf names the booster that comes next and the level
// that brings it, or says that none serves in the running shift.
TEST(ShippedShop, AnEmptyShelfSaysWhatComesAndWhen) {
    // Each pair is a level and the words that its shelf must show. The first names a booster that
    // is still to come, the second is a shift in which none can be used.
    const std::pair<const char*, const char*> visits[] = {{"1_1", "Cold Snap comes into the shop at level 2."},
                                                          {"9_1", "No booster helps in this shift."}};
    for (const auto& [level, says] : visits) {
        SCOPED_TRACE(level);
        Shopper game(level);
        game.StartLevel(level);
        game.RunSeconds(3);
        M::UI()->shopPopup->OpenBoostersTab();  // as playing on without the gems for it does
        game.RunSeconds(1);
        EXPECT_FALSE(Shopper::BoosterOn("BoostersPanel", "frost"));
        EXPECT_THAT(Shopper::TextOf("BoostersPanel/Page/Coming/Text"), testing::HasSubstr(says));
        // The icon belongs to a booster that is announced, so it shows in 1_1 and stays hidden
        // where there is none to name.
        EXPECT_EQ(Game::Find("BoostersPanel/Page/Coming")->Find("Icon")->IsActive(), std::string(level) == "1_1");
    }
}

TEST(ShippedShop, TheCurrencyBarOpensItOverARewardWhichCanStillBeTaken) {
    Shopper game("1_3");
    // The reward is opened directly and without playing for it. What matters is the order: the
    // shop opens above it, closes, and must leave the reward's button within reach.
    M::RewardManager()->RewardPlayerUI("return_reward", "return_reward", {}, {}, true, "ui_reward_header");
    game.RunSeconds(1);
    game.TapAndSettle("Full/Add");
    game.TapAndSettle("BoostersPanel/Return");
    game.TapAndSettle("Page/Take");
    EXPECT_FALSE(M::UI()->rewardPopup->isOpen);
}

TEST(ShippedShop, ThePremiumEditionOnlyShowsTheUpgradesAndSellsNothing) {
    // This test sets up its visit without Shopper, which is tied to the free-to-play edition.
    MapVisit game(Edition::Premium, "1_4", {}, {});
    game.TapAndSettle("CafeMarker/Sign");
    EXPECT_FALSE(M::UI()->mapMenu.object->FindDescendant("Shop")->IsActive());
    EXPECT_FALSE(M::UI()->navbarPopup.object->FindDescendant("Upgrades")->IsActive());
    game.TapAndSettle("1_4");
    EXPECT_FALSE(M::UI()->briefingPopup.object->FindDescendant("Upgrades")->IsActive());
    game.StartLevel("1_4");
    // The slot is missing from the level as well, so no way to a booster remains open there.
    EXPECT_FALSE(Shopper::Slot()->GetObject()->IsActive());
    EXPECT_TRUE(IsInTheRoom("Table4"));
    EXPECT_EQ(Game::Find<engine::SpriteRenderer>("Furniture/Tea")->sprite->Name(), "urn_3");
    // The room has the look of full upgrades, table and third urn included, but not their bonus:
    // the tip is 0 here, while the first tea upgrade brings 3 in the free-to-play edition.
    EXPECT_EQ(M::BM()->GetValue("extraTipForItem", "Tea"), 0);
}

TEST(ShippedShop, WithoutLivesALevelOffersOneForGems) {
    Shopper game("1_3", 0, 100);
    while (M::PP()->GetLifes() > 0) M::PP()->RemoveLife();
    game.TapAndSettle("CafeMarker/Sign");
    // The shop may already have opened on entering the location. Only if it has not is the level
    // tapped, as the shop would lie over it.
    if (!M::UI()->shopPopup->isOpen) game.TapAndSettle("1_3");
    game.TapAndSettle("Offer/Buy");
    EXPECT_EQ(M::PP()->GetLifes(), 1);
    // One life costs exactly the 100 gems given. The shop then closes on its own, as there is
    // again a life to play with.
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), 0);
    EXPECT_FALSE(M::UI()->shopPopup->isOpen);
}

TEST(ShippedShop, PlayingOnGetsDearerAndGivingUpCostsALife) {
    // The gems are the sum of the three prices asked below, so each question can be paid and the
    // fourth finds the purse empty. The labels agree with a price of 2 that grows by a fifth and
    // is rounded: 2, 2.4 and 2.88 give 2, 2 and 3.
    Shopper game("1_2", 0, 2 + 2 + 3);
    game.StartLevel("1_2");
    const Handle<PaymentPopup> question = M::UI()->paymentPopup;
    for (const char* label : {"Play on   2", "Play on   2", "Play on   3"}) {
        game.RunUntil([&] { return question->isOpen; }, 400, "the question");
        game.RunSeconds(1);
        EXPECT_EQ(question->confirmText->GetText(), label);
        game.Press(question->confirmButton);
    }
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), 0);
    game.RunUntil([&] { return question->isOpen; }, 200, "the last question");
    game.RunSeconds(1);
    // Giving up leaves the level, so this waits for the map to appear and not for a fixed time.
    game.Tap(question->cancelButton);
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_EQ(M::PP()->GetLifes(), 4);
    // The next life is counted down from twenty minutes. Comparing only the start allows for the
    // seconds that pass on the way to the map: 00:19:50 to 00:19:59 will do.
    EXPECT_TRUE(Shopper::TextOf("Lives/Text").starts_with("00:19:5")) << Shopper::TextOf("Lives/Text");
}

// A lightning bolt alone does not tell a newcomer what the slot and the shop's tab are: each says it in words that fit
// their boxes in every language, and the slot names the booster that it holds once one is chosen.
TEST(ShippedBoosters, TheSlotAndTheShopsTabSayWhatTheyAre) {
    Shopper game("1_2");
    const auto caption = [] { return Game::Find("Booster/Label/Caption")->GetComponent<engine::Text>(); };
    const auto tab = [] { return Game::Find("BoostersTab")->GetComponentInChildren<engine::Text>(); };
    // Takes a function and not a text, so that the object is looked up again after each change of
    // language. The comparison with the key itself keeps an untranslated key from passing as a
    // translation.
    const auto fitsInEveryLanguage = [&](const std::function<Handle<engine::Text>()>& text, const std::string& key) {
        for (int language = 0; language < C::kLanguageCount; ++language) {
            C::SetLanguage(static_cast<SupportedLanguages>(language));
            game.RunSeconds(0.2f);
            EXPECT_EQ(text()->GetText(), M::LANG()->Item(key)) << language;
            EXPECT_NE(text()->GetText(), key) << language;
            EXPECT_FALSE(text()->Overflows()) << text()->GetText();
        }
        // The tests' own expectations, such as "Cold Snap" below, are in English, so the language
        // must be put back before returning.
        C::SetLanguage(SupportedLanguages::en);
        game.RunSeconds(0.2f);
    };
    game.TapAndSettle("Features/Shop");
    fitsInEveryLanguage(tab, "ui_boosters");
    game.TapAndSettle("BoostersPanel/Return");

    game.StartLevel("1_2");
    game.AwaitSlot();
    EXPECT_EQ(Shopper::Slot()->BoosterId, "");
    // Before the choice the caption is the general word. It is checked in each language here and
    // again with the booster's name, as the two differ in length and share one box.
    fitsInEveryLanguage(caption, "ui_boosters");
    EXPECT_EQ(caption()->GetText(), "Boosters");
    game.Choose("frost");
    EXPECT_EQ(caption()->GetText(), "Cold Snap");
    fitsInEveryLanguage(caption, "booster_frost");
}

TEST(ShippedBoosters, AnUnlockedOneIsShownAndCanBeTakenIntoALevelFromTheBriefing) {
    // Starts without Shopper, so the tutorials are still in the game. This is why the two lessons
    // of the briefing are marked as seen further down, before the briefing opens.
    MapVisit game(Edition::FreeToPlay, "1_1");
    game.WinCurrentLevel();
    game.RunUntil([] { return M::UI()->rewardPopup->isOpen; }, 20, "the new booster");
    game.RunSeconds(1);
    game.TapAndSettle("Page/Claim");
    game.RunSeconds(2);
    EXPECT_EQ(M::PP()->GetBoosterCount("frost"), 3);
    for (const char* lesson : {"briefing_stars", "briefing_play"}) M::PP()->SetSeenUITutorial(lesson);
    game.TapAndSettle("1_2");
    // The way through the upgrades and back comes before the choice, so the booster is picked in a
    // briefing that has been covered and uncovered once.
    game.TapAndSettle("BriefingPopup/Body/Window/Page/Upgrades");
    game.TapAndSettle("UpgradesPanel/Return");
    game.Tap(Shopper::BoosterOn("BriefingPopup", "frost"));
    game.Tap("Start");
    game.RunUntilContent(ContentType::GamePlay);
    // Asserted and not expected, because the next line reads through the pointer and would fail
    // badly on null.
    ASSERT_TRUE(M::BoosterManager()->CurrentBooster);
    EXPECT_EQ(M::BoosterManager()->CurrentBooster->Id(), "frost");
}

// A window opened over another hides the ribbon and the close button of that one, which would stand out above it, and
// gives them back when it closes: the briefing under the upgrades, and both under the question of a purchase.
TEST(ShippedUpgrades, AWindowOverAnotherHidesItsRibbonAndCloseButtonUntilItCloses) {
    Shopper game("1_3", 1000);
    // Tells whether any part that rises above the window is showing. An empty list would also give
    // false and so pass for hidden, which is why the list must have something in it.
    const auto standsOut = [](const Popup& popup) {
        const std::vector<engine::Object*> parts = popup.PartsAboveWindow();
        EXPECT_FALSE(parts.empty()) << popup.Name();
        return std::ranges::any_of(parts, [](const engine::Object* part) { return part->IsActive(); });
    };
    const Popup& briefing = *M::UI()->briefingPopup;
    const Popup& shop = *M::UI()->shopPopup;
    const Popup& question = *M::UI()->PurchasePopup;
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_3");
    ASSERT_TRUE(briefing.isOpen);
    EXPECT_TRUE(standsOut(briefing));

    game.TapAndSettle("BriefingPopup/Body/Window/Page/Upgrades");
    ASSERT_TRUE(shop.isOpen);
    EXPECT_FALSE(standsOut(briefing)) << "the briefing's title above the upgrades'";
    EXPECT_TRUE(standsOut(shop));

    game.TapAndSettle("upgrade_tea/Face");
    ASSERT_TRUE(question.isOpen);
    // With three windows stacked, the two lower ones are both stripped, not just the one directly
    // below.
    EXPECT_FALSE(standsOut(briefing) || standsOut(shop));
    EXPECT_TRUE(standsOut(question));
    game.Press(M::UI()->PurchasePopup->declineButton);
    EXPECT_TRUE(standsOut(shop));
    // Closing the question gives the shop its parts back but not the briefing, which the shop
    // still covers. Each window waits for the one above it.
    EXPECT_FALSE(standsOut(briefing));

    game.TapAndSettle("UpgradesPanel/Return");
    ASSERT_FALSE(shop.isOpen);
    EXPECT_TRUE(standsOut(briefing));
    game.TapAndSettle("BriefingPopup/Body/Window/Return");
    game.TapAndSettle("1_3");
    // Closing and opening the briefing again shows that no hidden state is left behind from the
    // time it was covered.
    EXPECT_TRUE(standsOut(briefing)) << "opened again";
}

// The lettered café shift and the one after it are both opened by the fourth: the broom, which the win of the
// lettered one gives, is offered from the next shift on, not for sale before the gift.
TEST(ShippedBoosters, ABoosterOfTheShiftAfterALetteredOneIsOfferedOnlyOnceThatShiftIsReached) {
    Shopper game("1_4b");
    // A booster that is missing from the briefing counts as not tappable, as does one that is
    // shown with its button disabled or covered. The test does not depend on which of these the
    // briefing uses.
    const auto tappable = [](const char* id) {
        const Handle<BoosterObject> booster = Shopper::BoosterOn("BriefingPopup", id);
        const auto button = booster ? booster->GetComponentInChildren<engine::Button>() : nullptr;
        return button && button->IsInteractable() && Harness::WhyUntappable(button->GetObject()).empty();
    };
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_4b");
    ASSERT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_TRUE(tappable("frost"));
    EXPECT_FALSE(tappable("broom")) << "the broom of 1_5 in the briefing of 1_4b";
    // Nothing may be owned before the win, so that the 3 counted after claiming are the gift
    // alone.
    EXPECT_EQ(M::PP()->GetBoosterCount("broom"), 0);

    M::UI()->CloseOpenPopups();
    game.RunSeconds(1);
    game.WinCurrentLevel();
    game.RunUntil([] { return M::UI()->rewardPopup->isOpen; }, 20, "the new booster");
    game.RunSeconds(1);
    game.TapAndSettle("Page/Claim");
    game.RunSeconds(2);
    EXPECT_EQ(M::PP()->GetBoosterCount("broom"), 3);
    game.TapAndSettle("1_5");
    ASSERT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_TRUE(tappable("broom"));
}

TEST(ShippedBoosters, OneThatIsNotOwnedIsBoughtFromTheBriefingAndFliesToItsButton) {
    Shopper game("3_1", 0, 20);
    // Adding the negative of the count takes away whatever boosters the profile came with, so that
    // the button must lead to a sale.
    M::PP()->AddBooster("frost", -M::PP()->GetBoosterCount("frost"));
    game.TapAndSettle("InnMarker/Sign");
    game.TapAndSettle("3_1");
    const Handle<BoosterObject> frost = Shopper::BoosterOn("BriefingPopup", "frost");
    game.Press(frost);
    ASSERT_TRUE(M::UI()->shopPopup->isOpen) << "a booster that is not owned is offered for sale";
    game.Screenshot("briefing_booster_offer");
    const Handle<engine::Object> buy = Game::Find("SingleItemPanel")->FindDescendant("Buy");
    const PriceLook& look = Game::Find("SingleItemPanel")->GetComponent<PurchasePanel>()->priceLook;
    EXPECT_NE(buy->GetComponentInChildren<engine::Text>()->color, look.shortPriceColor) << "the gems pay for it";

    game.Tap(Game::Find("SingleItemPanel")->FindDescendant("Buy"));
    game.RunSeconds(0.3f);
    EXPECT_FALSE(M::UI()->shopPopup->isOpen);
    // The wait of 0.3 seconds ends within the flight. The icon is searched for below the briefing,
    // which also shows that it flies there and not over the closed shop.
    const auto flights = Game::Find("BriefingPopup")->GetComponentsInChildren<BoosterObjectIconController>();
    ASSERT_EQ(flights.size(), 1U) << "the bought booster flies to its button";
    game.Screenshot("briefing_booster_flight");
    game.RunSeconds(1.5f);
    EXPECT_GT(M::PP()->GetBoosterCount("frost"), 0);
    EXPECT_LT(M::PP()->GetPremiumCurrency(), 20);

    // The booster is owned now, so the same button that led to the shop before selects it for the
    // level.
    game.Press(frost);
    game.Tap("Start");
    game.RunUntilContent(ContentType::GamePlay);
    ASSERT_TRUE(M::BoosterManager()->CurrentBooster);
    EXPECT_EQ(M::BoosterManager()->CurrentBooster->Id(), "frost");
}

// Short of gems, a booster is not sold: its page's button leads on to the shop's shelf of offers, where the offers too
// short of gems show their price so, and a tap on one of them leaves everything as it was.
TEST(ShippedBoosters, OneThatThePlayerCannotPayForLeadsToTheShelfAndIsNotSold) {
    Shopper game("3_1", 0, 0);
    M::PP()->AddBooster("frost", -M::PP()->GetBoosterCount("frost"));
    game.TapAndSettle("InnMarker/Sign");
    game.TapAndSettle("3_1");
    game.Press(Shopper::BoosterOn("BriefingPopup", "frost"));
    ShopPopup& shop = *M::UI()->shopPopup;
    // Looks for an open panel of the given kind. The shop holds several panels and stays open
    // while it changes from one to another, so its own state would not tell the single page from
    // the shelf.
    const auto shows = [&](ShopPanel::Type type) {
        const auto panels = shop.GetComponentsInChildren<ShopPanel>();
        return std::ranges::any_of(panels,
                                   [&](const auto& panel) { return panel->ShopType() == type && panel->IsOpen(); });
    };
    ASSERT_TRUE(shows(ShopPanel::Type::SingleItem));
    // Its button shows, before it is pressed, that the gems fall short, as an offer on the shelf does.
    const Handle<engine::Object> buy = Game::Find("SingleItemPanel")->FindDescendant("Buy");
    const PriceLook& look = Game::Find("SingleItemPanel")->GetComponent<PurchasePanel>()->priceLook;
    // Without a sprite set for this case the comparison below could hold between two empty values
    // and prove nothing.
    ASSERT_TRUE(look.shortFace);
    EXPECT_EQ(buy->GetComponentInChildren<engine::Text>()->color, look.shortPriceColor);
    EXPECT_EQ(buy->GetComponent<engine::Button>()->face->GetComponent<engine::Image>()->sprite, look.shortFace);
    game.Screenshot("single_booster_short_of_gems");

    game.Tap(buy);
    game.RunSeconds(1);
    ASSERT_TRUE(shop.isOpen);
    EXPECT_FALSE(shows(ShopPanel::Type::SingleItem));
    ASSERT_TRUE(shows(ShopPanel::Type::Main)) << "the shop goes on to its shelf of offers";
    game.Screenshot("shop_short_of_gems");
    const std::vector<Handle<BoosterBundleObject>> offers = shop.GetComponentsInChildren<BoosterBundleObject>();
    ASSERT_FALSE(offers.empty());
    const BoosterBundleObject& offer = *offers.front();
    EXPECT_EQ(offer.buyButton->GetComponentInChildren<engine::Text>()->color, offer.priceLook.shortPriceColor);

    game.Tap(offer.buyButton);
    game.RunSeconds(1);
    // Still being on the shelf, with no gems and no booster gained, shows that the second refusal
    // leads nowhere further.
    EXPECT_TRUE(shows(ShopPanel::Type::Main));
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), 0);
    EXPECT_EQ(M::PP()->GetBoosterCount("frost"), 0);
}

// The booster chosen in the briefing flies from the middle of the screen, where the start's banner stands: it sets off
// once the banner has gone, and reaches its slot.
TEST(ShippedBoosters, TheChosenOneFliesToItsSlotOnceTheStartBannerHasGone) {
    Shopper game("3_1");
    M::PP()->AddBooster("frost", 2);
    game.TapAndSettle("InnMarker/Sign");
    game.TapAndSettle("3_1");
    game.Press(Shopper::BoosterOn("BriefingPopup", "frost"));
    game.Tap("Start");
    IngameMenu& menu = *M::UI()->gamePlayMenu;
    const Handle<engine::Object> banner = menu.GetObject()->FindDescendant("StartBanner");
    ASSERT_TRUE(banner);
    // The condition below is called over and over, so what it sees is gathered in these flags.
    // They only ever turn from false to true, which makes a single moment of the icon flying
    // across the banner enough to fail the test.
    bool bannerSeen = false, flownAcrossTheBanner = false, flown = false;
    game.RunUntil(
        [&] {
            // A story skipped as it comes out of the dark starts the shift under the lifting curtain: the banner is
            // then due, and shows once the curtain has gone.
            const bool due = menu.StartBannerShowing();
            bannerSeen = bannerSeen || (due && banner->IsActive());
            const bool flying = !engine::FindAllOfType<BoosterObjectIconController>().empty();
            flown = flown || flying;
            flownAcrossTheBanner = flownAcrossTheBanner || (flying && due);
            // The story before the shift is skipped.
            if (Harness::WhyUntappable(menu.skipButton->GetObject()).empty()) game.Tap(menu.skipButton);
            // No flight at the start looks the same as a finished one, so the wait ends only when
            // an icon has been seen and is gone again.
            return flown && !flying;
        },
        60, "the icon to reach the slot");
    EXPECT_EQ(Shopper::Slot()->BoosterId, "frost");
    // Without this the last check would also pass in a game that never shows its banner.
    EXPECT_TRUE(bannerSeen);
    EXPECT_TRUE(flown);
    EXPECT_FALSE(flownAcrossTheBanner);
}

// A restart begins the shift afresh: the booster chosen in the briefing is not carried into it, so the slot offers the
// choice again, and a booster that was not used is still owned for it.
TEST(ShippedBoosters, ARestartOffersTheChoiceAgainAndKeepsAnUnusedBooster) {
    Shopper game("1_4");
    // Brings the count to exactly 3, whatever was there, so that the same number after the restart
    // means that nothing was used up.
    M::PP()->AddBooster("frost", 3 - M::PP()->GetBoosterCount("frost"));
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_4");
    game.Tap(Shopper::BoosterOn("BriefingPopup", "frost"));
    game.Tap("Start");
    LevelPlayer player(game, Pace::Idle);  // through the story
    // The booster must have reached the slot before the restart. Otherwise the empty slot
    // afterwards would say nothing about it being cleared.
    player.PlayUntil([] { return Shopper::Slot()->BoosterId == "frost"; }, 120);

    M::UI()->settingsPopup->Open();
    game.RunSeconds(0.5f);
    game.TapAndSettle("Pause/Restart");
    game.Answer(true);
    game.RunUntilContent(ContentType::GamePlay);
    // Waits for the operative, as the story plays again before the restarted shift has anyone in
    // it.
    LevelPlayer(game, Pace::Idle).PlayUntil([] { return M::LM()->GetMainOperative() != nullptr; }, 120);
    game.AwaitSlot();
    game.RunSeconds(2);
    EXPECT_EQ(Shopper::Slot()->BoosterId, "") << "the slot offers the choice";
    EXPECT_FALSE(M::BoosterManager()->CurrentBooster);
    // Choosing a booster does not use it up, only pressing the slot does. The choice is then made
    // a second time to show that the slot still works after the restart.
    EXPECT_EQ(M::PP()->GetBoosterCount("frost"), 3);
    game.Press(Shopper::Slot());
    game.Press(Shopper::BoosterOn("BoostersPopup", "frost"));
    game.Tap("BoostersPopup/Body/Window/Page/Confirm");
    game.RunUntil([] { return Shopper::Slot()->BoosterId == "frost"; }, 4, "the icon to reach the slot");
}

TEST(ShippedBoosters, AFreezeBoughtInALevelStopsTheClockAndTheGuestsButNotTheCook) {
    Shopper game("1_4", 0, 15);
    game.StartLevel("1_4");
    game.AwaitSlot();
    // The first pair is waiting by the time that the third guest comes in.
    game.RunUntil([] { return engine::FindAllOfType<Customer>().size() == 3; });
    game.Press(Shopper::Slot());
    game.Press(Shopper::BoosterOn("BoostersPopup", "frost"));
    game.TapAndSettle("Offer/Buy");
    // Buying only adds the booster to the stock, so it has to be pressed again to be chosen.
    game.Press(Shopper::BoosterOn("BoostersPopup", "frost"));
    game.Tap("BoostersPopup/Body/Window/Page/Confirm");
    game.RunUntil([] { return Shopper::Slot()->BoosterId == "frost"; }, 4, "the icon to reach the slot");
    game.Tap(Shopper::Slot());
    // The offer brought 3 and pressing the slot took 1.
    EXPECT_EQ(M::PP()->GetBoosterCount("frost"), 2);

    const auto dial =
        M::UI()->gamePlayMenu->currentHUD->Clock()->GetObject()->Find("Time")->GetComponent<engine::Image>();
    // Puts the number of guests and the mood of the first into one value, so that a new arrival or
    // a sinking mood both show up as a difference. It needs at least one guest in the room.
    const auto guests = [] {
        return std::pair(engine::FindAllOfType<Customer>().size(), FirstCustomer()->satisfaction);
    };
    const float time = dial->fillAmount;
    const auto frozen = guests();
    // The last of the list is taken as the newcomer on the way in. A guest who already sits would
    // not move anyway and could not show that walking is stopped.
    const Handle<Customer> walking = engine::FindAllOfType<Customer>().back();
    const Vec3 guest = walking->Position(), cook = M::LM()->GetMainOperative()->Position();
    game.Tap("Furniture/Tea");
    // Stops a second before the freeze ends, so the exact comparisons below cover almost its whole
    // length. The tap on the tea gives the operative a reason to move meanwhile.
    game.RunSeconds(M::BoosterManager()->CurrentBooster->Duration() - 1);
    EXPECT_EQ(dial->fillAmount, time);
    EXPECT_EQ(guests(), frozen);
    EXPECT_EQ(walking->Position(), guest);
    EXPECT_NE(M::LM()->GetMainOperative()->Position(), cook);

    // Reaches about two seconds past the end of the freeze, enough for the clock and the walking
    // guest to have moved on.
    game.RunSeconds(3);
    EXPECT_LT(dial->fillAmount, time);
    EXPECT_NE(walking->Position(), guest);
    EXPECT_EQ(Shopper::Slot()->BoosterId, "");
    EXPECT_TRUE(LevelPlayer(game).PlayToResult().won);
}

TEST(ShippedBoosters, TheKeySolvesAMysterysPuzzle) {
    Shopper game("4_1");
    game.StartLevel("4_1", 0, TimelineType::Intro);
    LevelPlayer player(game);
    player.PlayUntil([] { return Shopper::Slot()->GetObject()->IsActive(); }, 120);
    // The puzzle is remembered because its end is seen only by another gameplay taking its place.
    const Handle<Minigame> puzzle = M::LM()->CurrGameplay();
    game.RunSeconds(2);
    game.Choose("key");
    game.Tap(Shopper::Slot());
    game.RunUntil([&] { return M::LM()->CurrGameplay() != puzzle; }, 10, "the puzzle to end");
    // Two were given when choosing and one was used.
    EXPECT_EQ(M::PP()->GetBoosterCount("key"), 1);
    EXPECT_TRUE(player.PlayToResult().won);
}

TEST(ShippedBoosters, TheOthersDoWhatTheySay) {
    // The player has come as far as 3_1 while the shift played is 1_4. This puts boosters on offer
    // that come later than that shift, such as the broom of 1_5.
    Shopper game("3_1");
    game.StartLevel("1_4");
    LevelPlayer player(game);
    const auto use = [&](const std::string& id) {
        game.Choose(id);
        game.Tap(Shopper::Slot());
        game.RunSeconds(0.5f);
    };
    // A booster occupies the slot for as long as it lasts, so the next can be chosen only when the
    // current one is gone. The automatic player keeps serving meanwhile, which keeps the shift
    // from failing.
    const auto playItOut = [&] { player.PlayUntil([] { return !M::BoosterManager()->CurrentBooster; }, 30); };

    // The mood has to drop a little first, so that the toffee has something to raise.
    game.RunUntil([] { return FirstCustomer() && FirstCustomer()->satisfaction < 3.9f; });
    const float mood = FirstCustomer()->satisfaction;
    use("toffee");
    EXPECT_GT(FirstCustomer()->satisfaction, mood);

    use("signal");
    const float calm = FirstCustomer()->satisfaction;
    const size_t guests = engine::FindAllOfType<Customer>().size();
    // Both the mood and the number of guests must stay the same over these seconds: nobody grows
    // impatient, comes in or leaves.
    game.RunSeconds(14);
    EXPECT_EQ(FirstCustomer()->satisfaction, calm);
    EXPECT_EQ(engine::FindAllOfType<Customer>().size(), guests);
    playItOut();

    use("skates");
    EXPECT_EQ(M::BoosterManager()->GetValue("gameplaySpeed", M::LM()->GetMainOperative()->GetObject()), 3);
    playItOut();

    use("purse");
    EXPECT_TRUE(Game::Find("Register")->GetComponentInChildren<engine::ParticleSystem>());
    playItOut();

    const auto anyDirty = [] {
        return std::ranges::any_of(M::LM()->orderTargets, [](const auto& spot) { return spot->NeedsCleaning(); });
    };
    // Chosen while the room may still be clean, so that it is ready in the slot once a spot needs
    // cleaning.
    game.Choose("broom");
    player.PlayUntil(anyDirty, 60);
    game.Tap(Shopper::Slot());
    game.RunSeconds(0.4f);
    EXPECT_FALSE(anyDirty());
    game.Tap(Shopper::Slot());
    // The second tap falls into the pause after the first use and must not take another: 2 given
    // less 1 used leaves 1.
    EXPECT_EQ(M::PP()->GetBoosterCount("broom"), 1) << "it is cooling down";
    EXPECT_TRUE(player.PlayToResult().won);
}

/// The guest who is on the way to a spot, or already at it.
Handle<Customer> GuestFor(const std::string& spot) {
    for (const Handle<Customer>& guest : engine::FindAllOfType<Customer>()) {
        // A guest without a target is passed over before its name is read.
        if (guest->orderTarget() && guest->orderTarget()->Name() == spot) return guest;
    }
    return nullptr;
}

/// The colour in which a bubble's patience drains away.
Color FillOf(const Bubble& bubble) { return bubble.RectangularMaskImageI()->color.WithAlpha(1); }

/// How much of the bubble's body that colour fills.
float FilledShareOf(const Bubble& bubble) {
    const Handle<engine::Object> mask = bubble.RectangularMaskImageI()->GetObject()->Parent();
    // The mask is cut shorter as patience runs out, while the body keeps its size: a mask 40 high
    // in a body 80 high gives 0.5.
    return engine::RectTransform::Of(mask)->Size().y / bubble.RectangularRT()->Size().y;
}

// The red signal holds back the tailor's weighing guests' impatience; a guest who steps onto the scales while it is on
// shows a full bar in the colour of the slower drain, and the bubble takes its own colour back when the signal ends,
// the bar draining from there.
TEST(ShippedBoosters, AWeighingBegunUnderTheRedSignalShowsItsSlowerPatience) {
    Shopper game("2_3");
    game.StartLevel("2_3");
    game.Choose("signal");
    LevelPlayer player(game);
    // Catches the short time in which the guest is already bound for the scales but has no bubble
    // yet. The signal is switched on then, so that the bubble opens under it.
    player.PlayUntil([] { return GuestFor("Scales") && !GuestFor("Scales")->Bubble(); }, 120);
    game.Tap(Shopper::Slot());
    ASSERT_TRUE(M::BoosterManager()->BoosterActivated);

    const Handle<Customer> guest = GuestFor("Scales");
    game.RunUntil([&] { return guest->Bubble() && guest->Bubble()->IsActive(); }, 15, "the guest on the scales");
    ASSERT_TRUE(M::BoosterManager()->BoosterActivated) << "the guest was on the scales before the signal ended";
    const Handle<Bubble> bubble = guest->Bubble();
    const Handle<BubbleComponentFill> fill = bubble->bubbleComponent.As<BubbleComponentFill>();
    ASSERT_TRUE(fill);
    game.RunSeconds(1);  // the bubble's opening
    game.Screenshot("weighing_under_signal");
    EXPECT_EQ(FillOf(*bubble), M::BoosterManager()->FillBubbleSlowedColor().WithAlpha(1));
    // Shows that the two colours differ, without which the check above could not tell the slowed
    // look from the usual one. Transparency is evened out on both sides.
    EXPECT_NE(FillOf(*bubble), fill->fillColor.WithAlpha(1));
    EXPECT_GT(FilledShareOf(*bubble), 0.95f) << "the guest steps onto the scales with all its patience";

    game.RunUntil([] { return !M::BoosterManager()->BoosterActivated; }, 25, "the signal to end");
    // It has to be the same bubble, or the colour would be that of a newly opened one and not of
    // one that changed back.
    ASSERT_EQ(guest->Bubble(), bubble) << "the guest is still waiting on the scales";
    EXPECT_EQ(FillOf(*bubble), fill->fillColor.WithAlpha(1));
    const float held = FilledShareOf(*bubble);
    EXPECT_GT(held, 0.95f) << "the signal held the patience";
    game.RunSeconds(10);
    // Draining must have begun again without a jump: from a held share of 0.98 the bar has to be
    // below 0.93 after ten seconds, but still above 0.5.
    EXPECT_THAT(FilledShareOf(*bubble), testing::AllOf(testing::Lt(held - 0.05f), testing::Gt(0.5f)));
    game.Screenshot("weighing_after_signal");
}

TEST(ShippedBoosters, TheToffeeFillsUpTheBarOfAGuestOnTheScales) {
    Shopper game("2_3");
    game.StartLevel("2_3");
    game.Choose("toffee");
    LevelPlayer player(game);
    player.PlayUntil([] { return GuestFor("Scales"); }, 120);
    const Handle<Customer> guest = GuestFor("Scales");
    // The bar must have sunk visibly before the toffee is used, as a nearly full one could not
    // rise by the tenth asked for below.
    game.RunUntil([&] { return guest->Bubble() && guest->satisfaction < 3.5f; }, 30, "the guest to grow impatient");
    const Handle<Bubble> bubble = guest->Bubble();
    const float before = FilledShareOf(*bubble);
    game.Tap(Shopper::Slot());
    game.RunSeconds(0.5f);
    // The bubble stays the same, so the rise is seen in the bar itself and does not come from a
    // new bubble that opens full.
    ASSERT_EQ(guest->Bubble(), bubble);
    EXPECT_GT(guest->satisfaction, 3.5f);
    EXPECT_GT(FilledShareOf(*bubble), before + 0.1f);
}

}  // namespace
