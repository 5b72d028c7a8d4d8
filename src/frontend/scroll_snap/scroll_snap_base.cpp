/*
 * Keeps track of the current page of a strip and turns arrows, drags and scroll bars into moves
 * between pages. GoToScreen picks a page and sets the glide flag; a subclass then moves the
 * content and calls EndScreenChange on landing. The content normally follows _currentPage, but
 * after a drag or under a scroll bar TakeCurrentPage reads the page back from the content's x. The
 * subclass has to set _screens and _childSize before positions mean anything.
 */
#include "frontend/scroll_snap/scroll_snap_base.h"

#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"

#include "core/c.h"
#include "core/extensions.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/screen_helpers.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

void ScrollSnapBase::Describe(engine::Fields& fields) {
    fields("scrollArea", _scrollArea, engine::optional);
    fields("StartingScreen", StartingScreen);
    fields("PageStep", PageStep);
    fields("Pagination", Pagination, engine::optional);
    fields("PrevButton", PrevButton, engine::optional);
    fields("NextButton", NextButton, engine::optional);
    fields("transitionSpeed", transitionSpeed);
    fields("UseFastSwipe", UseFastSwipe);
    fields("FastSwipeThreshold", FastSwipeThreshold);
    fields("SwipeVelocityThreshold", SwipeVelocityThreshold);
    fields("MaskArea", MaskArea, engine::optional);
    fields("MaskBuffer", MaskBuffer);
    fields("JumpOnActivate", JumpOnActivate);
    fields("RestartOnActivate", RestartOnActivate);
    fields("ChildObjects", ChildObjects);
    fields("OnSelectionChangeStartEvent", OnSelectionChangeStartEvent);
    fields("OnSelectionPageChangedEvent", OnSelectionPageChangedEvent);
    fields("OnSelectionChangeEndEvent", OnSelectionChangeEndEvent);
    fields.Method("NextScreen", this, &ScrollSnapBase::NextScreen);
    fields.Method("PreviousScreen", this, &ScrollSnapBase::PreviousScreen);
    fields.Method("GoToScreen", this, &ScrollSnapBase::GoToScreen);
}

void ScrollSnapBase::OnCreate() {
    StartingScreen = std::max(StartingScreen, 0);
    frontend::SetClickAction(PrevButton, this, &ScrollSnapBase::PreviousScreen);
    // Chosen at the click, not here, because the current page and the state of the next episode
    // change later.
    frontend::SetClickAction(NextButton, this,
                             [this] { LeadsToNextEpisode() ? OnChapterPopupOpened() : NextScreen(); });

    const engine::ScrollRect& area = *ScrollArea();
    const auto tie = [this](bool scrolls, const engine::Scrollbar* bar) {
        if (scrolls && bar) bar->GetObject()->AddComponent<ScrollSnapScrollbarHelper>()->ss = {this, GetLife()};
    };
    tie(area.horizontal, area.horizontalScrollbar);
    tie(area.vertical, area.verticalScrollbar);
    AdoptScenePages();
}

void ScrollSnapBase::AdoptScenePages() {
    if (!ChildObjects.empty() && Content()->GetObject()->ChildCount() > 0) {
        DebugManager::LogError(
            "A scroll snap takes its pages from its content's children or from ChildObjects, not from both");
        return;
    }
    for (const Handle<engine::Object>& page : ChildObjects) {
        // A page already in a scene is moved under the content; any other serves as a template and
        // is copied. ChildObjects keeps the templates until CollectPages replaces it with the
        // content's children.
        if (page->GetScene()) {
            page->SetParent(Content()->GetObject(), false);
        } else {
            engine::Instantiate(page, Content()->GetObject());
        }
    }
}

Handle<engine::ScrollRect> ScrollSnapBase::ScrollArea() const {
    return _scrollArea ? _scrollArea : GetComponent<engine::ScrollRect>();
}

Handle<engine::RectTransform> ScrollSnapBase::Content() const { return ScrollArea()->content; }

void ScrollSnapBase::SetContentX(float x) { Content()->SetAnchoredPosition({x, Content()->AnchoredPosition().y}); }

// The content moves left as pages advance, hence the minus: at 800 per page an x of -1300 gives
// 1.625, so page 2. Until the layout has set a page distance the answer is 0.
int ScrollSnapBase::PageAt(float x) const {
    return _childSize > 0 ? engine::Clamp(engine::RoundToInt(-x / _childSize), 0, std::max(_screens - 1, 0)) : 0;
}

void ScrollSnapBase::SetCurrentPage(int page) {
    // Page 0 passes even with an empty list, so that a strip that has lost its pages can return to
    // it.
    if (page == _currentPage || page < 0 || (page > 0 && page >= engine::Count(ChildObjects))) return;
    _currentPage = page;
    UpdateVisible();
    OnSelectionPageChangedEvent.Raise(page);
    UpdateControls();
}

int ScrollSnapBase::TakeCurrentPage() {
    SetCurrentPage(PageAt(ContentX()));
    return _currentPage;
}

void ScrollSnapBase::GoToScreen(int page) {
    if (page < 0 || page >= _screens) return;
    StartScreenChange();
    // Set before the page changes: a listener that refreshes the pages would otherwise make the
    // content jump instead of glide.
    _lerp = true;
    SetCurrentPage(page);
    // Raised even if the page was current already, so listeners must bear hearing the same page
    // twice.
    OnSelectionPageChangedEvent.Raise(_currentPage);
}

void ScrollSnapBase::Step(int direction) {
    const int page = _currentPage + direction;
    if (page < 0 || page >= _screens) return;
    OnNavbarChanged.Raise();
    GoToScreen(page);
}

void ScrollSnapBase::ScrollToClosestElement() {
    _lerp = true;
    ScrollArea()->StopMovement();
    TakeCurrentPage();
    // SetCurrentPage skips this when the nearest page is already the current one.
    UpdateControls();
    OnSelectionChangeStartEvent.Raise();
}

void ScrollSnapBase::StartScreenChange() {
    // A drag and the page turn that follows it count as one move, so only the first call raises
    // the event here.
    if (!std::exchange(_moveStarted, true)) OnSelectionChangeStartEvent.Raise();
}

void ScrollSnapBase::EndScreenChange() {
    // The flags are reset before the event, so that a listener can start the next move from it.
    _settled = true;
    _moveStarted = false;
    OnSelectionChangeEndEvent.Raise(_currentPage);
}

void ScrollSnapBase::OnBeginDrag(engine::PointerEvent&) {
    _pointerDown = true;
    _settled = false;
    StartScreenChange();
    _dragStartX = ContentX();
}

void ScrollSnapBase::OnDrag(engine::PointerEvent&) {
    _lerp = false;
    // A turn may have landed under the finger since the drag began; what the finger moves now rests on no page, and
    // must be brought to one when it lets go, even if it lets go without a swing.
    _settled = false;
    OnNavbarChanged.Raise();
}

void ScrollSnapBase::CollectPages() { ChildObjects = Content()->GetObject()->Children(); }

void ScrollSnapBase::UpdateVisible() {
    if (!MaskArea || _childSize <= 0 || MaskBuffer <= 0) return;
    // A mask 2400 wide over pages 800 apart, with a buffer of 1, gives 3 / 2 = 1: the current page
    // and one on each side stay active. A mask 800 wide leaves only the current one.
    const int half = static_cast<int>(std::lround(MaskArea->Width() / (_childSize * MaskBuffer))) / 2;
    for (int i = 0; i < engine::Count(ChildObjects); ++i) {
        if (ChildObjects[i]) {
            ChildObjects[i]->SetActive(std::abs(i - _currentPage) <= half);
        } else {
            DebugManager::Log(fmt::format("Failed to setactive child [{}]", i));
        }
    }
}

void ScrollSnapBase::UpdateControls() {
    for (int i = 0; Pagination && i < Pagination->ChildCount(); ++i) {
        if (const auto toggle = Pagination->Child(i)->GetComponent<engine::Toggle>())
            Extensions::SetValue(toggle, i == _currentPage);
    }
    frontend::SetShown(PrevButton, _currentPage > 0);
    if (NextButton) NextButton->SetActive(_currentPage < _screens - 1 || LeadsToNextEpisode());
}

bool ScrollSnapBase::LeadsToNextEpisode() const {
    // The profile is asked only once it is initialized, as the controls may be updated earlier
    // than that.
    return C::IF_ENABLE_FREE_TO_PLAY && _currentPage == _screens - 1 && M::IsPPInitialized() &&
           M::PP()->NextEpisodeAvaliable();
}

void ScrollSnapBase::OnChapterPopupOpened() {
    M::UI()->chapterPopup->Open();
    M::UI()->chapterPopup->ActivateNextEpisode();
}

// Stops a running glide, which would pull against the bar. It runs on the press and again when
// dragging begins; the repeat raises no second start event.
void ScrollSnapScrollbarHelper::Grab() {
    ss->SetLerp(false);
    ss->StartScreenChange();
}

void ScrollSnapScrollbarHelper::Release() {
    ss->SetLerp(true);
    ss->ChangePage(ss->TakeCurrentPage());
}
