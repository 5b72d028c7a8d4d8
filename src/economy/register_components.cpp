/*
 * Makes the economy's managers, popups, panels and smaller widgets known to the engine's registry,
 * each under a text name equal to its class name. One call to the function adds them all to the
 * registry passed in.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "economy/boosters/booster_description_tooltip.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/booster_object_icon_controller.h"
#include "economy/boosters/boosters_popup.h"
#include "economy/payment/content_bonus.h"
#include "economy/payment/payment_popup.h"
#include "economy/payment/purchase_popup.h"
#include "economy/purchase_manager.h"
#include "economy/rewards/reward_manager.h"
#include "economy/rewards/reward_object.h"
#include "economy/rewards/reward_popup.h"
#include "economy/shop/bundle_object.h"
#include "economy/shop/purchase_panel.h"
#include "economy/shop/shop_popup.h"
#include "economy/upgrades/upgrade_panel.h"
#include "economy/upgrades/upgrade_popup.h"
#include "economy/upgrades/upgrade_proggres_slider.h"
#include "economy/upgrades/upgrade_shop_panel.h"
#include "economy/upgrades/visual_upgrades.h"

void RegisterEconomyComponents(engine::Registry& registry) {
    // The name is a string of its own, so renaming a class does not change it. Whatever looks a
    // component up by name depends on this text, and the two have to be changed with that in mind.
    // The entries are in alphabetical order, which makes a missing or doubled one easy to spot.
    registry.Add<BoosterBundleObject>("BoosterBundleObject");
    registry.Add<BoosterDescriptionTooltip>("BoosterDescriptionTooltip");
    registry.Add<BoosterManager>("BoosterManager");
    registry.Add<BoosterObject>("BoosterObject");
    registry.Add<BoosterObjectIconController>("BoosterObjectIconController");
    registry.Add<BoostersPopup>("BoostersPopup");
    registry.Add<ContentBonus>("ContentBonus");
    registry.Add<PaymentPopup>("PaymentPopup");
    registry.Add<PurchaseManager>("PurchaseManager");
    registry.Add<PurchasePanel>("PurchasePanel");
    registry.Add<PurchasePopup>("PurchasePopup");
    registry.Add<RewardManager>("RewardManager");
    registry.Add<RewardObject>("RewardObject");
    registry.Add<RewardPopup>("RewardPopup");
    registry.Add<ShopPanel>("ShopPanel");
    registry.Add<ShopPopup>("ShopPopup");
    registry.Add<UpgradePanel>("UpgradePanel");
    registry.Add<UpgradePopup>("UpgradePopup");
    // The string repeats the spelling of the class name exactly; altering it would register the
    // component under another name.
    registry.Add<UpgradeProggresSlider>("UpgradeProggresSlider");
    registry.Add<UpgradeShopPanel>("UpgradeShopPanel");
    registry.Add<UpgradeWindow>("UpgradeWindow");
    registry.Add<VisualUpgrades>("VisualUpgrades");
}
