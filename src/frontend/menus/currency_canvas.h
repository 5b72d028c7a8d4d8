#pragma once

#include "engine/engine.h"
#include "engine/platform/date_time.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace Root {
class SkinableImage;
}  // namespace Root

enum class PriceCurrency;

/// The bar of lives, coins, premium currency and crowns, in a full and a compact form. Lives come back with time only
/// through its full refresh.
class CurrencyCanvas : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init(const std::string& heartTimeLeft);

    // Showing
    void Show(bool showAddButton, bool showOnTop);
    /// The compact form, which knows only coins and premium currency.
    void ShowSimple(const std::vector<PriceCurrency>& currencies);
    /// The countdowns go on.
    void Hide();
    /// Lifts these widgets above the popups until the next Show or Hide.
    void HighlightCurrencies(const std::vector<PriceCurrency>& currencies);
    void ShowCurrenciesForUpgrades();

    // Refreshing
    void Refresh();
    void OnCurrencyChange() { Refresh(); }
    void RefreshFullPanel();
    void RefreshSimplePanel();
    /// Writes the figures, with no top-up and no countdown.
    void RefreshCurrencies();
    void SetEpisodesCrownsProgress();

    // Flying rewards
    void AnimateFlyingObjects(PriceCurrency priceCurrency);
    Vec3 GetVirtualCurrencyPosition() const { return _virtualCurrencyObject->Position(); }
    Vec3 GetPremiumCurrencyObjectPosition() const { return _premiumCurrencyObject->Position(); }
    Vec3 GetPlayerLivesObjectPosition() const { return _livesObject->Position(); }
    Vec3 GetCrownsObjectPosition() const { return _crownsObject->Position(); }

    Handle<engine::Text> LivesTimerText() const { return _livesTimerText; }
    void OnAddClick();
    void OnLifesButtonClick();

private:
    void OnCreate() override;
    void Start() override;
    void Update() override;

    Handle<engine::Canvas> GetCanvas() const;
    Handle<engine::Object> WidgetOf(PriceCurrency currency) const;
    void PutWidgetsBack();
    void WriteBalances();
    void WriteSimpleBalances();
    void ShowInfiniteLives();
    void RefillLives();
    void OnTimeUpdate(engine::DateTime date);
    Routine CountDown(engine::TimeSpan timeLeft);
    Routine RefreshAfter(engine::TimeSpan delay);
    Routine EndInfiniteLivesAfter(engine::TimeSpan delay);

    Handle<engine::Object> _fullCanvasParent, _onTopCanvas;
    Handle<engine::Object> _virtualCurrencyObject, _premiumCurrencyObject, _livesObject, _crownsObject;
    Handle<engine::Animator> _virtualCurrencyObjectAnimator, _premiumCurrencyObjectAnimator, _livesObjectAnimator;
    Handle<engine::Button> _addButton;
    Handle<engine::Text> _livesCountText, _livesTimerText;
    Handle<engine::Text> _premiumCurrencyCountText, _virtualCurrencyCountText, _crownsCountText;
    Handle<Root::SkinableImage> _heartsIcon;

    Handle<engine::Object> _simpleCanvasParent, _simplePremiumPanel, _simpleVirtualPanel;
    Handle<engine::Text> _simplePremiumCountText, _simpleVirtualCountText;

    /// Where the lifted widgets belong.
    struct Home {
        Handle<engine::Object> widget;
        int siblingIndex;
        Vec2 anchoredPosition;
    };
    std::vector<Home> _lifted;
};
