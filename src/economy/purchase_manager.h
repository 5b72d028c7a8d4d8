#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

enum class PriceCurrency { None, Hearts, Premium, Virtual, Crown };

/// Amounts by booster id or currency code, in the order in which a table cell lists them.
using RewardContent = engine::OrderedMap<std::string, int>;

/// Spends the player's currencies at in-game prices, and offers a way on when they fall short.
class PurchaseManager : public engine::Component {
public:
    using PriceCurrency = ::PriceCurrency;
    /// Told whether premium currency made up for missing coins.
    using UpgradeCallback = Callback<bool>;

    static constexpr const char* COMMON_CURRENCY_CODE = "CC";
    static constexpr const char* PREMIUM_CURRENCY_CODE = "PC";
    static constexpr const char* KEEP_PLAYING_PRICE_ID = "keep_playing_price";
    static constexpr float KEEP_PLAYING_PRICE_INCREASE = 0.2f;
    static constexpr int HEARTS_LOST_FOR_FAIL = 1;

    void Describe(engine::Fields& fields) override;

    // For premium currency
    void PurchaseBooster(const std::string& source, const std::string& boosterId, int amount, int price,
                         Action onSuccess = {}, Action onFailure = {});
    /// Several kinds of booster for one price: all are granted or none.
    void PurchaseBoosters(const std::string& source, const RewardContent& boosters, int price, Action onSuccess = {},
                          Action onFailure = {});
    void PurchaseLives(const std::string& source, int amount, int price, Action onSuccess = {}, Action onFailure = {});
    void PurchaseCollectible(const std::string& source, const std::string& id, int cost, Action onSuccess = {},
                             Action onFailure = {});
    /// Opens the shop.
    void OnNotEnoughPremiumCurrency();

    // For coins
    /// When coins are short it fails, but `onSuccess` may still follow from the exchange that it then offers.
    void PurchaseUpgrade(const std::string& source, const std::string& id, int cost, UpgradeCallback onSuccess = {},
                         Action onFailure = {});
    /// Offers to take all the coins held and premium currency for the rest.
    void OnNotEnoughVirtualCurrency(int cost, UpgradeCallback wantedAction, const std::string& itemID);

    // Prices and balances
    int GetPriceToKeepPlaying(int alreadyBoughtCount);
    int GetPremiumToVirtualExchange(int virtualCount) const;
    void GetData(int& virtualCurrency, int& premiumCurrency) const;

    // Icons and names
    Asset<engine::Sprite> GetSpriteForCurrency(PriceCurrency currency);
    static Asset<engine::Sprite> GetBrokenHeartSprite();
    static std::string GetHumanReadableNameFromCurrencyCode(const std::string& currencyCode);
    /// Reads entries such as "CC_100". A malformed one is reported and left out; a repeated key adds up.
    static RewardContent DecodeContentToString(const std::vector<std::string>& entries);

    /// How many coins one unit of premium currency covers.
    int premiumToVirtualExchangeRate = 15;

    /// With the premium price offered for the missing coins.
    Event<int> NotEnoughVirtualCurrency;
    Event<> NotEnoughPremiumCurrency;
    /// Source, item type, item id, amount, currency code and price.
    Event<const std::string&, const std::string&, const std::string&, int, const std::string&, float> ItemPurchased;

private:
    void Exchange(int premiumPrice, const UpgradeCallback& wantedAction, const std::string& itemID);

    int _basePriceToKeepPlaying = 0;
    Asset<engine::Sprite> _virtualCurrencySprite;
    Asset<engine::Sprite> _premiumCurrencySprite;
};
