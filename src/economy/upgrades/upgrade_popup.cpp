/*
 * Binds the parts of a tile and fills a popup with copies of it. The tile's parts are optional, so
 * a layout may leave some out, while the popup's prefab and parent are not.
 */
#include "economy/upgrades/upgrade_popup.h"

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

void UpgradeWindow::Describe(engine::Fields& fields) {
    fields("upgradeImage", upgradeImage, engine::optional);
    fields("upgradeDescriptionText", upgradeDescriptionText, engine::optional);
    fields("upgradeNameText", upgradeNameText, engine::optional);
    fields("currencyImage", currencyImage, engine::optional);
    fields("priceText", priceText, engine::optional);
    fields("star1", star1, engine::optional);
    fields("star2", star2, engine::optional);
    fields("star3", star3, engine::optional);
}

void UpgradePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("upgradeWindowPrefab", upgradeWindowPrefab);
    fields("upgradesParentObj", upgradesParentObj);
    fields("testCountOfUpgrades", testCountOfUpgrades);
}

void UpgradePopup::Init() {
    // Tiles are made before the base Init, so it runs with them in place. A count of zero or less
    // makes none.
    for (int made = 0; made < testCountOfUpgrades; ++made) engine::Instantiate(upgradeWindowPrefab, upgradesParentObj);
    Popup::Init();
}
