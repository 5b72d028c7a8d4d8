/*
 * Carries out in-game purchases against the balances in the player profile. Each purchase checks
 * the balance first; if it suffices, the currency is spent, the goods are granted here or by the
 * success callback, and ItemPurchased is raised last. When coins fall short, the payment popup
 * offers an exchange that tops them up with premium currency. When premium currency falls short
 * for a collectible or that exchange, the shop opens instead. The remaining methods work out
 * prices, look up currency icons and names, and decode content entries into amounts.
 */
#include "economy/purchase_manager.h"

#include "engine/platform/key_value_store.h"
#include "engine/render/sprite.h"

#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/payment/payment_popup.h"
#include "economy/payment/purchase_popup.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/shop/shop_popup.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skins.h"
#include "ui/widgets/ui_config.h"

namespace {

/// Purchases report coins under this code, although content calls them "CC".
constexpr const char* kReportedCoinCode = "VC";

// Holding exactly the price is enough.
bool CanAfford(int premiumPrice) { return M::PP()->GetPremiumCurrency() >= premiumPrice; }

// Serves boosters and lives, where a shortfall is only reported to the caller; collectibles also
// open the shop.
void Refuse(const Action& onFailure) {
    DebugManager::Log("buy more gold!");
    onFailure();
}

// Stores the loaded icon in the caller's member through the reference, so later calls reuse it. As
// long as the member is empty, each call tries to load again.
Asset<engine::Sprite> KeptIcon(Asset<engine::Sprite>& icon, const char* name) {
    if (!icon) icon = engine::Resources::Load<engine::Sprite>(fmt::format("{}/{}", C::CURRENCY_IMAGE_PATH, name));
    return icon;
}

}  // namespace

void PurchaseManager::Describe(engine::Fields& fields) {
    fields("premiumToVirtualExchangeRate", premiumToVirtualExchangeRate);
}

void PurchaseManager::PurchaseBooster(const std::string& source, const std::string& boosterId, int amount, int price,
                                      Action onSuccess, Action onFailure) {
    PurchaseBoosters(source, {{boosterId, amount}}, price, std::move(onSuccess), std::move(onFailure));
}

void PurchaseManager::PurchaseBoosters(const std::string& source, const RewardContent& boosters, int price,
                                       Action onSuccess, Action onFailure) {
    const std::vector<std::string> ids = boosters.Keys();
    // An empty pack or a single unknown id refuses the whole pack before any balance is touched.
    if (ids.empty() || !std::ranges::all_of(ids, [](const auto& id) { return !!BoosterManager::GetBoosterData(id); })) {
        DebugManager::PromptError("Cannot sell \"" + engine::Join(ids, " ") + "\": there is no such booster.");
        return onFailure();
    }
    if (!CanAfford(price)) return Refuse(onFailure);

    const engine::SavedTogether together;
    // A copy, because the parameter is a reference and onSuccess could change or destroy what it
    // refers to before the second loop reads it.
    const RewardContent bought = boosters;
    for (const auto& [id, amount] : bought) M::PP()->AddBooster(id, amount);
    M::PP()->SpendPremiumCurrency(price, "Booster", ids.front());
    onSuccess();
    for (const auto& [id, amount] : bought) {
        // The first kind carries the whole price and the others 0, so the reported prices add up
        // to what was paid: two kinds for 30 report 30 and then 0.
        ItemPurchased.Raise(source, "Booster", id, amount, PREMIUM_CURRENCY_CODE, std::exchange(price, 0));
    }
}

void PurchaseManager::PurchaseLives(const std::string& source, int amount, int price, Action onSuccess,
                                    Action onFailure) {
    if (!CanAfford(price)) return Refuse(onFailure);
    const engine::SavedTogether together;
    M::PP()->AddLifes(amount);
    M::PP()->SpendPremiumCurrency(price, "Lives", std::to_string(amount));
    onSuccess();
    ItemPurchased.Raise(source, "Lives", "Lives", amount, PREMIUM_CURRENCY_CODE, price);
}

void PurchaseManager::PurchaseCollectible(const std::string& source, const std::string& id, int cost, Action onSuccess,
                                          Action onFailure) {
    if (!CanAfford(cost)) {
        // The caller hears of the failure before the shop opens.
        onFailure();
        OnNotEnoughPremiumCurrency();
        return;
    }
    // Paying saves, and so does what the goods do: both reach the file together.
    const engine::SavedTogether together;
    M::PP()->SpendPremiumCurrency(cost, "Collectible", id);
    onSuccess();
    ItemPurchased.Raise(source, "Collectible", id, 1, PREMIUM_CURRENCY_CODE, cost);
}

void PurchaseManager::OnNotEnoughPremiumCurrency() {
    NotEnoughPremiumCurrency.Raise();
    M::UI()->shopPopup->OpenBoostersTab();
}

void PurchaseManager::PurchaseUpgrade(const std::string& source, const std::string& id, int cost,
                                      UpgradeCallback onSuccess, Action onFailure) {
    if (M::PP()->GetVirtualCurrency() < cost) {
        onFailure();
        // The callback is passed on rather than dropped, so it can still run after onFailure if
        // the player accepts the exchange.
        OnNotEnoughVirtualCurrency(cost, std::move(onSuccess), id);
        return;
    }
    const engine::SavedTogether together;
    M::PP()->SpendVirtualCurrency(cost, "Upgrade", id);
    onSuccess(false);
    ItemPurchased.Raise(source, "Upgrade", id, 1, kReportedCoinCode, cost);
}

// The premium price covers only the missing coins. With a cost of 100, 40 coins held and a rate of
// 15, 60 are missing, so the popup offers to spend the 40 coins and 4 premium.
void PurchaseManager::OnNotEnoughVirtualCurrency(int cost, UpgradeCallback wantedAction, const std::string& itemID) {
    const int coins = M::PP()->GetVirtualCurrency();
    const int premiumPrice = GetPremiumToVirtualExchange(cost - coins);
    M::UI()->PurchasePopup->Close();
    NotEnoughVirtualCurrency.Raise(premiumPrice);

    const LangManager& lang = *M::LANG();
    // Captures by value, since the button is pressed after this method has returned and its
    // reference parameters may be gone. The price charged is therefore the one shown.
    const Action exchange(this, [=, this] { Exchange(premiumPrice, wantedAction, itemID); });
    // The close answer carries only a text: it has no action, and its price stays 0 without a
    // currency.
    M::UI()->paymentPopup->OpenExchangeOperation(
        lang.Item("ui_notEnoughVirtualCurrencyHeader"), lang.Item("ui_spend"), lang.Item("ui_and"),
        GetSpriteForCurrency(PriceCurrency::Virtual), coins, {.message = lang.Item("ui_close")},
        PaymentPopup::PaymentButtonData{lang.Item("ui_spend"), exchange, premiumPrice, PriceCurrency::Premium});
}

void PurchaseManager::Exchange(int premiumPrice, const UpgradeCallback& wantedAction, const std::string& itemID) {
    // The exchange is offered without looking at the premium balance, so the check falls here. On
    // a shortfall nothing is spent and the wanted action does not run.
    if (!CanAfford(premiumPrice)) return OnNotEnoughPremiumCurrency();
    const engine::SavedTogether together;
    // Takes the whole coin balance, which is the coin part of the price; the premium amount stands
    // for the rest.
    M::PP()->SpendVirtualCurrency(M::PP()->GetVirtualCurrency(), "Exchange", itemID);
    M::PP()->SpendPremiumCurrency(premiumPrice, "Exchange", itemID);
    wantedAction(true);
}

int PurchaseManager::GetPriceToKeepPlaying(int alreadyBoughtCount) {
    // Zero means not loaded yet. Once a price other than 0 is stored, the sheet is not read again,
    // and this includes the default used when there is no sheet.
    if (_basePriceToKeepPlaying == 0) {
        const auto& sheet = M::MM()->InGamePurchasesSheet();
        _basePriceToKeepPlaying =
            sheet ? sheet->LoadPriceToKeepPlaying() : InGamePurchasesSheet::kDefaultKeepPlayingPrice;
    }
    auto price = static_cast<float>(_basePriceToKeepPlaying);
    // The increase compounds: a base of 50 becomes 60 after one purchase, 72 after two and 86.4
    // after three, which gives 86. Rounding only at the end keeps fractions from being lost
    // between steps.
    for (int bought = 0; bought < alreadyBoughtCount; ++bought) price *= 1 + KEEP_PLAYING_PRICE_INCREASE;
    return engine::RoundToInt(price);
}

int PurchaseManager::GetPremiumToVirtualExchange(int virtualCount) const {
    // Rounds up, so a started unit is charged in full: at a rate of 15, 30 coins cost 2 and 31
    // cost 3. The casts matter because integer division would drop the fraction before it could be
    // rounded up.
    return engine::CeilToInt(static_cast<float>(virtualCount) / static_cast<float>(premiumToVirtualExchangeRate));
}

void PurchaseManager::GetData(int& virtualCurrency, int& premiumCurrency) const {
    virtualCurrency = M::PP()->GetVirtualCurrency();
    premiumCurrency = M::PP()->GetPremiumCurrency();
}

Asset<engine::Sprite> PurchaseManager::GetSpriteForCurrency(PriceCurrency currency) {
    switch (currency) {
        case PriceCurrency::Virtual: return KeptIcon(_virtualCurrencySprite, C::VIRTUAL_CURRENCY_IMAGE_NAME);
        case PriceCurrency::Premium: return KeptIcon(_premiumCurrencySprite, C::PREMIUM_CURRENCY_IMAGE_NAME);
        case PriceCurrency::Hearts: return GetBrokenHeartSprite();
        // None and Crown have no icon here, so callers must expect null.
        default: return nullptr;
    }
}

Asset<engine::Sprite> PurchaseManager::GetBrokenHeartSprite() {
    const auto skin = M::CFG()->UIConfig->GetImageSkin(Root::ImageSkinType::F2PBrokenHeart);
    return skin ? skin->sprite : nullptr;
}

std::string PurchaseManager::GetHumanReadableNameFromCurrencyCode(const std::string& currencyCode) {
    if (currencyCode == COMMON_CURRENCY_CODE) return "Common currency";
    if (currencyCode == PREMIUM_CURRENCY_CODE) return "Premium currency";
    // An unknown code is returned unchanged.
    return currencyCode;
}

RewardContent PurchaseManager::DecodeContentToString(const std::vector<std::string>& entries) {
    RewardContent content;
    for (const std::string& entry : entries) {
        const std::vector<std::string> parts = engine::Split(entry, '_');
        // The size is tested first because an entry without "_" has no second part. That case and
        // an amount that is no number both end up as an empty optional, and so in the error below.
        if (const auto amount = parts.size() > 1 ? engine::ParseInt(parts[1]) : std::nullopt) {
            // "CC_100" followed by "CC_50" gives 150 under "CC".
            content[parts[0]] += *amount;
        } else {
            DebugManager::LogSheetError("Economy Sheet", "Content is not a key, \"_\" and a whole number:", entry);
        }
    }
    return content;
}
