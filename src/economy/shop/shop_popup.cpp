/*
 * Runs the shop popup: reads the booster offers from the purchases sheet, shows one panel at a
 * time and keeps the currency bar, gamepad view and level pause in step with it. The Open...
 * methods call Init, which fills _boostersBundles and _shopPanels, and ShowPanel relies on both
 * being ready. The boosters tab then builds a tile for each offer that can be shown, and a tile's
 * click goes back to its offer by index. _selectedToggle tells whether that tab is showing, and
 * HideAllPanels resets it. Close undoes the pause and the bar, clears the tiles and saves the
 * profile.
 */
#include "economy/shop/shop_popup.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"

#include "core/extensions.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object_icon_controller.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/shop/bundle_object.h"
#include "economy/shop/purchase_panel.h"
#include "economy/upgrades/upgrade_shop_panel.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "level/flow/level_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr size_t kOffersPerColumn = 2;
/// The narrowest the card of what comes may be, beside the offers, with its margin on either side.
constexpr float kComingBesideMinWidth = 420, kComingBesideMargin = 16;

CurrencyCanvas& CurrencyBar() { return *M::UI()->currencyCanvas; }
bool IsInLevel() { return M::MM()->GetContentType() == ContentType::GamePlay; }

}  // namespace

void ShopPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("scrollRect", _scrollRect);
    fields("content", _content);
    fields("singleBoosterBuyPanel", _singleBoosterBuyPanel);
    fields("boosterBundlePrefab", _boosterBundlePrefab);
    fields("bundleGroupLayoutPrefab", _bundleGroupLayoutPrefab);
    fields("boostersToggle", _boostersToggle);
    fields("boostersToogle", _boostersToogle);
    fields("showingBundlesInterval", _showingBundlesInterval);
    fields("comingStock", _comingStock, engine::optional);
    fields("comingStockIcon", _comingStockIcon, engine::optional);
    fields("comingStockText", _comingStockText, engine::optional);
    fields.Method("OpenBoostersTab", this, &ShopPopup::OpenBoostersTab);
    fields.Method("OnBoostersToggleClick", this, &ShopPopup::OnBoostersToggleClick);
}

// An animator is switched off only while the popup is closed. If the popup was opened before Start
// ran, it keeps its animator.
void ShopPopup::Start() {
    Popup::Start();
    if (Animator && !isOpen) Animator->SetEnabled(false);
}

// Runs at every opening, and twice on the way to the upgrades, so it rebuilds its lists instead of
// adding to them. If two child panels share a type, the later one takes the place in _shopPanels.
void ShopPopup::Init() {
    Popup::Init();
    _originalOffsetMin = _scrollRect->GetRectTransform()->OffsetMin();
    _originalOffsetMax = _scrollRect->GetRectTransform()->OffsetMax();
    ReadOffers();
    _boostersToogle->SetOnClick({this, &ShopPopup::OnBoostersToggleClick});
    _shopPanels.clear();
    for (const auto& panel : GetComponentsInChildren<ShopPanel>()) _shopPanels[panel->ShopType()] = panel;
}

// Keeps only rows of the booster type. Without a sheet the list stays empty, and the tab then
// shows the card of what comes instead of offers.
void ShopPopup::ReadOffers() {
    _boostersBundles.clear();
    const auto& sheet = M::MM()->InGamePurchasesSheet();
    if (!sheet) return;
    for (const auto& [id, row] : sheet->rows) {
        if (row.type != BOOSTER_BUNDLE_TYPE) continue;
        // Commas group digits, so "1,200" reads as 1200. A row whose price does not parse is
        // logged and left out, and the others are still read.
        const std::optional<float> price = engine::ParseFloat(row.price, engine::Comma::Grouping);
        if (!price) {
            DebugManager::LogSheetError("Economy Sheet", "The price of " + id + " is not a number:", row.price);
            continue;
        }
        _boostersBundles.push_back({{.Name = row.displayName,
                                     .Tag = row.tag,
                                     .CurrencyCode = row.currencyCode,
                                     .Price = *price,
                                     .PriceString = engine::FormatFloat(*price),
                                     .Content = PurchaseManager::DecodeContentToString(row.content),
                                     .Id = id}});
    }
}

void ShopPopup::Open() {
    Init();
    SetOnTop();  // the currency bar can ask for the shop over any popup
    Popup::Open();
    CurrencyBar().Show(true, true);
    M::IN()->SetView(this);
    if (IsInLevel()) M::LM()->PauseGame(false);
}

// The click does its work only because no tab is marked as selected after a Close. With Boosters
// still marked, it would return early and leave the tab as it was.
void ShopPopup::OpenBoostersTab() {
    Open();
    OnBoostersToggleClick();
}

void ShopPopup::OpenBoosterShop(const std::string& boosterId, Action onPurchase) {
    OpenSingleItemPanel();
    // The shop closes before the caller's action runs, so that action finds the level and the
    // currency bar already restored.
    const auto finish = [this, onPurchase] {
        Close();
        onPurchase();
    };
    // A failed purchase leads to the boosters tab. The single-item page leaves _selectedToggle at
    // None, so the toggle's early return does not stop it.
    _singleBoosterBuyPanel->InitBooster(boosterId, {this, finish}, {this, &ShopPopup::OnBoostersToggleClick},
                                        CloseAction());
}

void ShopPopup::OpenLifesShop() {
    OpenSingleItemPanel();
    _singleBoosterBuyPanel->InitLife(GameData::Config().LifeCost(), CloseAction(),
                                     {this, &ShopPopup::OnBoostersToggleClick}, CloseAction());
}

// Open comes first because it shows the whole currency bar, which is then narrowed to the premium
// currency.
void ShopPopup::OpenSingleItemPanel() {
    Open();
    CurrencyBar().HighlightCurrencies({PriceCurrency::Premium});
    ShowPanel(ShopPanel::Type::SingleItem);
}

void ShopPopup::OpenUpgradesShop(int locationNumber, Popup* sourcePopup) {
    // Open would call Init too, but GetPanel and ShowPanel need the panel map before that.
    Init();
    const auto upgrades = GetPanel(ShopPanel::Type::Upgrades).As<UpgradeShopPanel>();
    upgrades->Init(locationNumber, {this, [] { CurrencyBar().Refresh(); }}, sourcePopup);
    ShowPanel(ShopPanel::Type::Upgrades);
    Open();
    // This must follow Open, which sets the bar to its general state.
    CurrencyBar().ShowCurrenciesForUpgrades();
    upgrades->ScrollToLeft();
}

Action ShopPopup::CloseAction() {
    return {this, [this] { Close(); }};
}

void ShopPopup::Close() {
    // Open passed false to PauseGame, and true is passed back only if no other open popup has
    // pauseGame set. This popup is left out of the test because Popup::Close has not run yet and
    // it may still be in the list.
    const auto pausesToo = [this](const Handle<Popup>& popup) { return popup && popup != this && popup->pauseGame; };
    if (IsInLevel() && std::ranges::none_of(M::UI()->openPopups, pausesToo)) M::LM()->PauseGame(true);
    RestoreCurrencyBar();
    Popup::Close();
    ClearItemsLayout();
    M::PP()->ForcedSave();
    // Besides hiding the panels, this sets _selectedToggle to None, which lets the next opening
    // build the tab afresh.
    HideAllPanels();
}

// Puts the bar back to suit what lies under the shop: hidden outside the map menu, hearts alone
// over an open briefing, and the general bar on the bare map.
void ShopPopup::RestoreCurrencyBar() {
    const auto& briefing = M::UI()->briefingPopup;
    if (M::MM()->GetContentType() != ContentType::MapMenu) {
        CurrencyBar().Hide();
    } else if (briefing && briefing->isOpen) {
        CurrencyBar().HighlightCurrencies({PriceCurrency::Hearts});
    } else {
        CurrencyBar().Show(true, true);
    }
}

// The upgrades panel hears of the shop's appearing even when another panel is the one shown. A
// shop without such a panel skips the call, and OnPopupClosed mirrors this.
void ShopPopup::OnPopupShow() {
    Popup::OnPopupShow();
    if (const auto upgrades = GetPanel(ShopPanel::Type::Upgrades)) upgrades->OnPanelEnable();
}

void ShopPopup::OnPopupClosed() {
    Popup::OnPopupClosed();
    if (const auto upgrades = GetPanel(ShopPanel::Type::Upgrades)) upgrades->OnPanelDisable();
}

void ShopPopup::ShowPanel(ShopPanel::Type shopPanel) {
    HideAllPanels();
    // The shop must have a panel of this type, since the result of GetPanel is used without a null
    // test.
    GetPanel(shopPanel)->Show();
    OfferPanelToGamepad(shopPanel);
}

void ShopPopup::OfferPanelToGamepad(ShopPanel::Type shopPanel) {
    ClearView();
    // Inactive controls join the view as well, so those that appear later can be reached. The
    // starting slot is then the first that can be selected now.
    AddSlotsToView(GetPanel(shopPanel)->GetComponentsInChildren<SelectableObject>(engine::Inactive::Include));
    const auto first = std::ranges::find_if(SelectableObjects, [](const auto& each) { return each->CanBeSelected(); });
    if (first == SelectableObjects.end()) return;
    StartSlot = *first;
    // The selection moves only if the shop already has the input. OpenUpgradesShop comes here
    // before Open has set the view, and then only StartSlot is prepared.
    if (M::IN()->CurrentView() == this) M::IN()->SetSelectableObject(StartSlot);
}

// Only open panels are told to hide, so a panel's own Hide, such as PurchasePanel's, does not run
// for a page that was not showing.
void ShopPopup::HideAllPanels() {
    _selectedToggle = SelectedToggle::None;
    for (const auto& [type, panel] : _shopPanels) {
        if (panel->IsOpen()) panel->Hide();
    }
}

bool ShopPopup::IsPanelOpen(ShopPanel::Type type) const {
    const Handle<ShopPanel> panel = GetPanel(type);
    return panel && panel->IsOpen();
}

// Called when the view returns to the shop. On the single-item page neither branch applies, and
// the bar stays as it is.
void ShopPopup::DisplayProperCurrency() {
    if (!IsVisible()) return;
    if (IsPanelOpen(ShopPanel::Type::Upgrades)) {
        CurrencyBar().ShowCurrenciesForUpgrades();
    } else if (IsPanelOpen(ShopPanel::Type::Main)) {
        CurrencyBar().ShowSimple({PriceCurrency::Premium});
    }
}

void ShopPopup::OnBoostersToggleClick() {
    if (_selectedToggle == SelectedToggle::Boosters) return;
    if (const auto graphic = _boostersToogle->targetGraphic) graphic->color = Color::White();
    ShrinkView();
    ShowBoosterBundles();
}

void ShopPopup::ShrinkView() { _scrollRect->GetRectTransform()->SetOffsets(_originalOffsetMin, _originalOffsetMax); }

// Builds the tab from nothing each time: old tiles go, new ones are made, the card of what comes
// is fitted around them, and only then does the reveal start.
void ShopPopup::ShowBoosterBundles() {
    _boostersToggle->SetActive(M::PP()->AnyBoosterUnlocked(""));
    ShowPanel(ShopPanel::Type::Main);
    // Set after ShowPanel, which resets it to None through HideAllPanels.
    _selectedToggle = SelectedToggle::Boosters;
    ClearItemsLayout();

    const auto canShow = [this](const auto& entry) { return CanShowBoosterContent(entry.first, entry.second); };
    Handle<engine::Object> column;
    for (int i = 0; i < engine::Count(_boostersBundles); ++i) {
        // One booster that is locked, unknown or of the wrong kind for the running level keeps the
        // whole bundle off the shelf.
        if (!std::ranges::all_of(_boostersBundles[i].Content, canShow)) continue;
        // Counts the tiles made, not the offers read, so skipped offers leave no gaps. If offer 1
        // of 0 to 4 is skipped, offers 0 and 2 share the first column and 3 and 4 the second.
        if (_currentBundleObjects.size() % kOffersPerColumn == 0) {
            column = CreateBundlesLayout(_content, engine::TextAnchor::UpperLeft);
        }
        CreateBundleObject(column, _boosterBundlePrefab, _boostersBundles[i], i);
    }
    ShowWhatComes();
    // ShowPanel offered the controls before the tiles existed, so the view is filled again to
    // include them.
    OfferPanelToGamepad(ShopPanel::Type::Main);
    StartRoutine(RevealBundles());
}

// The card has three states: centred on an empty shelf, narrowed beside a few offers, or hidden
// when too little room is left or nothing is to come.
void ShopPopup::ShowWhatComes() {
    if (!_comingStock) return;
    const bool empty = _currentBundleObjects.empty();
    const std::shared_ptr<BoosterData> next = NextBoosterToCome();
    const Handle<engine::RectTransform> card = engine::RectTransform::Of(_comingStock);
    // The written place is stored once, before the first move. Each call starts from it, so shifts
    // and narrowed widths do not add up.
    if (!_comingStockPlace) _comingStockPlace = {card->AnchoredPosition(), card->SizeDelta()};
    const auto [centre, size] = *_comingStockPlace;
    card->SetAnchoredPosition(centre);
    card->SetSizeDelta(size);

    bool beside = false;
    if (!empty && next) {
        // The tiles were made in this same call, so the layout is rebuilt before the content's
        // width is read.
        engine::Layout::Rebuild(_content);
        const float shelf = _scrollRect->GetRectTransform()->Width();
        const float offers = engine::RectTransform::Of(_content)->Width();
        // With a shelf of 1200, offers of 600 and a card 700 wide, 1200 - 600 - 32 leaves 568, and
        // the card fits at that width. Offers of 800 leave 368, below the minimum of 420, so the
        // card is hidden.
        const float width = std::min(size.x, shelf - offers - 2 * kComingBesideMargin);
        beside = width >= kComingBesideMinWidth;
        if (beside) {
            // Half the offers' width moves the card from the shelf's middle to the middle of the
            // free part: from 600 to 900 in a shelf of 1200 with offers of 600, counted from the
            // left edge where the offers start.
            card->SetAnchoredPosition({centre.x + offers / 2, centre.y});
            card->SetSizeDelta({width, size.y});
        }
    }
    _comingStock->SetActive(empty || beside);
    if (!empty && !beside) return;
    const LangManager& lang = *M::LANG();
    if (_comingStockIcon) {
        _comingStockIcon->GetObject()->SetActive(next != nullptr);
        if (next) _comingStockIcon->sprite = next->Icon();
    }
    if (!_comingStockText) return;
    if (!next) return _comingStockText->SetText(lang.Item("ui_shop_not_here"));
    const std::string named = lang.ReplaceInTranslation("ui_shop_coming", "[booster]", lang.Item(next->DisplayName()));
    _comingStockText->SetText(
        LangManager::ReplaceInText(named, "[level]", PlayerProfile::GetLevelVisibleNumber(next->UnlockLevel())));
}

// Searches the contents of all offers for the locked booster with the lowest unlock level. On a
// tie the one found first stays, because the comparison is strict.
std::shared_ptr<BoosterData> ShopPopup::NextBoosterToCome() const {
    std::shared_ptr<BoosterData> next;
    for (const BoosterBundleData& bundle : _boostersBundles) {
        for (const auto& [key, amount] : bundle.Content) {
            const std::shared_ptr<BoosterData> booster = BoosterManager::GetBoosterData(key);
            if (!booster || booster->IsUnlocked()) continue;
            if (IsInLevel() && booster->LevelType() != PlayerProfile::GetLevelType(M::MM()->LevelID())) continue;
            const auto number = [](const BoosterData& each) {
                return PlayerProfile::GetLevelNumber(each.UnlockLevel());
            };
            if (!next || number(*booster) < number(*next)) next = booster;
        }
    }
    return next;
}

bool ShopPopup::CanShowBoosterContent(const std::string& key, int /*amount*/) const {
    const auto booster = BoosterManager::GetBoosterData(key);
    if (!booster || !booster->IsUnlocked()) return false;
    return !IsInLevel() || booster->LevelType() == PlayerProfile::GetLevelType(M::MM()->LevelID());
}

Handle<engine::Object> ShopPopup::CreateBundlesLayout(engine::Object* parent, engine::TextAnchor anchor) const {
    const Handle<engine::Object> column = engine::Instantiate(_bundleGroupLayoutPrefab, parent);
    column->GetComponent<engine::LayoutGroup>()->childAlignment = anchor;
    return column;
}

// The order is the offer's index in _boostersBundles, not the tile's place on the shelf. The click
// needs it to find the offer again.
Handle<BundleObject> ShopPopup::CreateBundleObject(engine::Object* parent, const Handle<BoosterBundleObject>& prefab,
                                                   const BundleData& bundleData, int order) {
    const Handle<BoosterBundleObject> offer = engine::Instantiate(prefab, parent);
    offer->Init(bundleData.Name, bundleData.PriceString, bundleData.Tag, bundleData.CurrencyCode, bundleData.Content,
                {this, [this, order, offer] { OnBoosterBundleClick(order, offer); }});
    // The cast drops any fraction, as it does in OnBoosterBundleClick, so tile and purchase get
    // the same whole number.
    offer->SetPremiumPrice(static_cast<int>(bundleData.Price));
    return _currentBundleObjects.emplace_back(offer);
}

void ShopPopup::ClearItemsLayout() {
    Extensions::ClearAllChildrens(_content);
    _currentBundleObjects.clear();
}

Routine ShopPopup::RevealBundles() {
    // The loop walks a copy, because the tab may be rebuilt during a wait and change the list.
    // Tiles destroyed meanwhile are skipped by the null test.
    for (const Handle<BundleObject>& offer : engine::Snapshot(_currentBundleObjects)) {
        if (offer) offer->Show();
        co_await engine::RealSeconds(_showingBundlesInterval);
    }
}

void ShopPopup::OnBoosterBundleClick(int i, BoosterBundleObject* bundleObject) {
    const BoosterBundleData& offer = _boostersBundles.at(i);
    const auto celebrate = [this, bought = Handle(bundleObject)] { CelebratePurchase(bought); };
    M::PurchaseManager()->PurchaseBoosters("ShopPopup", offer.Content, static_cast<int>(offer.Price), {this, celebrate},
                                           {this, &ShopPopup::OnPurchaseFailure});
}

void ShopPopup::CelebratePurchase(BoosterBundleObject* bundleObject) {
    OnPurchaseSuccess();
    BoosterBundleSplash(bundleObject);
    const Handle<engine::Object> icon = bundleObject->GetObject()->FindDescendant("Icon");
    BoosterObjectIconController::FlyFromCentre(GetObject(), icon->GetComponent<engine::Image>()->sprite,
                                               icon->Position());
}

// Every tile is refreshed, not just the one bought. If no tab is selected, the boosters tab is
// opened.
void ShopPopup::OnPurchaseSuccess() {
    CurrencyBar().Refresh();
    for (const auto& offer : _currentBundleObjects) offer->Refresh();
    if (_selectedToggle == SelectedToggle::None) ShowBoosterBundles();
}

void ShopPopup::BoosterBundleSplash(BoosterBundleObject* purchasedBundle) { purchasedBundle->AnimateSplash(); }
