#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class Text;
}

/// Counts up the premium currency won in a minigame, star by star, and closes itself.
class MinigameGameplayRewardPopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;

    using Popup::Open;
    /// The amount must have been credited already.
    void Open(int premiumCurrencyEarned, int starsReached);
    /// Called by each star's collect animation.
    void IncrementCoinCountOnLabel();

    Handle<engine::Text> coinsLabel;
    std::vector<std::string> animationNames{"CollectCoin1", "CollectCoin2", "CollectCoin3"};

private:
    Routine ShowPremiumCurrencyAnimation(int starsReached);

    Handle<engine::Object> _premiumCurrencyCounter;
    Handle<engine::Object> _premiumCurrencyContainer;
    int _premiumCurrencyCountOnLabel = 0;
    int _scorePerStar = 0;
};

/// Congratulates the player on a finished minigame.
class MinigameCompletePopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;

    /// Called by its animation.
    void PlayLastCustomerSound();
};
