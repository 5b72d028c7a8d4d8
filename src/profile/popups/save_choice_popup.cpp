/*
 * Shows two saves for comparison and hands the player's choice back through a callback for each.
 * Init gives both panels their currency icons, while Open with two slots fills in the figures and
 * the click actions anew for every choice. The panels keep no slot: they show what was read as the
 * popup opened, so a later change to a save does not reach them.
 */
#include "profile/popups/save_choice_popup.h"

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "economy/purchase_manager.h"
#include "profile/player_profile.h"
#include "ui/localisation/lang_manager.h"

namespace {

void Offer(const ProfileSlot& save, SaveInfoPanel& panel, engine::Button& button, Action onChosen) {
    button.SetOnClick(std::move(onChosen));
    // Despite the field names, coins is the premium currency and gold the virtual one: a slot with
    // 5 coins and 200 gold shows 5 as premium and 200 as virtual.
    panel.Set(PlayerProfile::GetLevelNumber(save.currentLevel), save.coins, save.gold);
}

}  // namespace

void SaveInfoPanel::Describe(engine::Fields& fields) {
    fields("levelText", levelText);
    fields("premiumCurrencyImage", premiumCurrencyImage);
    fields("premiumCurrencyText", premiumCurrencyText);
    fields("virtualCurrencyImage", virtualCurrencyImage);
    fields("virtualCurrencyText", virtualCurrencyText);
}

void SaveInfoPanel::ShowCurrencyIcons() {
    premiumCurrencyImage->sprite = M::PurchaseManager()->GetSpriteForCurrency(PriceCurrency::Premium);
    virtualCurrencyImage->sprite = M::PurchaseManager()->GetSpriteForCurrency(PriceCurrency::Virtual);
}

void SaveInfoPanel::Set(int levelNumber, int premiumCurrencyCount, int virtualCurrencyCount) {
    levelText->SetText(fmt::format("{} {}", M::LANG()->Item("level"), levelNumber));
    premiumCurrencyText->SetText(std::to_string(premiumCurrencyCount));
    virtualCurrencyText->SetText(std::to_string(virtualCurrencyCount));
}

void SaveChoicePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("deviceSaveInfoPanel", deviceSaveInfoPanel);
    fields("deviceButton", deviceButton);
    fields("cloudSaveInfoPanel", cloudSaveInfoPanel);
    fields("cloudButton", cloudButton);
}

void SaveChoicePopup::Init() {
    Popup::Init();
    deviceSaveInfoPanel->ShowCurrencyIcons();
    cloudSaveInfoPanel->ShowCurrencyIcons();
}

void SaveChoicePopup::Open(const ProfileSlot& deviceSaveData, const ProfileSlot& cloudSaveData, Action onDeviceChosen,
                           Action onCloudChosen) {
    // This is the inherited Open without arguments, which the using declaration in the class keeps
    // visible beside this overload.
    Open();
    Offer(deviceSaveData, *deviceSaveInfoPanel, *deviceButton, std::move(onDeviceChosen));
    Offer(cloudSaveData, *cloudSaveInfoPanel, *cloudButton, std::move(onCloudChosen));
}
