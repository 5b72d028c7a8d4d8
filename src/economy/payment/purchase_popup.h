#pragma once

#include "engine/engine.h"

#include "ui/popups/confirmation_popup.h"

class Collectible;
class UpgradeData;

/// Confirms the purchase of a collectible or of an upgrade level, showing its picture and its cost.
class PurchasePopup : public ConfirmationPopup {
public:
    void Describe(engine::Fields& fields) override;

    using ConfirmationPopup::Open;
    void Open(Collectible* collectible, Action onConfirm, Action onDecline, bool setOnTop);
    /// A level of a later episode is only announced.
    void OpenUpgradePurchase(const UpgradeData& upgradeData, const std::string& uniqueId, int nextLevel,
                             Action onConfirm, Action onDecline);
    void ToggleCurrency();

    Handle<engine::Text> costLabel, comingSoonDesc;
    Handle<engine::Image> image, imageBackground, imageFrame;
    Handle<engine::Object> premiumCurrencyIcon, coinIcon;

private:
    void Start() override;

    void ShowCost(int cost, bool isCollectible);
    void ShowUpgradeIcon(Asset<engine::Sprite> icon);
    void ShowOffer(bool available);

    Vec2 _nativeFrameSize, _nativeImageSize;
    bool _isCollectiblePurchase = false;
};
