#pragma once

#include "engine/engine.h"

#include "economy/shop/bundle_data.h"
#include "economy/shop/shop_panel.h"
#include "ui/popups/popup.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
enum class TextAnchor;
}  // namespace engine

class BoosterBundleObject;
class BoosterData;
class BundleObject;
class PurchasePanel;

/// The shop. It shows one panel at a time: the booster offers, a location's upgrades, or a single booster or life.
class ShopPopup : public Popup {
public:
    enum class SelectedToggle { None = 0, Boosters = 2 };

    static constexpr const char* BOOSTER_BUNDLE_TYPE = "booster";

    void Describe(engine::Fields& fields) override;
    void Init() override;

    // The ways in
    /// The shop as a whole, on its boosters tab.
    void OpenBoostersTab();
    void OpenBoosterShop(const std::string& boosterId, Action onPurchase = {});
    void OpenLifesShop();
    void OpenUpgradesShop(int locationNumber, Popup* sourcePopup = nullptr);
    /// Shows no panel yet.
    void Open() override;
    using Popup::Close;
    void Close() override;

    void OnPopupShow() override;
    void OnPopupClosed() override;
    void OnViewReturn() override { DisplayProperCurrency(); }

    // Panels
    void ShowPanel(ShopPanel::Type shopPanel);
    void HideAllPanels();
    /// A hidden panel only fades out, so the pad is offered the shown panel's controls alone, and starts on the first.
    void OfferPanelToGamepad(ShopPanel::Type shopPanel);
    /// Null when the shop has none of that type.
    Handle<ShopPanel> GetPanel(ShopPanel::Type type) const { return _shopPanels.ValueOr(type, nullptr); }
    void DisplayProperCurrency();

    // The boosters tab
    void OnBoostersToggleClick();
    void ShowBoosterBundles();
    bool CanShowBoosterContent(const std::string& key, int amount) const;
    Handle<engine::Object> CreateBundlesLayout(engine::Object* parent, engine::TextAnchor anchor) const;
    Handle<BundleObject> CreateBundleObject(engine::Object* parent, const Handle<BoosterBundleObject>& prefab,
                                            const BundleData& bundleData, int order);
    void ClearItemsLayout();
    void ShrinkView();
    void OnBoosterBundleClick(int i, BoosterBundleObject* bundleObject);
    void OnPurchaseSuccess();
    void OnPurchaseFailure() { ShrinkView(); }
    void BoosterBundleSplash(BoosterBundleObject* purchasedBundle);
    /// The first booster that is sold but not yet in stock here, of the running level's kind during a level; null when
    /// none is to come.
    std::shared_ptr<BoosterData> NextBoosterToCome() const;

private:
    void Start() override;

    void ReadOffers();
    void OpenSingleItemPanel();
    bool IsPanelOpen(ShopPanel::Type type) const;
    Action CloseAction();
    Routine RevealBundles();
    void CelebratePurchase(BoosterBundleObject* bundleObject);
    void RestoreCurrencyBar();
    void ShowWhatComes();

    Handle<engine::ScrollRect> _scrollRect;
    Handle<engine::Object> _content;
    Handle<PurchasePanel> _singleBoosterBuyPanel;
    Handle<BoosterBundleObject> _boosterBundlePrefab;
    Handle<engine::Object> _bundleGroupLayoutPrefab;
    /// The boosters tab's object, and its button.
    Handle<engine::Object> _boostersToggle;
    Handle<engine::Button> _boostersToogle;
    float _showingBundlesInterval = 0.02f;
    /// Shown on an empty shelf: what comes into stock and when, so that every way into the shop leads somewhere. Beside
    /// a short row of offers it fills the room that they leave. It is written centred on the shelf.
    Handle<engine::Object> _comingStock;
    std::optional<std::pair<Vec2, Vec2>> _comingStockPlace;
    Handle<engine::Image> _comingStockIcon;
    Handle<engine::Text> _comingStockText;

    engine::OrderedMap<ShopPanel::Type, Handle<ShopPanel>> _shopPanels;
    std::vector<BoosterBundleData> _boostersBundles;
    std::vector<Handle<BundleObject>> _currentBundleObjects;
    Vec2 _originalOffsetMin, _originalOffsetMax;
    SelectedToggle _selectedToggle = SelectedToggle::None;
};
