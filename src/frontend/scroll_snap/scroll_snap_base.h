#pragma once

#include "engine/engine.h"
#include "engine/widgets/pointer_event.h"
#include "engine/widgets/rect_transform.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

/// What a scroll bar needs of a strip of pages.
class IScrollSnap {
public:
    virtual void ChangePage(int page) = 0;
    virtual void SetLerp(bool lerp) = 0;
    /// Makes the page under the view the current one, and gives it.
    virtual int TakeCurrentPage() = 0;
    virtual void StartScreenChange() = 0;

protected:
    ~IScrollSnap() = default;
};

/// The state, events and arithmetic of a scroll area that always comes to rest on a whole page.
class ScrollSnapBase : public engine::Widget, public IScrollSnap, public engine::DragHandler {
public:
    int StartingScreen = 0;
    /// The distance between pages in widths of the view; 0 counts as 3.
    float PageStep = 1;
    /// Holds one toggle per page.
    Handle<engine::Object> Pagination;
    Handle<engine::Button> PrevButton, NextButton;
    float transitionSpeed = 7.5f;
    /// A drag of at least the threshold, but less than a page, turns one page.
    bool UseFastSwipe = false;
    int FastSwipeThreshold = 100;
    /// A released strip snaps once it is slower than this.
    int SwipeVelocityThreshold = 100;
    /// With one, only the pages near the current one are active.
    Handle<engine::RectTransform> MaskArea;
    float MaskBuffer = 1;
    bool JumpOnActivate = false;
    bool RestartOnActivate = false;
    /// The pages. A scene fills either this or the content.
    std::vector<Handle<engine::Object>> ChildObjects;

    Event<> OnSelectionChangeStartEvent;
    Event<int> OnSelectionPageChangedEvent;
    /// A move has landed.
    Event<int> OnSelectionChangeEndEvent;
    /// An arrow or a drag has moved the strip.
    Event<> OnNavbarChanged;

    void Describe(engine::Fields& fields) override;

    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return _screens; }
    /// Does not move the strip.
    void SetCurrentPage(int page);
    /// A page that does not exist is ignored.
    void GoToScreen(int page);
    void NextScreen() { Step(1); }
    void PreviousScreen() { Step(-1); }
    /// What the next arrow does on the last page, when another episode follows.
    void OnChapterPopupOpened();
    Handle<engine::RectTransform> GetTest() const { return Content(); }

    void ChangePage(int page) override { GoToScreen(page); }
    void SetLerp(bool lerp) override { _lerp = lerp; }
    int TakeCurrentPage() override;
    void StartScreenChange() override;

    void OnBeginDrag(engine::PointerEvent& pointer) override;
    void OnDrag(engine::PointerEvent& pointer) override;

protected:
    void OnCreate() override;

    Handle<engine::ScrollRect> ScrollArea() const;
    Handle<engine::RectTransform> Content() const;
    // The content's x is 0 on the first page.
    float ContentX() const { return Content()->AnchoredPosition().x; }
    void SetContentX(float x);
    float PositionOfPage(int page) const { return -_childSize * static_cast<float>(page); }
    int PageAt(float x) const;

    void ScrollToClosestElement();
    void EndScreenChange();
    void CancelMove() { _lerp = _moveStarted = false; }
    void CollectPages();
    void UpdateVisible();
    void UpdateControls();

    int _screens = 1;
    float _childSize = 0;
    int _currentPage = 0;
    bool _lerp = false;
    bool _pointerDown = false;
    bool _settled = true;
    float _dragStartX = 0;

private:
    void AdoptScenePages();
    void Step(int direction);
    bool LeadsToNextEpisode() const;

    Handle<engine::ScrollRect> _scrollArea;
    bool _moveStarted = false;
};

/// Ties the scroll bar on its object to a strip.
class ScrollSnapScrollbarHelper : public engine::Component, public engine::PointerHandler, public engine::DragHandler {
public:
    Handle<IScrollSnap> ss;

    void OnPointerDown(engine::PointerEvent&) override { Grab(); }
    void OnBeginDrag(engine::PointerEvent&) override { Grab(); }
    void OnDrag(engine::PointerEvent&) override { ss->TakeCurrentPage(); }
    void OnEndDrag(engine::PointerEvent&) override { Release(); }
    void OnPointerUp(engine::PointerEvent&) override { Release(); }

private:
    void Grab();
    void Release();
};
