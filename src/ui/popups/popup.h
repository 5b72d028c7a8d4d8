#pragma once

#include "engine/engine.h"

#include "ui/input/input_view.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Text;
}  // namespace engine

/// The life cycle of every popup: it opens and closes by its animator, pauses the level and keeps the dim behind it.
/// A hidden popup only has its canvas off; it stays active. A subclass that overloads Open or overrides one Close
/// needs `using Popup::Open` or `using Popup::Close`.
class Popup : public InputView {
public:
    /// Stays set while the closing animation plays.
    bool isOpen = false;
    bool showPopupDim = true;
    bool pauseGame = true;
    /// Taps do not reach the level while it is open.
    bool blockGameplayControl = true;
    bool playGenericPopupSound = true;
    /// Off for a fixture of a screen, which lets the back key pass.
    bool closeOnEscape = true;

    Handle<engine::Text> header;
    Handle<engine::Text> systemMessageText;
    Handle<engine::Animator> Animator;
    std::vector<Handle<engine::Button>> closeButton;
    /// Deactivated by Init, for subclasses to switch on.
    std::vector<Handle<engine::Object>> objectsToActivateOnSwitch;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    // Opening and closing
    virtual void Open();
    virtual void Close();
    /// An instant close only hides it: it raises no event, stays registered and does not resume the level.
    virtual void Close(bool instant);
    /// Closes it and gives the input back to the view before it.
    virtual void Return();
    virtual void Escape(bool& escapeHandled);
    /// Replaces an earlier one.
    void AddOnNextCloseAction(Action action) { onNextClose = std::move(action); }

    // Being seen
    bool IsVisible() const;
    void Show();
    void Hide();
    void ShowPopupDim();
    /// Moves it above the other open popups.
    virtual void SetOnTop();
    void RemoveFromOpenPopups();
    /// The ribbons and close buttons of its windows, which stand out above them.
    std::vector<engine::Object*> PartsAboveWindow() const;

    // Hooks. The first four are called by its animations.
    virtual void OnAnimationFinish();
    virtual void OnOpenAnimationFinish() {}
    virtual void OnPopupClosed();
    virtual void OnPopupShow() {}
    virtual void OnClose();
    /// Called on every open popup when another one closes.
    virtual void Refresh() {}
    void OnViewReturn() override;

protected:
    void OnCreate() override;
    void Start() override;
    void InitCloseButtons();

    Handle<engine::Canvas> _canvas;
    Handle<engine::Button> _retrunBtn;
    bool initialized = false;
    Action onNextClose;

private:
    void FindParts();
    /// With gamepad selection on, a popup that names where its selection starts takes the input while it is open. One
    /// that names none, such as the level bar, offers its buttons to the screen beneath it.
    bool TakesPadInput() const;
    bool IsAnotherPausingPopupOpen() const;
};
