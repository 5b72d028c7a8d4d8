/*
 * Fills a confirmation popup for two kinds of offer: a collectible priced in premium currency and
 * an upgrade level priced in coins. Both paths set the cost and the picture first, then hand the
 * translated texts and the two actions to the inherited Open, and last switch the widgets that
 * depend on whether the offer is available. Widgets keep their state between openings, so sizes
 * recorded at the start are put back for collectibles. The popup pays nothing itself; that is left
 * to the confirm action it is given.
 */
#include "economy/payment/purchase_popup.h"

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "economy/upgrades/upgrade_data.h"
#include "goals/collectibles/collectible.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/widgets/ui_config.h"

using Root::ButtonSkinType;

namespace {

constexpr float kSmallIconSize = 170;
// Both the pixel limit below which a picture counts as small and the side at which large icons and
// the background are drawn.
constexpr float kLargeIconSize = 256;
constexpr float kUpgradeFrameSize = 290;

}  // namespace

void PurchasePopup::Describe(engine::Fields& fields) {
    ConfirmationPopup::Describe(fields);
    fields("costLabel", costLabel);
    fields("image", image);
    fields("imageBackground", imageBackground);
    fields("imageFrame", imageFrame);
    fields("premiumCurrencyIcon", premiumCurrencyIcon);
    fields("coinIcon", coinIcon);
    fields("comingSoonDesc", comingSoonDesc);
}

void PurchasePopup::Start() {
    ConfirmationPopup::Start();
    // Recorded at the start because ShowUpgradeIcon overwrites both sizes and a collectible has to
    // get them back.
    _nativeImageSize = image->GetRectTransform()->SizeDelta();
    _nativeFrameSize = imageFrame->GetRectTransform()->SizeDelta();
}

void PurchasePopup::Open(Collectible* collectible, Action onConfirm, Action onDecline, bool setOnTop) {
    // Without a collectible the popup stays as it was and neither action is called.
    if (!collectible) return;
    ShowCost(collectible->Price(), true);
    image->GetRectTransform()->SetSizeDelta(_nativeImageSize);
    imageFrame->GetRectTransform()->SetSizeDelta(_nativeFrameSize);
    image->sprite = collectible->purchaseImage;

    const LangManager& lang = *M::LANG();
    const std::string confirm =
        collectible->RequiredLevelComplete()
            ? lang.Item("PURCHASE")
            : lang.ReplaceInTranslation("ui_collectibles_levelLocked", "[levelName]",
                                        PlayerProfile::GetLevelVisibleNumber(collectible->RequiredLevel()));
    Open(std::move(onConfirm), std::move(onDecline), lang.Item(collectible->CollectibleName()),
         lang.Item(collectible->CollectibleDescription()), confirm, lang.Item("CANCEL"), nullptr, nullptr,
         ButtonSkinType::confirmation, ButtonSkinType::cancel, setOnTop, false);
    ShowOffer(true);
    // ShowOffer has just made the button visible, and it stays so even when CanBePurchased is
    // false. The player can then still read its text, such as the level a locked collectible
    // needs.
    confirmButton->SetInteractable(collectible->CanBePurchased());
    M::IN()->SetView(this);
}

void PurchasePopup::OpenUpgradePurchase(const UpgradeData& upgradeData, const std::string& uniqueId, int nextLevel,
                                        Action onConfirm, Action onDecline) {
    const UpgradesSheetData& row = GameData::UpgradesTable().rows.at(uniqueId);
    const std::string furthestLevel = M::PP()->GetLastLevelUnlockedOnEpisode(M::PP()->GetCurrentEpisodeId());
    const bool later = row.IsUnlockedOnEpisode(nextLevel, PlayerProfile::GetEpisodeIdFromLevelName(furthestLevel));
    ShowCost(row.GetCost(nextLevel), false);
    ShowUpgradeIcon(M::CFG()->UIConfig->GetIconForUpgrade(uniqueId, nextLevel));

    const LangManager& lang = *M::LANG();
    std::string message;
    if (later) {
        const int episode = PlayerProfile::GetEpisodeNumberFromName(row.GetEpisodeForLevel(nextLevel));
        message = lang.ReplaceInTranslation("ui_available_in_episode_number", "[number]", std::to_string(episode));
    } else {
        message = lang.Item(M::MM()->UpgradesBalanceSheet()->GetUpgradeDescription(upgradeData.Id(), nextLevel));
    }
    Open(std::move(onConfirm), std::move(onDecline),
         lang.Item(later ? "ui_comingSoon" : GameData::UpgradesTable().GetUpgradeDisplayName(uniqueId)), message,
         lang.Item("PURCHASE"), lang.Item("CANCEL"), nullptr, nullptr, ButtonSkinType::confirmation,
         ButtonSkinType::cancel, true, false);
    // Open received the same message for the description. ShowOffer then leaves just one of the
    // two labels visible.
    comingSoonDesc->SetText(message);
    // Has to come after ShowCost, which switches the coin icon on for upgrades; for an announced
    // level this call hides it again.
    ShowOffer(!later);
}

// Applies the flag that ShowCost stored instead of flipping it, so repeated calls change nothing.
void PurchasePopup::ToggleCurrency() {
    coinIcon->SetActive(!_isCollectiblePurchase);
    premiumCurrencyIcon->SetActive(_isCollectiblePurchase);
}

void PurchasePopup::ShowCost(int cost, bool isCollectible) {
    _isCollectiblePurchase = isCollectible;
    ToggleCurrency();
    costLabel->SetText(std::to_string(cost));
}

void PurchasePopup::ShowUpgradeIcon(Asset<engine::Sprite> icon) {
    image->preserveAspect = true;
    if (!icon) return;
    // Both sides must be below 256 to count as small: a 200 by 200 picture is drawn at 170, a 200
    // by 256 one at 256.
    const bool small = icon->PixelSize().x < kLargeIconSize && icon->PixelSize().y < kLargeIconSize;
    image->sprite = std::move(icon);
    image->GetRectTransform()->SetSizeDelta(Vec2(small ? kSmallIconSize : kLargeIconSize));
    imageBackground->GetRectTransform()->SetSizeDelta(Vec2(kLargeIconSize));
    imageFrame->GetRectTransform()->SetSizeDelta(Vec2(kUpgradeFrameSize));
}

void PurchasePopup::ShowOffer(bool available) {
    confirmButton->SetActive(available);
    costLabel->SetActive(available);
    descriptionText->SetActive(available);
    comingSoonDesc->SetActive(!available);
    // Hiding the coin is enough, since only upgrades are announced and ShowCost has already hidden
    // the premium icon for them.
    if (!available) coinIcon->SetActive(false);
}
