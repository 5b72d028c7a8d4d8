#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class RectTransform;
class Scrollbar;
class ScrollRect;
class Slider;
}  // namespace engine

/// A popup around a scroll area, with a slider for its scroll bar.
class ScrollRectPopup : public Popup {
public:
    /// Does not run Popup::Init; a subclass that needs it calls it.
    void Init() override;

    void OnScrollRectValueChanged(Vec2 position);
    /// 0 is the top of the list.
    void ChangeScrollPos(float val);
    void ResetScrollRect();
    /// The first element ever given becomes the start selection.
    void PopulateElement(engine::Object* go);

    // These scroll smoothly until the element is centred.
    void ChangeScrollRectVerticalValue(engine::RectTransform* tr);
    void ChangeScrollRectHorizontalValue(engine::RectTransform* tr);
    Routine MoveTo(float target, bool horizontal, bool vertical);

protected:
    bool firstElement = false;
    Handle<engine::ScrollRect> _scrollRect;
    Handle<engine::Slider> _slider;
};

/// A popup whose list is paged by a next and a previous button.
class ScrollableListPopup : public Popup {
public:
    /// 1 is the top of the list.
    Handle<engine::Scrollbar> scrollbar;
    Handle<engine::Button> nextButton, prevButton;
    Handle<engine::Object> rowTemplate;
    float scrollTime = 0.8f;

    void Describe(engine::Fields& fields) override;

    virtual void OnNextButtonTouchEnd();
    virtual void OnPrevButtonTouchEnd();
    /// Stops the popup's routines and jumps there; `speed` has no effect.
    void Scroll(float targetValue, float speed = 0);
    virtual void UpdateButtons();
    void OnAnimationFinish() override;

protected:
    void Start() override;

    Handle<engine::ScrollRect> _scrollRect;
    /// The scroll bar's distance for one row.
    float _scrollPerRow = 0;
    /// While the list moves by itself, its buttons are out as well as the bar.
    bool _buttonsHeld = false;

    void JumpTo(float value);
};
