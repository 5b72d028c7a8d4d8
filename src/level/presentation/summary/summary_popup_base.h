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
    virtual Routine FadedPlayContentAfterLevel();
    Routine FadeOutAndClose();

private:
    bool _leaving = false;
};
