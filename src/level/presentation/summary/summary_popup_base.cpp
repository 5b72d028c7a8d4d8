/*
 * Runs the shared life of a summary popup: it opens with its buttons deaf, starts the comet when
 * the opening clip ends, and leaves behind a fade. Opening resets both flags and starts a timer;
 * whichever comes first, a subclass or that timer, then lets taps through. Continuing passes
 * through Leave, whose latch admits one exit per opening.
 */
#include "level/presentation/summary/summary_popup_base.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "level/flow/level_manager.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
/// The clips tell the results, and the counters reach their sums, within this time of opening.
constexpr float kLongestTelling = 8;

}  // namespace

void SummaryPopupBase::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("buttonSuccContinue", buttonSuccContinue);
    fields("winFrames", winFrames);
    fields.Method("AnimateComet", this, &SummaryPopupBase::AnimateComet);
    fields.Method("PlayAnimation", this, &SummaryPopupBase::PlayAnimation);
}

void SummaryPopupBase::Init() {
    Popup::Init();
    OnTap(*buttonSuccContinue, [this] { Continue(); });
}

void SummaryPopupBase::OnTap(engine::Button& button, std::function<void()> action) {
    // Dropping the earlier subscription makes a repeated call replace the action instead of
    // running both on one tap.
    button.onClick.UnsubscribeAll(this);
    button.onClick.Subscribe(this, [this, action = std::move(action)] {
        // The flag is read at each click, not at subscription. Clicks raised from code meet it
        // too, so Escape must set it before raising one.
        if (_buttonsAnswer) action();
    });
}

void SummaryPopupBase::Open() {
    _leaving = false;
    SetButtonsAnswer(false);
    Popup::Open();
    StartRoutine(LetButtonsAnswerAtTheLatest());
}

Routine SummaryPopupBase::LetButtonsAnswerAtTheLatest() {
    co_await engine::RealSeconds(kLongestTelling);
    LetButtonsAnswer();
}

void SummaryPopupBase::SetButtonsAnswer(bool answer) {
    _buttonsAnswer = answer;
    ShowButtonsReady(answer);
}

void SummaryPopupBase::ShowButtonsReady(bool ready) { buttonSuccContinue->SetInteractable(ready); }

void SummaryPopupBase::OnOpenAnimationFinish() {
    AnimateComet();
    M::IN()->SetView(this);
}

void SummaryPopupBase::Escape(bool& escapeHandled) {
    if (buttonSuccContinue->GetObject()->IsActive()) {
        // The key is pressed on purpose, while taps come at the player's pace: it goes on at once.
        LetButtonsAnswer();
        buttonSuccContinue->onClick.Raise();
    } else {
        Popup::Escape(escapeHandled);
    }
    // Written last, so the key counts as handled whatever Popup::Escape stored here.
    escapeHandled = true;
}

bool SummaryPopupBase::IsMultiplayer() { return M::MM()->GameplayType == GameplayType::Multiplayer; }

void SummaryPopupBase::AnimateComet() { PlayAnimation(IsMultiplayer() ? "CometMultiplayer" : "Comet"); }

void SummaryPopupBase::PlayAnimation(const std::string& trigger) {
    if (Animator) Animator->SetTrigger(trigger);
}

void SummaryPopupBase::Leave(Routine exit) {
    // The first call finds the latch false, sets it and starts the exit; a second tap during the
    // fade finds it true and does nothing. A closed popup fails the first test and leaves the
    // latch untouched.
    if (isOpen && !std::exchange(_leaving, true)) StartRoutine(std::move(exit));
}

Routine SummaryPopupBase::FadeOutAndClose() {
    M::UI()->FadeOut(kFadeSeconds, 1);
    // Waits exactly as long as the fade, so that the popup vanishes behind the curtain.
    co_await engine::RealSeconds(kFadeSeconds);
    Close();
}

Routine SummaryPopupBase::FadedPlayContentAfterLevel() {
    co_await FadeOutAndClose();
    M::LM()->StartNextTimeline(false);
}
