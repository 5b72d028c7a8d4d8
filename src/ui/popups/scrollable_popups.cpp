/*
 * Scrolls the lists inside popups in two ways. ScrollRectPopup ties a slider to a scroll area in
 * both directions and can glide to an element over several frames. ScrollableListPopup moves a
 * scroll bar a page at a time and, after each jump, works out anew which of its two buttons can be
 * used. Slider values run from 0 at the top, but scroll positions and the scroll bar run from 1 at
 * the top, hence the flipped signs.
 */
#include "ui/popups/scrollable_popups.h"

#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"

#include "core/extensions.h"
#include "debug/debug_manager.h"
#include "ui/input/selection/selectable_object.h"

namespace {

constexpr float kCentringSeconds = 0.1f;
constexpr int kRowsPerPage = 4;

}  // namespace

void ScrollRectPopup::Init() {
    _scrollRect = GetComponentInChildren<engine::ScrollRect>();
    _slider = GetComponentInChildren<engine::Slider>();
    if (_slider) {
        // Unsubscribing first keeps a repeated Init from leaving two subscriptions. The slider may
        // be absent, but the scroll area below must exist.
        _slider->onValueChanged.Unsubscribe(this, &ScrollRectPopup::ChangeScrollPos);
        _slider->onValueChanged.Subscribe(this, &ScrollRectPopup::ChangeScrollPos);
    } else {
        // Said whatever else scrolls the list: a bar of its scroll area's own, or a strip that scrolls sideways.
        DebugManager::Log("Can't find any slider in hierarchy");
    }
    _scrollRect->onValueChanged.Unsubscribe(this, &ScrollRectPopup::OnScrollRectValueChanged);
    _scrollRect->onValueChanged.Subscribe(this, &ScrollRectPopup::OnScrollRectValueChanged);
}

void ScrollRectPopup::OnScrollRectValueChanged(Vec2 position) {
    // A scroll position of 0.75 puts the slider at 0.25. Setting it without notifying keeps the
    // slider from calling ChangeScrollPos and moving the list again.
    if (_slider) _slider->SetValueWithoutNotify(1 - position.y);
}

void ScrollRectPopup::ChangeScrollPos(float val) { _scrollRect->SetVerticalNormalizedPosition(1 - val); }

// The left edge and the top.
void ScrollRectPopup::ResetScrollRect() { _scrollRect->SetNormalizedPosition({0, 1}); }

void ScrollRectPopup::PopulateElement(engine::Object* go) {
    // Despite its name, firstElement is false until the first element arrives and true from then
    // on.
    if (!std::exchange(firstElement, true)) OverrideStartSlot(go->GetComponent<SelectableObject>());
}

void ScrollRectPopup::ChangeScrollRectVerticalValue(engine::RectTransform* tr) {
    StartRoutine(
        MoveTo(Extensions::ScrollToVerticalCeneter(_scrollRect, tr), _scrollRect->horizontal, _scrollRect->vertical));
}

void ScrollRectPopup::ChangeScrollRectHorizontalValue(engine::RectTransform* tr) {
    StartRoutine(
        MoveTo(Extensions::ScrollToHorizontalCeneter(_scrollRect, tr), _scrollRect->horizontal, _scrollRect->vertical));
}

Routine ScrollRectPopup::MoveTo(float target, bool horizontal, bool vertical) {
    // Timed by the real clock, so the glide does not depend on game time, which a popup may have
    // halted.
    const double start = engine::Time::RealNow();
    const Vec2 from = _scrollRect->NormalizedPosition();
    while (true) {
        const float progress = static_cast<float>(engine::Time::RealNow() - start) / kCentringSeconds;
        // Halfway, at 0.05 seconds, a move from 0.2 to 1 stands at 0.6. A late frame can push
        // progress past 1, so the exact target is used from there on, and it is written before the
        // loop ends.
        const Vec2 position = progress < 1 ? engine::Lerp(from, Vec2(target), progress) : Vec2(target);
        if (horizontal) _scrollRect->SetHorizontalNormalizedPosition(position.x);
        if (vertical) _scrollRect->SetVerticalNormalizedPosition(position.y);
        if (progress >= 1) break;
        co_await engine::NextFrame();
    }
}

void ScrollableListPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("scrollbar", scrollbar);
    fields("scrollRect", _scrollRect);
    fields("scrollTime", scrollTime);
    fields("nextButton", nextButton);
    fields("prevButton", prevButton);
    fields("rowTemplate", rowTemplate);
    fields("scrollPerRow", _scrollPerRow);
}

void ScrollableListPopup::Start() {
    // Popup's own Start subscribes the close and return buttons, so it has to run as well.
    Popup::Start();
    nextButton->onClick.Subscribe(this, &ScrollableListPopup::OnNextButtonTouchEnd);
    prevButton->onClick.Subscribe(this, &ScrollableListPopup::OnPrevButtonTouchEnd);
}

// Going down the list lowers the value: with 0.05 per row, a page is 0.2, and 0.9 becomes 0.7.
void ScrollableListPopup::OnNextButtonTouchEnd() { JumpTo(scrollbar->Value() - kRowsPerPage * _scrollPerRow); }

void ScrollableListPopup::OnPrevButtonTouchEnd() { JumpTo(scrollbar->Value() + kRowsPerPage * _scrollPerRow); }

void ScrollableListPopup::Scroll(float targetValue, float) {
    // A routine still moving the list would otherwise carry on and overwrite the jump.
    StopAllRoutines();
    JumpTo(targetValue);
}

void ScrollableListPopup::JumpTo(float value) {
    scrollbar->SetValue(value);
    // Has to follow SetValue, because the buttons are judged by the bar's new value.
    UpdateButtons();
}

namespace {

constexpr float kUnusableButtonAlpha = 0.4f;

// A darker face alone leaves the arrow on it as bright as ever, so a button whose way is at an end also fades.
void ShowUsable(engine::Button& button, bool usable) {
    button.SetInteractable(usable);
    if (const auto group = button.GetComponent<engine::CanvasGroup>()) group->alpha = usable ? 1 : kUnusableButtonAlpha;
}

}  // namespace

void ScrollableListPopup::UpdateButtons() {
    // At 0, the bottom, only the previous button works; at 1, the top, only the next one; in
    // between both do, unless they are held.
    ShowUsable(*nextButton, !_buttonsHeld && scrollbar->Value() > 0);
    ShowUsable(*prevButton, !_buttonsHeld && scrollbar->Value() < 1);
}

void ScrollableListPopup::OnAnimationFinish() {
    // Replaces Popup's version without calling Hide, so hints and tutorial sequences are left as
    // they are. A list without a canvas of its own is deactivated as a whole object instead.
    isOpen = false;
    if (_canvas) {
        _canvas->SetEnabled(false);
    } else {
        SetActive(false);
    }
}
