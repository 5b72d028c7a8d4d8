/*
 * Builds the upgrade page of one location: a row of star sliders above all the tiles that can be
 * bought or are still locked. Init lays out the sliders for the reached episodes, and Refresh then
 * rebuilds the tiles and refills the sliders from the profile. A tap on a tile opens the purchase
 * popup, whose confirmation goes to the purchase manager; on success the upgrade is recorded and
 * Refresh runs again. Because an unbought upgrade has level -1, level + 1 serves both as the next
 * level to buy and as the number of stars owned.
 */
#include "economy/upgrades/upgrade_shop_panel.h"

#include "engine/widgets/image.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/extensions.h"
#include "debug/debug_manager.h"
#include "economy/payment/purchase_popup.h"
#include "economy/shop/shop_popup.h"
#include "economy/upgrades/upgrade_data.h"
#include "economy/upgrades/upgrade_panel.h"
#include "economy/upgrades/upgrade_proggres_slider.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

// Compares episode numbers, and the current episode counts as reached: when it is number 3,
// episodes 1 to 3 pass and 4 does not.
bool IsReached(const std::string& episode) {
    return PlayerProfile::GetEpisodeNumberFromName(episode) <=
           PlayerProfile::GetEpisodeNumberFromName(M::PP()->GetCurrentEpisodeId());
}

}  // namespace

void UpgradeShopPanel::Describe(engine::Fields& fields) {
    ShopPanel::Describe(fields);
    fields("upgradePanelPrefab", _upgradePanelPrefab);
    fields("upgradesScrollRect", _upgradesScrollRect);
    fields("headerText", headerText);
    fields("locationPanelImage", _locationPanelImage);
    fields("upgradeProgressSlider", _upgradeProgressSlider, engine::optional);
    fields("enviroPopup", _enviroPopup, engine::optional);
    fields("onTopCanvas", _onTopCanvas, engine::optional);
    fields("upgradeProgressSliders", _upgradeProgressSliders);
    fields("upgradeProgressSliderPrefab", _upgradeProgressSliderPrefab);
    fields("upgradeProgressSlidersContainer", _upgradeProgressSlidersContainer);
}

void UpgradeShopPanel::Init(int locationNumber, Action onPurchase, Popup* source) {
    sourcePopup = source;
    _onPurchase = std::move(onPurchase);
    _currentLocationName = PlayerProfile::GetLocationNameFromLocationNumber(locationNumber);
    _episodesOnLocation = PlayerProfile::GetEpisodesOnLocation(_currentLocationName);
    // The order matters: clearing leaves one slider with a maximum of 0, the layout takes that as
    // free, and Refresh needs the final maxima to share out the stars.
    ClearSliders();
    SetUpgradeProgressSlider();
    Refresh(locationNumber, "");
}

void UpgradeShopPanel::ClearSliders() {
    while (_upgradeProgressSliders.size() > 1) {
        engine::Destroy(_upgradeProgressSliders.back()->GetObject());
        _upgradeProgressSliders.pop_back();
    }
    // The list must hold at least one slider, or at() throws. A maximum of 0 marks the slider as
    // free for SetUpgradeProgressSlider.
    _upgradeProgressSliders.at(0)->Init(0);
}

void UpgradeShopPanel::SetUpgradeProgressSlider() {
    for (const std::string& episode : _episodesOnLocation) {
        const int stars = PlayerProfile::GetMaxUpgradeStarsForEpisode(episode, _currentLocationName);
        if (stars == 0 || !IsReached(episode)) continue;
        // A maximum above 0 means that the last slider is taken. For episodes with 0, 6 and 9
        // stars, the first is skipped, the second takes the existing slider, and the third finds 6
        // there and gets a new one.
        if (_upgradeProgressSliders.back()->GetMaxValue() > 0) IncreaseSlider();
        _upgradeProgressSliders.back()->episode = episode;
        _upgradeProgressSliders.back()->Init(static_cast<float>(stars));
    }
}

void UpgradeShopPanel::IncreaseSlider() {
    // Has to precede push_back, while back() is still the older slider. As a result, the last
    // slider keeps its main button and those before it use the additional one.
    _upgradeProgressSliders.back()->ChangeCurrentRewardButtonOnChange();
    _upgradeProgressSliders.push_back(
        engine::Instantiate(_upgradeProgressSliderPrefab, _upgradeProgressSlidersContainer));
}

void UpgradeShopPanel::Refresh(int locationNumber, const std::string& boughtUpgradeUniqueId) {
    const std::string location = PlayerProfile::GetLocationNameFromLocationNumber(locationNumber);
    headerText->SetText(M::LANG()->Item(location));
    // Without a map, or without a marker for the location, the picture stays as it was.
    if (const auto& map = M::UI()->mapManager) {
        if (const auto marker = map->GetLocationMarkerByLocationName(location)) {
            _locationPanelImage->sprite = marker->locationPreviewSprite;
        }
    }

    const Rows rows = GetCurrentUpgradesOnLocation(locationNumber);
    RefreshUpgradePanels(locationNumber, boughtUpgradeUniqueId, rows);
    RefreshSlidersView(rows);
    // The tiles have just been made anew, so a stop given to the old ones no longer counts and is
    // repeated while the shop is closed.
    if (!M::UI()->shopPopup->isOpen) OnPanelDisable();
}

void UpgradeShopPanel::RefreshUpgradePanels(int locationNumber, const std::string& boughtUpgradeUniqueId,
                                            const Rows& rows) {
    engine::Object* shelf = _upgradesScrollRect->content->GetObject();
    Extensions::ClearAllChildrens(shelf);
    _upgradePanels.clear();
    PlayerProfile& profile = *M::PP();
    const std::string furthestLevel = profile.GetLastLevelUnlockedOnEpisode(profile.GetCurrentEpisodeId());
    const std::string episode = PlayerProfile::GetEpisodeIdFromLevelName(furthestLevel);

    for (const UpgradesSheetData* row : rows) {
        const Handle<UpgradePanel> tile = engine::Instantiate(_upgradePanelPrefab, shelf);
        const auto upgrade = PlayerProfile::GetUpgradeData(row->uniqueId);
        // An upgrade without a record is reported and shown as a locked tile, so the code after
        // the lock check can dereference it.
        if (!upgrade) DebugManager::LogSheetError("Upgrades", "There is no upgrade record for", row->upgradeId);
        const bool locked = !upgrade || !PlayerProfile::IsLevelBeforeLevel(row->unlockLevel, furthestLevel);
        tile->SetLock(locked);
        if (locked) continue;

        const int level = GetCurrentUpgradeLevel(profile.GetBoughtUpgrades(), *row);
        // The handler holds its own copy of the row, and the level as it is now. A purchase makes
        // that level stale, which is one reason why the tiles are rebuilt afterwards.
        const auto onTap = [this, row = *row, level, locationNumber] {
            OnUpgradePanelClicked(row, level, locationNumber);
        };
        // The tile is given the level on offer: 0 for an upgrade not yet bought, 1 once level 0 is
        // owned.
        tile->Init(*upgrade, row->uniqueId, level + 1, {this, onTap}, row->uniqueId == boughtUpgradeUniqueId,
                   row->HasRecommendationForLevel(furthestLevel, level), row->IsUnlockedOnEpisode(level + 1, episode));
        // Locked tiles never get here, so ToggleTileAnimations leaves them alone.
        _upgradePanels.push_back(tile);
    }
}

/// The stars fill one slider after the other, whichever episode their upgrade belongs to.
void UpgradeShopPanel::RefreshSlidersView(const Rows& rows) {
    // Levels of -1, 0 and 2 add up to 0 + 1 + 3 = 4 stars.
    float stars = 0;
    for (const UpgradesSheetData* row : rows) {
        stars += static_cast<float>(GetCurrentUpgradeLevel(M::PP()->GetBoughtUpgrades(), *row) + 1);
    }
    for (const auto& slider : _upgradeProgressSliders) {
        // With 4 stars and sliders of 3 and 5, the first takes 3 and the second the remaining 1.
        // The count has to be set before RefreshReward judges it and before it is subtracted.
        slider->UpdateProgressBar(std::min(stars, slider->GetMaxValue()));
        slider->RefreshReward();
        stars -= slider->GetCurrentStarsQuantity();
    }
}

void UpgradeShopPanel::ScrollToLeft() {
    StartRoutine(Extensions::ScrollToNormalizedPositionHorizontal(_upgradesScrollRect, 0));
}

void UpgradeShopPanel::Show() {
    if (_enviroPopup && _onTopCanvas) {
        // Read before the move, since Hide needs the old parent to put the popup back.
        _originalEnviroPopupParent = _enviroPopup->Parent();
        _enviroPopup->SetParent(_onTopCanvas);
    }
    ShopPanel::Show();
}

void UpgradeShopPanel::Hide() {
    if (_enviroPopup && _originalEnviroPopupParent) {
        _enviroPopup->SetParent(_originalEnviroPopupParent);
        // Going through inactive makes it settle in its old canvas.
        _enviroPopup->SetActive(false);
        _enviroPopup->SetActive(true);
    }
    if (_upgradeProgressSlider) _upgradeProgressSlider->SetActive(false);
    ShopPanel::Hide();
}

void UpgradeShopPanel::ToggleTileAnimations(bool play) {
    for (const auto& tile : _upgradePanels) tile->ToggleAnimations(play);
}

UpgradeShopPanel::Rows UpgradeShopPanel::GetUpgradesOnLocation(int locationNumber) {
    Rows rows;
    // The result points at the table's own rows, not at copies, so it is valid only as long as
    // they are.
    for (const auto& [uniqueId, row] : GameData::UpgradesTable().rows) {
        if (engine::ParseInt(row.locationNumber) == locationNumber) rows.push_back(&row);
    }
    return rows;
}

UpgradeShopPanel::Rows UpgradeShopPanel::GetCurrentUpgradesOnLocation(int locationNumber) {
    Rows rows = GetUpgradesOnLocation(locationNumber);
    // Goes by the episode of the unlock level, not by the level itself. A row whose level comes
    // later in a reached episode therefore stays, and RefreshUpgradePanels shows it locked.
    std::erase_if(rows, [](const UpgradesSheetData* row) {
        return !IsReached(PlayerProfile::GetEpisodeIdFromLevelName(row->unlockLevel));
    });
    return rows;
}

int UpgradeShopPanel::GetCurrentUpgradeLevel(const engine::OrderedMap<std::string, int>& upgradeSaveDatas,
                                             const UpgradesSheetData& upgradeOnLocation) {
    // An id missing from the save gives -1, which callers turn into 0 stars and a next level of 0
    // by adding 1.
    return upgradeSaveDatas.ValueOr(upgradeOnLocation.uniqueId, -1);
}

int UpgradeShopPanel::GetEpisodeOnLocationIndex(const std::string& episodeName) const {
    return engine::IndexOf(_episodesOnLocation, episodeName);
}

void UpgradeShopPanel::OnUpgradePanelClicked(const UpgradesSheetData& upgradeSheetData, int currentUpgradeLevel,
                                             int locationNumber) {
    const std::string uniqueId = upgradeSheetData.uniqueId;
    const int level = currentUpgradeLevel + 1;
    // Expects an upgrade that has a record; RefreshUpgradePanels gives a tap handler to no other.
    // Both callbacks carry the level being bought, not the one owned.
    M::UI()->PurchasePopup->OpenUpgradePurchase(
        *PlayerProfile::GetUpgradeData(uniqueId), uniqueId, level,
        {this, [=, this] { OnUpgradePurchaseClick(uniqueId, locationNumber, level); }},
        {this, [=, this] { OnUpgradeCancelClick(uniqueId, locationNumber, level); }});
}

void UpgradeShopPanel::OnUpgradePurchaseClick(const std::string& uniqueId, int locationNumber, int level) {
    const int cost = GameData::UpgradesTable().rows.at(uniqueId).GetCost(level);
    if (cost < 0) return;  // the table has reported its unreadable cell
    const auto onBought = [=, this](bool premiumUsed) {
        OnSuccessfulUpgradeBuy(uniqueId, locationNumber, level, premiumUsed);
    };
    // Nothing is granted here; that waits for onBought. The item name joins id and level, so level
    // 0 of an upgrade ends in "_lvl_0".
    M::PurchaseManager()->PurchaseUpgrade("UpgradeShopPanel", fmt::format("{}_lvl_{}", uniqueId, level), cost,
                                          {this, onBought});
    M::UI()->UpdatePopupDim();
}

void UpgradeShopPanel::OnSuccessfulUpgradeBuy(const std::string& uniqueId, int locationNumber, int level,
                                              bool /*premiumCurrencyUsed*/) {
    // Refresh reads the bought levels from the profile, so the purchase must be recorded before
    // it.
    M::PP()->BuyUpgrade(uniqueId);
    M::PP()->Save();  // the payment has been saved already
    _onPurchase();

    // Finds the slider that the next star goes into, before Refresh moves the counts. If it stood
    // at 11 of 12 and is full afterwards, this purchase completed it and the message is due;
    // sliders that were full already are passed over. Refresh does not add or remove sliders, so
    // the iterator stays valid.
    const auto filling =
        std::ranges::find_if(_upgradeProgressSliders, [](const auto& each) { return !each->ValueIsFull(); });
    Refresh(locationNumber, uniqueId);
    if (filling != _upgradeProgressSliders.end() && (*filling)->ValueIsFull()) (*filling)->OnUpgradesComplete();
    M::EM()->OnUpgradeBought(uniqueId, level);
}
