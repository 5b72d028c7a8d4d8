#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

/// What the two summaries share: the comet after the opening, and leaving behind the curtain, once.
class SummaryPopupBase : public Popup {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Open() override;
    void OnOpenAnimationFinish() override;
    /// Continues when it may, and otherwise closes.
    void Escape(bool& escapeHandled) override;

    void AnimateComet();
    /// The results have been told, stars, prizes and counts and all: from now on the buttons look ready and take taps.
    void LetButtonsAnswer() { SetButtonsAnswer(true); }
    /// A player who taps on at her own pace would otherwise pass the results unseen, by a tap made as the panel opens
    /// or while it still counts them.
    bool ButtonsAnswer() const { return _buttonsAnswer; }
    /// Does nothing without an animator.
    void PlayAnimation(const std::string& trigger);

    Handle<engine::Button> buttonSuccContinue;
    /// Decoration for a level that was won.
    std::vector<Handle<engine::Object>> winFrames;

protected:
    static bool IsMultiplayer();

    /// Starts one of the ways out, unless one has been taken since the popup opened.
    void Leave(Routine exit);
    void Continue() { Leave(FadedPlayContentAfterLevel()); }
    /// Has the button run the action for a tap made once the results are told.
    void OnTap(engine::Button& button, std::function<void()> action);
    virtual Routine FadedPlayContentAfterLevel();
    Routine FadeOutAndClose();
    /// Greys the buttons out while they take no tap.
    virtual void ShowButtonsReady(bool ready);

private:
    /// Lets the buttons answer in the end, should the clips never say that the results are told.
    Routine LetButtonsAnswerAtTheLatest();
    void SetButtonsAnswer(bool answer);

    bool _leaving = false;
    bool _buttonsAnswer = false;
};
