#pragma once

#include "engine/engine.h"
#include "engine/platform/date_time.h"

#include "economy/shop/price_look.h"
#include "economy/shop/shop_panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace Root {
class SkinableText;
}

class BoosterData;
class BoosterObject;

/// The shop's page for one booster, or for a life with the countdown to the next.
class PurchasePanel : public ShopPanel {
public:
    void Describe(engine::Fields& fields) override;
    void Hide() override;

    /// A booster that the purchases table does not price is shown but not sold.
    void InitBooster(const std::string& boosterId, Action onPurchaseAction, Action onFailAction, Action onClose);
    void OnPurchaseBoosterButtonClick(const std::string& boosterId, int count, Action onPurchaseAction,
                                      Action onFailAction);

    void InitLife(int cost, Action onPurchaseAction, Action onFailAction, Action onClose);
    /// Restarts the countdown, at whose end the shop closes. Does nothing unless lives are showing.
    void RefreshLifesTimer();
    void OnPurchaseLifeButtonClick(int cost, Action onPurchaseAction, Action onFailAction);
    void OnWatchAdButtonClick(Action onClose);
    void RewardForAd();

    Handle<BoosterObject> boosterObjectPrefab;
    Handle<engine::Object> LifeObjectPrefab;
    Handle<engine::Object> itemParent, pricePanel;
    Handle<Root::SkinableText> purchaseDescription;
    Handle<engine::Text> countText, priceText;
    PriceLook priceLook;

private:
    void Start() override;

    void Reset(Action onClose);
    void OfferBooster(const std::string& boosterId, Action onPurchaseAction, Action onFailAction);
    void ShowLifeIcon();
    void ShowWhetherAffordable(int price);
    Routine CountDown(engine::TimeSpan timeLeft, std::string caption);

    Handle<engine::Text> _header;
    Handle<engine::Button> _purchaseButton, _watchAdButton, _closeButton;
    int _price = 0;
    bool _showingLives = false;
};
