/*
 * Fills one upgrade's tile from the upgrades table, the balance sheet and the UI configuration.
 * Init does the main work: it sets name, icon and stars, then shows either the next level's offer
 * or the maxed state, and may play the purchase animation. Levels count from 0, so nextLevel is
 * also the number of levels bought. Locking and switching the animators are separate calls.
 */
#include "economy/upgrades/upgrade_panel.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "debug/debug_manager.h"
#include "economy/upgrades/upgrade_data.h"
#include "profile/game_data.h"
#include "ui/localisation/lang_manager.h"
#include "ui/widgets/ui_config.h"

namespace {

// The first is measured in the sprite's own pixels, the second is the size given to the image on
// the tile.
constexpr float kLargeIconPixels = 256;
constexpr float kLargeIconSize = 265;

}  // namespace

void UpgradePanel::Describe(engine::Fields& fields) {
    fields("nameLabel", _nameLabel);
    fields("starImages", _starImages);
    fields("starRects", _starRects);
    fields("description", _description);
    fields("pricePanel", _pricePanel);
    fields("pricePivot", _pricePivot);
    fields("priceLabel", _priceLabel);
    fields("currencyImage", _currencyImage);
    fields("iconImage", _iconImage);
    fields("lockImage", _lockImage);
    fields("maxedTickImage", _maxedTickImage);
    fields("buyButton", _buyButton);
    fields("mainObjectsHolder", _mainObjectsHolder);
    fields("recommendationParent", _recommendationParent);
    fields("unlockedOnLaterEpisodeParent", _unlockedOnLaterEpisodeParent);
    fields("tickAnimator", tickAnimator, engine::optional);
    fields("iconAnimator", iconAnimator, engine::optional);
    fields("starAnimators", starAnimators);
}

// The uniqueId must have a row in the upgrades table, which gives name, costs and highest level.
// The description is looked up by the upgrade's own id instead, and an empty one is logged without
// stopping the set-up.
void UpgradePanel::Init(const UpgradeData& upgradeData, const std::string& uniqueId, int nextLevel,
                        Action onPurchaseClickCallback, bool boughtAnimation, bool showRecommendation,
                        bool levelUnlockedOnLaterEpisode) {
    if (upgradeData.Id().empty()) DebugManager::LogError("Id of upgrade " + uniqueId + " is empty.");
    const UpgradesSheetData& row = GameData::UpgradesTable().rows.at(uniqueId);
    const int maxLevel = GameData::UpgradesTable().GetUpgradeMaxLevel(uniqueId);

    const std::string displayName = GameData::UpgradesTable().GetUpgradeDisplayName(uniqueId);
    GetObject()->SetName(displayName);
    _nameLabel->SetText(M::LANG()->Item(displayName));
    // The icon is that of the last level bought, so with nothing bought the level passed is -1.
    ShowIcon(uniqueId, nextLevel - 1);
    MatchStarsWithLevel(maxLevel);
    // With nextLevel 2, stars 0 and 1 are lit for levels 0 and 1, and star 2 stays dark.
    for (int star = 0; star < kStarCount; ++star) _starImages[star]->SetEnabled(star < nextLevel);
    SetUnlockedOnLaterEpisode(levelUnlockedOnLaterEpisode);
    _recommendationParent->SetActive(showRecommendation);

    // maxLevel is the highest index, not a count. With maxLevel 2, nextLevel 3 means all three
    // levels are bought; no click action is set then, and the button is disabled.
    if (nextLevel > maxLevel) {
        ShowOffer("ui_upgrade_maxed", row.GetCost(maxLevel), true);
    } else {
        ShowOffer(M::MM()->UpgradesBalanceSheet()->GetUpgradeDescription(upgradeData.Id(), nextLevel),
                  row.GetCost(nextLevel), false);
        _buyButton->SetOnClick(std::move(onPurchaseClickCallback));
    }
    if (boughtAnimation) PlayBoughtAnimation(nextLevel - 1);
}

void UpgradePanel::ShowIcon(const std::string& uniqueId, int level) {
    const Asset<engine::Sprite> icon = M::CFG()->UIConfig->GetIconForUpgrade(uniqueId, level);
    _iconImage->sprite = icon;
    _iconImage->preserveAspect = true;
    // The shorter side decides: a 256 by 300 sprite is centred and enlarged, while a 200 by 512
    // one keeps the place and size it has.
    if (icon && std::min(icon->PixelSize().x, icon->PixelSize().y) >= kLargeIconPixels) {
        _iconImage->GetRectTransform()->SetAnchoredPosition({0, 0});
        _iconImage->GetRectTransform()->SetSizeDelta(Vec2(kLargeIconSize));
    }
}

void UpgradePanel::ShowOffer(const std::string& description, int cost, bool maxed) {
    _description->SetText(M::LANG()->Item(description));
    _buyButton->SetInteractable(!maxed);
    _maxedTickImage->SetActive(maxed);
    _pricePanel->SetActive(!maxed);
    _priceLabel->SetText(std::to_string(cost));
    _pricePivot->SetAnchoredPosition(_pricePivot->AnchoredPosition() + Vec2(_currencyImage->GetRect().Width() / 2, 0));
}

// Takes the index of the level just bought. An index without a star animator, or an animator left
// unset, is passed over, and the rest still play.
void UpgradePanel::PlayBoughtAnimation(int level) {
    const Handle<engine::Animator> star = engine::IsIndexOf(starAnimators, level) ? starAnimators[level] : nullptr;
    for (const auto& animator : {tickAnimator, star, iconAnimator}) {
        if (animator) animator->SetTrigger("Show");
    }
}

// With maxLevel 0, star 0 takes the middle place and the other two are hidden. With maxLevel 1,
// star 1 takes the last place and star 2 is hidden, leaving the outer two. Higher values keep the
// full row.
void UpgradePanel::MatchStarsWithLevel(int maxLevel) {
    if (maxLevel != 0 && maxLevel != 1) return;
    // The last star that is left moves one place on, which keeps the row centred.
    _starRects[maxLevel]->SetAnchoredPosition(_starRects[maxLevel + 1]->AnchoredPosition());
    for (int star = maxLevel + 1; star < kStarCount; ++star) _starRects[star]->SetActive(false);
}

void UpgradePanel::SetUnlockedOnLaterEpisode(bool unlockedOnLaterEpisode) {
    _unlockedOnLaterEpisodeParent->SetActive(unlockedOnLaterEpisode);
}

// Contents and lock swap places, so exactly one of the two is active after a call.
void UpgradePanel::SetLock(bool isLocked) {
    _mainObjectsHolder->SetActive(!isLocked);
    _lockImage->SetActive(isLocked);
}

void UpgradePanel::ToggleAnimations(bool show) {
    // A copy is extended, so the tick and icon animators do not end up in starAnimators, which
    // PlayBoughtAnimation indexes by level.
    std::vector<Handle<engine::Animator>> animators = starAnimators;
    animators.insert(animators.end(), {tickAnimator, iconAnimator});
    for (const auto& animator : animators) {
        if (animator) animator->SetEnabled(show);
    }
}
