#pragma once

#include "engine/engine.h"

#include "ui/input/input_types.h"

namespace engine {
class Button;
}

class ClickCallback;
class InputView;
class SelectableObject;

/// An invisible full-screen button that swallows every tap on the interface, but for one exception.
class ButtonBlocker : public engine::Component {
public:
    bool blockerShown = false;

    void Init();

    // Each replaces the exception of either kind.
    void Show(std::nullptr_t = nullptr);
    void Show(engine::Button* blockerExceptionButton);
    void Show(ClickCallback* blockerExceptionCallback);
    void Hide();

    /// A tap landed on the blocker.
    void Click();

    /// A pad's press on its selection, offered first to the blocker: true when it answered the lesson.
    bool AnswerPadPress(const SelectableObject* selected, ActionButtonType button);

    Handle<engine::Button> Button() const { return _button; }
    Handle<engine::Button> GetBlockerButton() const { return _button; }
    Handle<engine::Button> GetExceptionButton() const { return _exceptionButton; }
    /// Shown without an exception: whatever tap lands on it is the one that is waited for.
    bool WaitsForAnyTap() const { return blockerShown && !_exceptionButton && !_exceptionClickCallback; }
    bool IsExceptionButton(const engine::Button* buttonToTest) const;
    /// The button that a click on this one reaches.
    Handle<engine::Button> GetButtonByCaller(engine::Button* callerButton) const;
    Handle<ClickCallback> GetCallbackByCaller(ClickCallback* callerCallback) const;

private:
    void Update() override;

    bool IsPointerOverException() const;
    void OfferExceptionToGamepad();
    void GivePadBackToTheScreen();
    bool IsFirstEpisodeException() const;
    /// Where the pad's selection stands while the exception waits: on the exception, or for the first chapter's
    /// button under the strip, on that chapter's page.
    Handle<SelectableObject> SelectableForPad() const;
    void PerformExceptionClick();

    Handle<engine::Button> _button;
    /// Made untappable while a tap made before the lesson came up is down, and to be given back once it lifts.
    bool _heldOffAnEarlierTap = false;
    Handle<engine::Button> _exceptionButton;
    Handle<ClickCallback> _exceptionClickCallback;
    /// The screen that lends its pad to the first chapter's page while the lesson waits on it, and the page.
    std::pair<Handle<InputView>, Handle<SelectableObject>> _padOnTheFirstEpisode;
};
