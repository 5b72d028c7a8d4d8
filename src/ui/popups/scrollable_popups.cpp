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
        _slider->onValueChanged.Unsubscribe(this, &ScrollRectPopup::ChangeScrollPos);
        _slider->onValueChanged.Subscribe(this, &ScrollRectPopup::ChangeScrollPos);
    } else {
        DebugManager::Log("Can't find any slider in hierarchy");
    }
    _scrollRect->onValueChanged.Unsubscribe(this, &ScrollRectPopup::OnScrollRectValueChanged);
    _scrollRect->onValueChanged.Subscribe(this, &ScrollRectPopup::OnScrollRectValueChanged);
}

void ScrollRectPopup::OnScrollRectValueChanged(Vec2 position) {
    if (_slider) _slider->SetValueWithoutNotify(1 - position.y);
}

void ScrollRectPopup::ChangeScrollPos(float val) { _scrollRect->SetVerticalNormalizedPosition(1 - val); }

void ScrollRectPopup::ResetScrollRect() { _scrollRect->SetNormalizedPosition({0, 1}); }

void ScrollRectPopup::PopulateElement(engine::Object* go) {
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
    const double start = engine::Time::RealNow();
    const Vec2 from = _scrollRect->NormalizedPosition();
    while (true) {
        const float progress = static_cast<float>(engine::Time::RealNow() - start) / kCentringSeconds;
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
    Popup::Start();
    nextButton->onClick.Subscribe(this, &ScrollableListPopup::OnNextButtonTouchEnd);
    prevButton->onClick.Subscribe(this, &ScrollableListPopup::OnPrevButtonTouchEnd);
}

void ScrollableListPopup::OnNextButtonTouchEnd() { JumpTo(scrollbar->Value() - kRowsPerPage * _scrollPerRow); }

void ScrollableListPopup::OnPrevButtonTouchEnd() { JumpTo(scrollbar->Value() + kRowsPerPage * _scrollPerRow); }

void ScrollableListPopup::Scroll(float targetValue, float) {
    StopAllRoutines();
    JumpTo(targetValue);
}

void ScrollableListPopup::JumpTo(float value) {
    scrollbar->SetValue(value);
    UpdateButtons();
}

void ScrollableListPopup::UpdateButtons() {
    nextButton->SetInteractable(scrollbar->Value() > 0);
    prevButton->SetInteractable(scrollbar->Value() < 1);
}

void ScrollableListPopup::OnAnimationFinish() {
    isOpen = false;
    if (_canvas) {
        _canvas->SetEnabled(false);
    } else {
        SetActive(false);
    }
}
