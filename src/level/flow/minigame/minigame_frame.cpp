// How a minigame uses the shared popup: its pads, its time slider and its stars.

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/world/mechanics/item_maker.h"
#include "ui/ui_manager.h"

namespace {

using ButtonHandler = std::pair<Handle<engine::Button>, void (Minigame::*)()>;

// Pairs the popup's buttons with the Minigame methods they run. PreparePopup and ReleasePopup both
// build the list here, so a button added here is subscribed and unsubscribed alike.
std::vector<ButtonHandler> HandlersFor(const MinigamePopup& popup) {
    std::vector<ButtonHandler> handlers = {
        {popup.upButton, &Minigame::OnUpMiniGame},
        {popup.downButton, &Minigame::OnDownMiniGame},
        {popup.leftButton, &Minigame::OnLeftMiniGame},
        {popup.rightButton, &Minigame::OnRightMiniGame},
        {popup.rotateRightButton, &Minigame::OnRightRotateMiniGame},
        {popup.rotateLeftButton, &Minigame::OnLeftRotateMiniGame},
        {popup.PlayButton, &Minigame::OnPlayButtonMinigame},
        {popup.RestartButton, &Minigame::OnMinigameRestart},
    };
    for (const auto& button : popup.closeButton) handlers.emplace_back(button, &Minigame::OnCloseMiniGameByX);
    // The pads are optional in the popup, and the callers use the buttons without a null check, so
    // missing ones are dropped here.
    std::erase_if(handlers, [](const ButtonHandler& handler) { return !handler.first; });
    return handlers;
}

// Switches the parts on or off and skips null ones, so a popup without some pads can still be
// toggled.
template <class Parts>
void Show(const Parts& parts, bool show) {
    for (const auto& part : parts) {
        if (part) part->SetActive(show);
    }
}

// Without a new sprite the image keeps the one it has.
void ReplaceSprite(engine::Image* image, const Asset<engine::Sprite>& sprite) {
    if (image && sprite) image->sprite = sprite;
}

/// The rate that drains `distance` in `seconds`. Times that leave no room between two stars count as one second.
float DrainRate(float distance, int seconds) { return distance / static_cast<float>(std::max(seconds, 1)); }

}  // namespace

// Sets up the shared popup for this minigame. Without a popup it stops before the slider is set;
// the toggles and DisplayStar then do nothing, as they test for the popup first.
void Minigame::PreparePopup() {
    if (!timelineEvent && !IsOfType(RewardMinigameType::storyBasedMinigame)) basedOnTimeMinigame = true;
    if (IsOfType(RewardMinigameType::restockBasedMinigame) && restockItemMaker) {
        restockItemMaker->SetItemMakerAsMinigameRestock();
    }
    _minigamePopup = M::UI()->minigamePopup1024x768;
    if (!_minigamePopup) return;

    // The stars' sprites must be saved before ToggleScoreGameobject, which runs ShowAllStars and
    // may put the restock sprites on the same images. Saved later, those would be taken for the
    // originals.
    _minigamePopup->SetInitialStarsIcons();
    ToggleFrame(true);
    ToggleCloseButton(_isClosable);
    ToggleScoreGameobject(basedOnTimeMinigame);
    _minigamePopup->ToggleStars(IsOfType(RewardMinigameType::coinBasedMinigame));
    _minigamePopup->ToggleSpecialCurrency(IsOfType(RewardMinigameType::premiumCurrencyBasedMinigame));
    for (const auto& [button, handler] : HandlersFor(*_minigamePopup)) {
        // Unsubscribing first keeps a click from running the handler twice when the popup is
        // prepared again without a release in between.
        button->onClick.Unsubscribe(this, handler);
        button->onClick.Subscribe(this, handler);
    }

    // The marks are stored by star number less one. The index starts at 2, the third star, because
    // the slider falls from 1 and with the default marks meets 0.75 first, then 0.5 and 0.25.
    starProgress = {_minigamePopup->star1Progress, _minigamePopup->star2Progress, _minigamePopup->star3Progress};
    progresIndex = engine::Count(starProgress) - 1;
    minigameSlider = _minigamePopup->progressSlider;
    minigameSlider->SetValue(1);
    // Both start from the value read back from the slider, so the first drain rate and the first
    // crossing test begin where the slider really stands.
    previousSliderValue = initVal = minigameSlider->Value();
    sliderStop = false;
}

void Minigame::ReleasePopup() {
    if (!_minigamePopup) return;
    _minigamePopup->CloseWithoutCallback();
    ToggleCloseButton(false);
    TogglePlayPad(false);
    TogglePads(false);
    ToggleRotationPads(false);
    ToggleScoreGameobject(false);
    ToggleRestartPad(false);
    ToggleFrame(false);
    // This must follow ToggleScoreGameobject, which runs ShowAllStars even when hiding and would
    // put a restock minigame's sprites back on the shared images.
    _minigamePopup->ResetToInitialStarsIcons();
    for (const auto& [button, handler] : HandlersFor(*_minigamePopup)) button->onClick.Unsubscribe(this, handler);
}

void Minigame::ToggleFrame(bool show) {
    if (!_minigamePopup) return;
    for (const Handle<engine::Image>& image : _minigamePopup->frameObjects) image->SetEnabled(show);
}

void Minigame::ToggleCloseButton(bool show) {
    if (_minigamePopup) Show(_minigamePopup->closeButton, show);
}

void Minigame::ToggleScoreGameobject(bool show) {
    if (!_minigamePopup) return;
    ShowAllStars();
    Show(_minigamePopup->starsObjects, show);
}

void Minigame::TogglePads(bool show) {
    const MinigamePopup* popup = _minigamePopup;
    if (popup) Show(std::array{popup->upButton, popup->downButton, popup->leftButton, popup->rightButton}, show);
}

void Minigame::ToggleRotationPads(bool show) {
    if (_minigamePopup) Show(std::array{_minigamePopup->rotateRightButton, _minigamePopup->rotateLeftButton}, show);
}

void Minigame::TogglePlayPad(bool show) {
    if (_minigamePopup) Show(std::array{_minigamePopup->PlayButton}, show);
}

void Minigame::ToggleRestartPad(bool show) {
    if (_minigamePopup) Show(std::array{_minigamePopup->RestartButton}, show);
}

void Minigame::DecreaseProgressBar(float value) {
    if (minigameSlider) minigameSlider->SetValue(minigameSlider->Value() - value);
}

// Moves the time slider on by one frame. The rate is chosen before the move and the stars are
// judged after it, so that the crossing test compares the values on both sides of this step.
void Minigame::DecreaseSlider() {
    if (!minigameSlider) return;
    ChooseDrainRate();
    DecreaseProgressBar(timeSlice * engine::Time::Delta());
    // False means that the time ran out and the player did not break off. The slider left at 0
    // also matters later: MinigameTimeManagement::RewardNestedGameplay pays nothing unless it is
    // above 0.
    if (minigameSlider->Value() <= 0) OnMinigameFinish(false);
    LoseStarsPassed();
}

// Each stretch has its own rate, so that the slider passes every mark at that star's time.
void Minigame::ChooseDrainRate() {
    // The star count serves as a one-based index into the marks, so counts outside 1 to 3 must
    // stop here. With no star left, the last rate stays in force.
    if (starsReached < 1 || starsReached > engine::Count(starProgress)) return;
    // At or below the mark of the highest star still held, the rate is left alone until
    // LoseStarsPassed lowers the count.
    if (minigameSlider->Value() <= starProgress[starsReached - 1]) return;
    switch (starsReached) {
        // The thresholds count from the start, so the second stretch gets the difference of two.
        // With marks at 0.75 and 0.5 and thresholds of 20 and 50 seconds, the third star's stretch
        // drains 0.25 / 20 = 0.0125 a second, and the next 0.25 / 30, about 0.0083.
        case 3: timeSlice = DrainRate(initVal - starProgress[2], star3Treshold); break;
        case 2: timeSlice = DrainRate(starProgress[2] - starProgress[1], star2Treshold - star3Treshold); break;
        default: timeSlice = DrainRate(starProgress[1], star1Treshold - star2Treshold); break;
    }
}

// Keeps the icons and the star count in step with the slider by two separate tests: the icon
// follows progresIndex, while starsReached follows the marks crossed since the previous call.
void Minigame::LoseStarsPassed() {
    const float value = minigameSlider->Value();
    if (!finished && value <= starProgress[progresIndex]) {
        DisplayStar(progresIndex, false);
        // Stopping at 0 keeps the index inside the array after the first star's mark.
        progresIndex = std::max(progresIndex - 1, 0);
    }
    // A fall from 0.76 to 0.74 crosses 0.75 and counts, while the next step to 0.72 does not count
    // again. A value of exactly 0.75 already locks the icon above, but lowers the count on the
    // next step down.
    const auto isPassed = [&](float mark) { return previousSliderValue >= mark && value < mark; };
    if (std::ranges::any_of(starProgress, isPassed)) {
        --starsReached;
        DebugManager::Log("<color=yellow>STAR LOST</color>");
    }
    // Stored last, since the crossing test needs the value from the previous call.
    previousSliderValue = value;
}

void Minigame::RefreshStars() {
    for (int star = 0; star < engine::Count(starProgress); ++star) DisplayStar(star, true);
}

// Plays the unlock or lock animation of one reward icon. The star number runs from 0 to 2; at()
// throws for any other.
void Minigame::DisplayStar(int starNumber, bool show) {
    if (!_minigamePopup) return;
    const bool isPremium = IsOfType(RewardMinigameType::premiumCurrencyBasedMinigame);
    // The icon is a copy, so putting in the restock animator leaves the popup's own entry alone.
    // Its image handle still leads to the shared image, whose sprite does change.
    MinigamePopup::RewardIcon icon =
        (isPremium ? _minigamePopup->specialCurrencies : _minigamePopup->stars).at(starNumber);
    if (IsOfType(RewardMinigameType::restockBasedMinigame)) {
        ReplaceSprite(icon.image, restockItemSprites);
        if (restockItemAnimators) icon.animator = restockItemAnimators;
    }
    if (!icon.image || !icon.animator) return;
    icon.animator->SetTrigger(show ? MinigamePopup::MINIGAME_ANIMATION_UNLOCK_STATE_TRIGGER
                                   : MinigamePopup::MINIGAME_ANIMATION_LOCK_STATE_TRIGGER);
}

// Dresses the shared stars as restock items. The images keep these sprites until
// ResetToInitialStarsIcons restores the saved ones.
void Minigame::ShowAllStars() {
    if (!_minigamePopup || !IsOfType(RewardMinigameType::restockBasedMinigame) || !restockItemSprites) return;
    for (const MinigamePopup::RewardIcon& star : _minigamePopup->stars) {
        ReplaceSprite(star.image, restockItemSprites);
        ReplaceSprite(star.background, restockItemBackgrounds);
        ReplaceSprite(star.frame, restockItemFrames);
    }
}
