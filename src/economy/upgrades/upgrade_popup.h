#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class Image;
}

/// The parts of an upgrade's tile, without behaviour, for trying out a layout.
class UpgradeWindow : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetUpgrade() {}

    Handle<engine::Image> upgradeImage, currencyImage, star1, star2, star3;
    Handle<engine::Text> upgradeDescriptionText, upgradeNameText, priceText;
};

/// Fills itself with a number of such tiles.
class UpgradePopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    Handle<UpgradeWindow> upgradeWindowPrefab;
    Handle<engine::Object> upgradesParentObj;
    int testCountOfUpgrades = 0;
};
