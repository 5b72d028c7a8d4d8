/*
 * Shows the offers on the shop's shelf and keeps a booster offer in step with the player's
 * progress and gems. Init writes the labels and goes through the content, where ShowBooster fills
 * in the booster and locks the offer if the player's level is too low. SetPremiumPrice then stores
 * a price and compares it with the player's gems, and Refresh repeats that comparison later.
 */
#include "economy/shop/bundle_object.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "economy/boosters/booster_description_tooltip.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "profile/player_profile.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/translator.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kShowSeconds = 0.4f;

}  // namespace

void BundleObject::Describe(engine::Fields& fields) {
    fields("tagPanel", _tagPanel);
    fields("animator", animator, engine::optional);
}

// OnEnable leaves the tile at scale {0, 0}, so it stays unseen until this runs. The OutBack ease
// carries it slightly past full size before it settles.
void BundleObject::Show() {
    engine::Tween::ScaleTo(this, GetObject(), {1, 1}, kShowSeconds).WithEase(engine::Ease::OutBack).InRealTime();
}

void BoosterBundleObject::Describe(engine::Fields& fields) {
    BundleObject::Describe(fields);
    fields("buyButton", buyButton);
    fields("nameLabel", nameLabel);
    fields("amountLabel", amountLabel);
    fields("boosterObject", boosterObject);
    fields("shortFace", priceLook.shortFace, engine::optional);
    fields("shortPriceColor", priceLook.shortPriceColor, engine::optional);
}

void BoosterBundleObject::Init(const std::string& name, const std::string& price, const std::string& tag,
                               const std::string& /*currencyCode*/, const RewardContent& content,
                               Action onBuyCallback) {
    buyButton->SetOnClick(std::move(onBuyCallback));
    // Has to come before the content is shown: a locked booster switches the button off again, and
    // a reused tile must not keep the lock of its last offer on the button.
    buyButton->SetInteractable(true);
    const Handle<engine::Text> priceLabel = buyButton->GetComponentInChildren<engine::Text>();
    priceLabel->SetText(price);
    _tagPanel->SetActive(!tag.empty());
    _tagPanel->GetComponentInChildren<engine::Text>()->SetText(tag);
    nameLabel->SetText(name);
    if (const auto translator = nameLabel->GetComponent<Translator>()) translator->Refresh();
    // The tile has one booster object and one amount label, which suits content with a single
    // booster; further entries would write over the same two.
    for (const auto& [boosterId, amount] : content) ShowBooster(boosterId, amount);
}

void BoosterBundleObject::ShowBooster(const std::string& boosterId, int amount) {
    const auto booster = BoosterManager::GetBoosterData(boosterId);
    // An unknown id leaves the booster and the amount as they were.
    if (!booster) return;
    const auto describe = [booster] {
        M::UI()->descriptionPopup->Open(booster->DisplayName(), booster->Id(), booster->Description());
    };
    // Without the count of those already owned: on an offer a number at the booster reads as what the offer gives,
    // which its "Buy" line says.
    boosterObject->Init(boosterId, {this, describe}, false, false, false);
    amountLabel->SetText(fmt::format("{} {}", M::LANG()->Item("ui_buy"), amount));

    const int reached = PlayerProfile::GetLevelNumber(M::PP()->GetCurrentSingleplayerLevel());
    // With an unlock number of 10, a player at 7 sees the booster locked and cannot buy it; at 10
    // the offer is open.
    if (reached < PlayerProfile::GetLevelNumber(booster->UnlockLevel(), true)) {
        boosterObject->SetLock(true);
        buyButton->SetInteractable(false);
    }
}

void BoosterBundleObject::SetPremiumPrice(int price) {
    _price = price;
    ShowWhetherAffordable();
}

void BoosterBundleObject::Refresh() {
    boosterObject->Refresh();
    ShowWhetherAffordable();
}

void BoosterBundleObject::ShowWhetherAffordable() {
    // Until SetPremiumPrice has run there is nothing to compare, and the button keeps its look.
    // Holding exactly the price is enough: 50 gems pay for an offer of 50.
    if (!_price) return;
    priceLook.Show(*buyButton, M::PP()->GetPremiumCurrency() >= *_price);
}

void BoosterBundleObject::AnimateSplash() { boosterObject->SplashQuantity(); }
