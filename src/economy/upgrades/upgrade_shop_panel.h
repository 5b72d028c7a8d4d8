#pragma once

#include "engine/engine.h"

#include "economy/shop/shop_panel.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class Popup;
class UpgradePanel;
class UpgradeProggresSlider;
struct UpgradesSheetData;

/// The shop's page for the station upgrades of one location. Levels count from 0; -1 is "not bought".
class UpgradeShopPanel : public ShopPanel {
public:
    using Rows = std::vector<const UpgradesSheetData*>;

    void Describe(engine::Fields& fields) override;

    void Init(int locationNumber, Action onPurchase, Popup* sourcePopup);
    void Refresh(int locationNumber, const std::string& boughtUpgradeUniqueId);
    void ScrollToLeft();
    void Show() override;
    void Hide() override;
    void OnPanelEnable() override { ToggleTileAnimations(true); }
    void OnPanelDisable() override { ToggleTileAnimations(false); }

    // What is on sale
    static Rows GetUpgradesOnLocation(int locationNumber);
    /// Those that the current episode has reached.
    static Rows GetCurrentUpgradesOnLocation(int locationNumber);
    static int GetCurrentUpgradeLevel(const engine::OrderedMap<std::string, int>& upgradeSaveDatas,
                                      const UpgradesSheetData& upgradeOnLocation);
    int GetEpisodeOnLocationIndex(const std::string& episodeName) const;

    // Buying
    void OnUpgradePanelClicked(const UpgradesSheetData& upgradeSheetData, int currentUpgradeLevel, int locationNumber);
    void OnUpgradePurchaseClick(const std::string& uniqueId, int locationNumber, int level);
    void OnUpgradeCancelClick(const std::string& /*uniqueId*/, int /*locationNumber*/, int /*level*/) {}
    void OnSuccessfulUpgradeBuy(const std::string& uniqueId, int locationNumber, int level, bool premiumCurrencyUsed);

    Handle<engine::Text> headerText;
    /// The popup from which the shop was opened.
    Handle<Popup> sourcePopup;

private:
    void ClearSliders();
    void SetUpgradeProgressSlider();
    void IncreaseSlider();
    void RefreshUpgradePanels(int locationNumber, const std::string& boughtUpgradeUniqueId, const Rows& rows);
    void RefreshSlidersView(const Rows& rows);
    void ToggleTileAnimations(bool play);

    Handle<UpgradePanel> _upgradePanelPrefab;
    Handle<engine::ScrollRect> _upgradesScrollRect;
    Handle<engine::Image> _locationPanelImage;
    Handle<engine::Object> _upgradeProgressSlider;
    /// Lifted onto the top canvas while the panel shows.
    Handle<engine::Object> _enviroPopup;
    Handle<engine::Object> _onTopCanvas;
    /// The first is part of the template; the others are made for further episodes.
    std::vector<Handle<UpgradeProggresSlider>> _upgradeProgressSliders;
    Handle<UpgradeProggresSlider> _upgradeProgressSliderPrefab;
    Handle<engine::Object> _upgradeProgressSlidersContainer;

    Action _onPurchase;
    std::string _currentLocationName;
    std::vector<std::string> _episodesOnLocation;
    std::vector<Handle<UpgradePanel>> _upgradePanels;
    Handle<engine::Object> _originalEnviroPopupParent;
};
