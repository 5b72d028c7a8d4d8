/*
 * Sells one item at a time, a booster or a life, on a panel whose labels and buttons serve both.
 * InitBooster and InitLife start with Reset, fill the panel, and give the buttons handlers that
 * pass the purchase to the purchase manager. For lives, a countdown may also run in the
 * description; the TimeRefreshed event restarts it, and when it runs out the shop popup closes.
 * The _showingLives flag keeps that event from touching the panel while it is hidden or shows a
 * booster.
 */
#include "economy/shop/purchase_panel.h"

#include "core/event_manager.h"
#include "core/extensions.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/purchase_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/shop/shop_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

using engine::TimeSpan;

namespace {

// A press on the purchase button disables it, so a new offer has to enable it again, whatever
// happened to the last one.
void Offer(engine::Button& button, bool shown, Action action) {
    button.SetActive(shown);
    button.SetEnabled(true);
    button.SetOnClick(std::move(action));
}

// Boosters and lives share one description label, so each filling sets the text skin it needs.
void Reskin(Root::SkinableText& text, Root::TextSkinType skin) {
    text.skinType = skin;
    text.UIGameSkin();
}

}  // namespace

void PurchasePanel::Describe(engine::Fields& fields) {
    ShopPanel::Describe(fields);
    fields("header", _header);
    fields("boosterObjectPrefab", boosterObjectPrefab);
    fields("LifeObjectPrefab", LifeObjectPrefab);
    fields("itemParent", itemParent);
    fields("purchaseDescription", purchaseDescription);
    fields("countText", countText);
    fields("priceText", priceText);
    fields("pricePanel", pricePanel);
    fields("purchaseButton", _purchaseButton);
    fields("watchAdButton", _watchAdButton);
    fields("closeButton", _closeButton);
    fields("shortFace", priceLook.shortFace, engine::optional);
    fields("shortPriceColor", priceLook.shortPriceColor, engine::optional);
}

// The event can come at any moment, also while no lives are shown; RefreshLifesTimer checks for
// that itself.
void PurchasePanel::Start() { M::EM()->TimeRefreshed.Subscribe(this, &PurchasePanel::RefreshLifesTimer); }

void PurchasePanel::Hide() {
    ShopPanel::Hide();
    // A countdown left running would close the shop popup when its time ran out, even though this
    // panel is no longer on show.
    StopAllRoutines();
    _showingLives = false;
}

/// Leaves nothing of the item shown before, least of all its way of being bought.
void PurchasePanel::Reset(Action onClose) {
    StopAllRoutines();
    _showingLives = false;
    Extensions::ClearAllChildrens(itemParent);
    countText->SetText("");
    pricePanel->SetActive(false);
    Offer(*_purchaseButton, false, {});
    Offer(*_watchAdButton, false, {});
    _closeButton->SetOnClick(std::move(onClose));
}

void PurchasePanel::InitBooster(const std::string& boosterId, Action onPurchaseAction, Action onFailAction,
                                Action onClose) {
    Reset(std::move(onClose));
    if (const auto booster = BoosterManager::GetBoosterData(boosterId)) {
        engine::Instantiate(boosterObjectPrefab, itemParent)->Init(boosterId, {}, true, true, false);
        _header->SetText(M::LANG()->Item(booster->DisplayName()));
        Reskin(*purchaseDescription, Root::TextSkinType::BoosterDesc);
        purchaseDescription->SetText(M::LANG()->Item(booster->Description()));
    }
    OfferBooster(boosterId, std::move(onPurchaseAction), std::move(onFailAction));
}

void PurchasePanel::OfferBooster(const std::string& boosterId, Action onPurchaseAction, Action onFailAction) {
    const auto& sheet = M::MM()->InGamePurchasesSheet();
    const InGamePurchasesSheetData* row = sheet ? sheet->GetDataOfBundleWith(boosterId) : nullptr;
    // Without a row, or with a price that is not a number, there is nothing to charge. Reset has
    // already hidden the price and both buttons, so returning here leaves the booster on show but
    // not for sale.
    if (!row) {
        DebugManager::LogError("Trying to show popup to buy boosters " + boosterId +
                               ", but couldn't find bundle that contains only this booster in Economy Sheet.");
        return;
    }
    const std::optional<int> price = engine::ParseInt(row->price);
    if (!price) {
        DebugManager::LogError("Couldnt parse price of bundle " + row->id + ". Price: " + row->price);
        return;
    }

    // The row was looked up as the bundle with just this booster, so its content is expected to
    // have an entry under this id.
    const int count = PurchaseManager::DecodeContentToString(row->content).at(boosterId);
    _price = *price;
    priceText->SetText(std::to_string(_price));
    countText->SetText(fmt::format("{} {}", M::LANG()->Item("ui_buy"), count));
    pricePanel->SetActive(true);
    ShowWhetherAffordable(_price);
    // The handler outlives this call and therefore holds its own copies of the id, the count and
    // the actions. The price is not among them: it is read from _price at the press, and a new
    // offer replaces both together.
    Offer(*_purchaseButton, true,
          {this, [=, this] { OnPurchaseBoosterButtonClick(boosterId, count, onPurchaseAction, onFailAction); }});
}

// Short of gems, the button still takes the press, which the purchase refuses by showing the shop's offers.
void PurchasePanel::ShowWhetherAffordable(int price) {
    priceLook.Show(*_purchaseButton, M::PP()->GetPremiumCurrency() >= price);
}

void PurchasePanel::OnPurchaseBoosterButtonClick(const std::string& boosterId, int count, Action onPurchaseAction,
                                                 Action onFailAction) {
    // Disabled before the purchase starts, so a second tap cannot buy the same offer again.
    _purchaseButton->SetEnabled(false);
    M::PurchaseManager()->PurchaseBooster("PurchasePanel_BoosterButton", boosterId, count, _price,
                                          std::move(onPurchaseAction), std::move(onFailAction));
    M::PP()->ForcedSave();
}

void PurchasePanel::InitLife(int cost, Action onPurchaseAction, Action onFailAction, Action onClose) {
    // Passed as a copy, because the handler of the ad button needs onClose as well.
    Reset(onClose);
    // Has to follow Reset, which clears the flag, and come before RefreshLifesTimer, which does
    // nothing without it.
    _showingLives = true;
    const PlayerProfile& profile = *M::PP();
    const bool outOfLives = profile.GetLifes() <= 0;
    _header->SetText(M::LANG()->Item(outOfLives ? "ui_outOfLives" : "ui_livesCapHeader"));
    pricePanel->SetActive(outOfLives);
    priceText->SetText(std::to_string(cost));
    ShowWhetherAffordable(cost);
    ShowLifeIcon();
    Reskin(*purchaseDescription, Root::TextSkinType::LivesText);

    // A life is on offer at zero lives with no infinite lives running. With 0 lives but infinite
    // time left, both buttons stay hidden.
    const bool needsLife = outOfLives && !profile.HasInfiniteLifes();
    // With a daily limit of 3, the ad is still offered after two views and gone after the third,
    // while the purchase button stays.
    const bool adsLeft = profile.GetLivesAdsToday() < GameData::Config().DailyLivesAdsLimit();
    Offer(*_purchaseButton, needsLife,
          {this, [=, this] { OnPurchaseLifeButtonClick(cost, onPurchaseAction, onFailAction); }});
    Offer(*_watchAdButton, needsLife && adsLeft, {this, [this, onClose] { OnWatchAdButtonClick(onClose); }});
    // Fills the description at once instead of waiting for the next TimeRefreshed. It comes last
    // because it may also replace the header set above.
    RefreshLifesTimer();
}

// While lives are infinite the number means nothing, so it is hidden and the heart wears its
// infinite skin.
void PurchasePanel::ShowLifeIcon() {
    const bool infinite = M::PP()->HasInfiniteLifes();
    const Handle<engine::Object> icon = engine::Instantiate(LifeObjectPrefab, itemParent);
    const auto count = icon->GetComponentInChildren<engine::Text>();
    count->SetText(std::to_string(M::PP()->GetLifes()));
    count->SetActive(!infinite);
    const auto heart = icon->GetComponentInChildren<Root::SkinableImage>();
    heart->imageSkinType = infinite ? Root::ImageSkinType::F2PInfiniteLife : Root::ImageSkinType::F2PLife;
    heart->UIGameSkin();
}

// Infinite lives are checked first, as they matter more than the count. Otherwise, with a
// StartLivesCount of 5, a player with 5 lives sees the fixed text for full lives, and one with 4
// sees the countdown to the next.
void PurchasePanel::RefreshLifesTimer() {
    if (!_showingLives) return;
    // Each call starts afresh; without this, every event would add another countdown writing to
    // the same label.
    StopAllRoutines();
    const LangManager& lang = *M::LANG();
    const TimeManager& clock = *M::TimeManager();
    if (M::PP()->HasInfiniteLifes()) {
        // The ordinary count may be zero while infinite lives run, and InitLife has then set the
        // header for being out of lives.
        _header->SetText(lang.Item("ui_livesCapHeader"));
        StartRoutine(CountDown(clock.GetInfiniteLiveTimeSpanRemaining(), lang.Item("ui_time_to_infinite_heart")));
    } else if (M::PP()->GetLifes() >= GameData::Config().StartLivesCount()) {
        purchaseDescription->SetText(lang.Item("ui_livesCap"));
    } else {
        StartRoutine(CountDown(clock.GetTimeToRefillNextHeart(), lang.Item("ui_time_to_next_heart")));
    }
}

// Both parameters are taken by value, since the routine goes on over many frames after its caller
// has returned. The time left decides just when to stop, measured on the real clock: given 90
// seconds, it writes until more than 90 have passed.
Routine PurchasePanel::CountDown(TimeSpan timeLeft, std::string caption) {
    const double start = engine::Time::RealNow();
    while (TimeSpan::FromSeconds(engine::Time::RealNow() - start) <= timeLeft) {
        // The digits are copied from the timer on the currency bar, so the two places show the
        // same time.
        purchaseDescription->SetText(caption + "\n" + M::UI()->currencyCanvas->LivesTimerText()->GetText());
        co_await engine::NextFrame();
    }
    M::UI()->shopPopup->Close();
}

void PurchasePanel::OnPurchaseLifeButtonClick(int cost, Action onPurchaseAction, Action onFailAction) {
    // Stops the running countdown, which could otherwise close the shop popup during the purchase.
    StopAllRoutines();
    _purchaseButton->SetEnabled(false);
    M::PurchaseManager()->PurchaseLives("PurchasePanel_LifeButton", 1, cost, std::move(onPurchaseAction),
                                        std::move(onFailAction));
    M::PP()->ForcedSave();
}

void PurchasePanel::OnWatchAdButtonClick(Action onClose) {
    StopAllRoutines();
    // The panel is closed before the ad is asked for. The life is not given here but in
    // RewardForAd, which is handed over as the callback.
    onClose();
    M::EM()->OnUserOptToWatchAd({this, &PurchasePanel::RewardForAd}, "AddLifes");
}

// Besides giving the life, this counts the view towards the daily limit that InitLife checks.
// Saving comes last, so that the profile holds both changes.
void PurchasePanel::RewardForAd() {
    M::PP()->AddLifes(1);
    M::PP()->AddLivesAdToday();
    M::UI()->currencyCanvas->Refresh();
    M::PP()->Save();
}
