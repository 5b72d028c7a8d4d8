#pragma once

#include "engine/engine.h"

#include "economy/purchase_manager.h"
#include "economy/shop/price_look.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

class BoosterObject;

/// An offer on the shop's shelf. It starts invisible and springs up when it is shown.
class BundleObject : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide() {}
    virtual void Refresh() {}

    Handle<engine::Animator> animator;

protected:
    void OnEnable() override { GetObject()->SetLocalScale({0, 0}); }

    Handle<engine::Object> _tagPanel;
};

/// An offer of boosters.
class BoosterBundleObject : public BundleObject {
public:
    void Describe(engine::Fields& fields) override;

    void Init(const std::string& name, const std::string& price, const std::string& tag,
              const std::string& currencyCode, const RewardContent& content, Action onBuyCallback);
    /// The price in premium currency, against which the button shows whether the player can pay it yet.
    void SetPremiumPrice(int price);
    void Refresh() override;
    void AnimateSplash();

    Handle<engine::Button> buyButton;
    Handle<engine::Text> nameLabel, amountLabel;
    Handle<BoosterObject> boosterObject;
    PriceLook priceLook;

private:
    void ShowBooster(const std::string& boosterId, int amount);
    void ShowWhetherAffordable();

    std::optional<int> _price;
};
