/*
 * Shows the player's balances in one of two panels under the same canvas and keeps the lives clock
 * going. A full refresh stops the running routines, works out from the profile which lives are
 * due, then starts a countdown and a delayed routine that refreshes again, so the cycle feeds
 * itself until the lives are full. Widgets lifted for a highlight are recorded with their old
 * place and go back before a panel is next shown or hidden. While the daily reward popup holds the
 * figures, the refreshes of both panels leave them as they are.
 */
#include "frontend/menus/currency_canvas.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/date_time_extension.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"
#include "economy/purchase_manager.h"
#include "economy/shop/shop_popup.h"
#include "frontend/menus/lives_refill.h"
#include "frontend/screen_helpers.h"
#include "goals/daily/daily_reward_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

constexpr const char* kLivesFull = "MAX";

/// The daily reward popup keeps the old figures up until its reward has been taken.
bool IsHeld() { return M::UI()->dailyRewardPopup && M::UI()->dailyRewardPopup->pauseRefreshCurrencyCanvas; }

int FullLives() { return M::CFG()->mainConfig->StartLivesCount(); }

void Write(engine::Text* text, int number) { text->SetText(std::to_string(number)); }

void PlayOnce(engine::Animator* animator, const std::string& state) {
    if (!animator) return;
    const engine::Animator::StateInfo current = animator->CurrentState();
    // A normalized time of 1 or more means that the state has played through. Below that a further
    // call leaves it running, so rewards that land close together don't throw the animation back
    // to its start.
    if (current.name != state || current.normalizedTime >= 1) animator->Play(state);
}

}  // namespace

void CurrencyCanvas::Describe(engine::Fields& fields) {
    fields("fullCanvasParent", _fullCanvasParent);
    fields("virtualCurrencyObject", _virtualCurrencyObject);
    fields("premiumCurrencyObject", _premiumCurrencyObject);
    fields("livesObject", _livesObject);
    fields("crownsObject", _crownsObject);
    fields("virtualCurrencyObjectAnimator", _virtualCurrencyObjectAnimator, engine::optional);
    fields("premiumCurrencyObjectAnimator", _premiumCurrencyObjectAnimator, engine::optional);
    fields("livesObjectAnimator", _livesObjectAnimator, engine::optional);
    fields("addButton", _addButton);
    fields("livesCountText", _livesCountText);
    fields("simpleCanvasParent", _simpleCanvasParent);
    fields("simplePremiumPanel", _simplePremiumPanel);
    fields("simplePremiumCountText", _simplePremiumCountText);
    fields("simpleVirtualPanel", _simpleVirtualPanel);
    fields("simpleVirtualCountText", _simpleVirtualCountText);
    fields("onTopCanvas", _onTopCanvas);
    fields("heartsIcon", _heartsIcon);
    fields.Method("OnLifesButtonClick", this, &CurrencyCanvas::OnLifesButtonClick);
    fields.Method("OnAddClick", this, &CurrencyCanvas::OnAddClick);
}

void CurrencyCanvas::OnCreate() {
    // These texts are not described fields: each is found as the first text under its widget, so
    // adding another text to a widget can change which one receives the figures.
    const auto firstText = [](const engine::Object* widget) { return widget->GetComponentInChildren<engine::Text>(); };
    _livesTimerText = firstText(_livesObject);
    _premiumCurrencyCountText = firstText(_premiumCurrencyObject);
    _virtualCurrencyCountText = firstText(_virtualCurrencyObject);
    _crownsCountText = firstText(_crownsObject);
    GetCanvas()->SetEnabled(false);
}

// Hide drops only TimeUpdate, so this subscription goes on refreshing the full panel while the
// canvas is hidden.
void CurrencyCanvas::Start() { M::EM()->TimeRefreshed.Subscribe(this, &CurrencyCanvas::RefreshFullPanel); }

void CurrencyCanvas::Update() {
    if (!C::IF_DEBUG_MODE || !engine::Service<engine::Input>().Keyboard(engine::Key::B).released) return;
    if (M::PP()->HasInfiniteLifes() || M::LM()->CutsceneOnJournal()) return;
    M::PP()->RemoveLife();
    Refresh();
}

void CurrencyCanvas::Init(const std::string& heartTimeLeft) { _livesTimerText->SetText(heartTimeLeft); }

Handle<engine::Canvas> CurrencyCanvas::GetCanvas() const { return GetComponent<engine::Canvas>(); }

Handle<engine::Object> CurrencyCanvas::WidgetOf(PriceCurrency currency) const {
    switch (currency) {
        case PriceCurrency::Hearts: return _livesObject;
        case PriceCurrency::Premium: return _premiumCurrencyObject;
        case PriceCurrency::Virtual: return _virtualCurrencyObject;
        case PriceCurrency::Crown: return _crownsObject;
        // A currency with no widget gives null, which HighlightCurrencies skips.
        default: return nullptr;
    }
}

void CurrencyCanvas::Show(bool showAddButton, bool showOnTop) {
    // Lifted widgets go home first, so that the full panel is complete again and a new highlight
    // records places inside it, not on the top canvas.
    PutWidgetsBack();
    _fullCanvasParent->SetActive(true);
    for (PriceCurrency currency : engine::EnumValues<PriceCurrency>()) frontend::SetShown(WidgetOf(currency), true);
    _simpleCanvasParent->SetActive(false);
    if (C::IF_ENABLE_FREE_TO_PLAY) frontend::SetClickAction(_addButton, this, &CurrencyCanvas::OnAddClick);

    if (showOnTop) {
        GetObject()->SetAsLastSibling();
    } else {
        GetObject()->SetAsFirstSibling();
    }
    // Dropped before it is added, so that repeated calls to Show leave one subscription and not
    // several.
    M::EM()->TimeUpdate.UnsubscribeAll(this);
    M::EM()->TimeUpdate.Subscribe(this, &CurrencyCanvas::OnTimeUpdate);
    _addButton->SetActive(showAddButton);
    GetCanvas()->SetEnabled(true);
    Refresh();
}

void CurrencyCanvas::ShowSimple(const std::vector<PriceCurrency>& currencies) {
    PutWidgetsBack();
    GetCanvas()->SetEnabled(true);
    _fullCanvasParent->SetActive(false);
    _simpleCanvasParent->SetActive(true);
    GetObject()->SetAsLastSibling();
    _simpleVirtualPanel->SetActive(engine::Contains(currencies, PriceCurrency::Virtual));
    _simplePremiumPanel->SetActive(engine::Contains(currencies, PriceCurrency::Premium));
    // Both figures are written whichever of the two panels is on.
    WriteSimpleBalances();
}

void CurrencyCanvas::Hide() {
    PutWidgetsBack();
    M::EM()->TimeUpdate.UnsubscribeAll(this);
    // Disabling the canvas and not the object leaves the routines running, so lives that fall due
    // meanwhile are still added.
    GetCanvas()->SetEnabled(false);
}

void CurrencyCanvas::HighlightCurrencies(const std::vector<PriceCurrency>& currencies) {
    Show(true, false);
    // Show has just switched widgets on, so the layout has to settle before their positions are
    // recorded as the ones to return to.
    engine::Layout::Flush();
    for (PriceCurrency currency : currencies) {
        const Handle<engine::Object> widget = WidgetOf(currency);
        if (!widget) continue;
        _lifted.push_back({widget, widget->SiblingIndex(), engine::RectTransform::Of(widget)->AnchoredPosition()});
        widget->SetParent(_onTopCanvas);
    }
}

void CurrencyCanvas::ShowCurrenciesForUpgrades() {
    HighlightCurrencies({PriceCurrency::Premium, PriceCurrency::Virtual, PriceCurrency::Hearts});
}

void CurrencyCanvas::PutWidgetsBack() {
    // The last widget lifted goes back first, because each index was recorded after the earlier
    // ones had left. If the widgets at 0 and 1 are lifted in that order, both are recorded at 0;
    // putting the second back at 0 and then the first at 0 pushes the second to 1 again. The other
    // order would swap them.
    for (; !_lifted.empty(); _lifted.pop_back()) {
        const Home& home = _lifted.back();
        home.widget->SetParent(_fullCanvasParent);
        home.widget->SetSiblingIndex(home.siblingIndex);
        engine::RectTransform::Of(home.widget)->SetAnchoredPosition(home.anchoredPosition);
    }
}

void CurrencyCanvas::Refresh() {
    // Runs even when the compact panel is showing, since the lives due and their routines are
    // dealt with there.
    RefreshFullPanel();
    if (_simpleCanvasParent->IsActiveSelf()) RefreshSimplePanel();
}

void CurrencyCanvas::RefreshFullPanel() {
    // The clock can answer before the profile has been read.
    if (!M::IsPPInitialized() || IsHeld()) return;
    // Each refresh starts its own routines; without this, several countdowns would write to one
    // text. The call may come from RefreshAfter or EndInfiniteLivesAfter, so nothing in those may
    // rely on running after Refresh.
    StopAllRoutines();
    const bool infinite = M::PP()->HasInfiniteLifes();
    if (infinite) {
        ShowInfiniteLives();
    } else {
        RefillLives();
    }
    _livesCountText->SetActive(!infinite);
    _heartsIcon->imageSkinType = infinite ? Root::ImageSkinType::F2PInfiniteLife : Root::ImageSkinType::F2PLife;
    _heartsIcon->UIGameSkin();
    WriteBalances();
    SetEpisodesCrownsProgress();
}

// CountDown only writes the text; ending the infinite lives rests on the other routine.
void CurrencyCanvas::ShowInfiniteLives() {
    const engine::TimeSpan timeLeft = M::PP()->GetInfiniteLivesTimeLeft();
    StartRoutine(EndInfiniteLivesAfter(timeLeft));
    StartRoutine(CountDown(timeLeft));
}

void CurrencyCanvas::RefillLives() {
    PlayerProfile& profile = *M::PP();
    // Whatever its name suggests, GetLiveTimeSpanRemaining is passed as the time already elapsed,
    // which Compute divides by the minutes per life.
    const auto refill =
        LivesRefill::Compute(profile.GetLifes(), FullLives(), M::CFG()->mainConfig->RetriveLifeOvertime(),
                             M::TimeManager()->GetLiveTimeSpanRemaining());
    if (refill.livesEarned > 0) {
        profile.AddLifes(refill.livesEarned);
        // The timestamp moves together with the lives; otherwise the same elapsed time would earn
        // them again at the next refresh.
        profile.SetLiveRetrieveTimestamp(M::TimeManager()->CurrentDateTime());
        profile.ForcedSave();
    }
    Write(_livesCountText, profile.GetLifes());
    // With full lives no routine is started, so the clock begins again only at a refresh made
    // after a life has been spent.
    if (!refill.timeToNextLife) return _livesTimerText->SetText(kLivesFull);
    StartRoutine(RefreshAfter(*refill.timeToNextLife));
    StartRoutine(CountDown(*refill.timeToNextLife));
}

Routine CurrencyCanvas::CountDown(engine::TimeSpan timeLeft) {
    // Counted from the start, since each wait overshoots by a part of a frame.
    const double start = engine::Time::RealNow();
    for (int second = 0; second <= timeLeft.TotalSeconds() && !IsHeld();) {
        _livesTimerText->SetText((timeLeft - engine::TimeSpan::FromSeconds(second)).ToClockString());
        // Waits for the next whole second since the start, not for a full second: at 4.25 seconds,
        // with second at 4, the wait is 0.75.
        co_await engine::RealSeconds(static_cast<float>(start + second + 1 - engine::Time::RealNow()));
        // Taken from the clock and not counted up, so after a stall that ends at 9.3 seconds the
        // text jumps straight to second 9.
        second = engine::FloorToInt(engine::Time::RealNow() - start);
    }
}

Routine CurrencyCanvas::RefreshAfter(engine::TimeSpan delay) {
    co_await engine::RealSeconds(static_cast<float>(delay.TotalSeconds()));
    // No life is added here: the refresh works out the elapsed time anew and adds what is due.
    Refresh();
}

Routine CurrencyCanvas::EndInfiniteLivesAfter(engine::TimeSpan delay) {
    co_await engine::RealSeconds(static_cast<float>(delay.TotalSeconds()));
    // Tops the lives up to full, and the floor of 0 keeps a surplus: with 7 lives where 5 are
    // full, nothing is added or taken. The trigger must be off before the refresh, or that would
    // take the infinite branch again.
    M::PP()->AddLifes(std::max(FullLives() - M::PP()->GetLifes(), 0));
    M::PP()->SetInfiniteLivesTrigger(false);
    Refresh();
}

void CurrencyCanvas::RefreshSimplePanel() {
    if (!IsHeld()) WriteSimpleBalances();
}

void CurrencyCanvas::RefreshCurrencies() {
    const PlayerProfile& profile = *M::PP();
    _livesCountText->SetActive(!profile.HasInfiniteLifes());
    if (profile.HasInfiniteLifes()) {
        _livesTimerText->SetText(profile.GetInfiniteLivesTimeLeft().ToClockString());
    } else {
        Write(_livesCountText, profile.GetLifes());
        // No countdown is started here, so below full lives the text stays blank until one already
        // running writes it next.
        _livesTimerText->SetText(profile.GetLifes() >= FullLives() ? kLivesFull : "");
    }
    WriteBalances();
}

void CurrencyCanvas::WriteBalances() {
    Write(_virtualCurrencyCountText, M::PP()->GetVirtualCurrency());
    Write(_premiumCurrencyCountText, M::PP()->GetPremiumCurrency());
}

void CurrencyCanvas::WriteSimpleBalances() {
    Write(_simpleVirtualCountText, M::PP()->GetVirtualCurrency());
    Write(_simplePremiumCountText, M::PP()->GetPremiumCurrency());
}

// The crowns figure is the number of completed level objectives, not a currency balance.
void CurrencyCanvas::SetEpisodesCrownsProgress() { Write(_crownsCountText, M::PP()->GetCompletedLevelObjectives()); }

void CurrencyCanvas::OnTimeUpdate(engine::DateTime date) {
    // Shares its text with CountDown, so whichever wrote last is what the player sees.
    _livesTimerText->SetText(DateTimeExtension::ConvertToUIString(date));
}

void CurrencyCanvas::AnimateFlyingObjects(PriceCurrency priceCurrency) {
    switch (priceCurrency) {
        case PriceCurrency::Virtual: return PlayOnce(_virtualCurrencyObjectAnimator, "currecies_CoinsCounter");
        case PriceCurrency::Premium: return PlayOnce(_premiumCurrencyObjectAnimator, "currecies_DiamondsCounter");
        case PriceCurrency::Hearts: return PlayOnce(_livesObjectAnimator, "currecies_LiveIcon");
        // Crowns have no animation of their own here. The three animators are optional, and
        // PlayOnce passes over one that is not set.
        default: return;
    }
}

void CurrencyCanvas::OnAddClick() { M::UI()->shopPopup->OpenBoostersTab(); }

void CurrencyCanvas::OnLifesButtonClick() {
    M::UI()->shopPopup->OpenLifesShop();
    DebugManager::Log(M::TimeManager()->GetLiveTimeSpanRemaining().ToString());
}
