/*
 * Lays the pages of a strip side by side and moves the content until it rests on one of them.
 * Rebuild measures and places the pages whenever they or the view change. Each frame, Update
 * glides towards the current page, waits for the finger, or picks the nearest page once the strip
 * is slow enough. The current page and the move flags live in the base class.
 */
#include "frontend/scroll_snap/horizontal_scroll_snap.h"

#include "engine/widgets/scroll_rect.h"

namespace {

/// A move this near to its page lands on it.
constexpr float kLandingDistance = 10;
constexpr float kDefaultPageStep = 3;
const Vec2 kPageAnchor{0, 0.5f};

}  // namespace

// With both flags set, the content jumps to the last current page and glides to StartingScreen
// from there; RestartOnActivate alone glides from wherever the content is.
void HorizontalScrollSnap::OnEnable() {
    Rebuild();
    if (JumpOnActivate || !RestartOnActivate) SetContentX(PositionOfPage(_currentPage));
    if (RestartOnActivate) GoToScreen(StartingScreen);
}

void HorizontalScrollSnap::Start() {
    Rebuild();
    if (!_lerp) SetCurrentPage(StartingScreen);
    RefreshPages();
}

void HorizontalScrollSnap::OnRectChanged() { RefreshPages(); }

void HorizontalScrollSnap::Update() {
    // A viewport of its own may change size without this rectangle doing so.
    if (ScrollArea()->View()->Size() != _pageSize) RefreshPages();
    if (_lerp) return MoveTowardsPage();
    if (_pointerDown) return;

    const float speed = std::abs(ScrollArea()->velocity.x);
    // A strip at rest snaps only if a drag has left it unsettled; without that test a landed strip
    // would begin a new move at once, again and again.
    if (speed == 0 ? !_settled : speed < static_cast<float>(SwipeVelocityThreshold)) ScrollToClosestElement();
}

void HorizontalScrollSnap::MoveTowardsPage() {
    const float target = PositionOfPage(_currentPage);
    // Each frame covers a share of the way left: at a speed of 7.5 and 0.02 s that is 0.15, so
    // 1000 units shrink to 850. Such steps never quite arrive, hence the landing distance.
    const float x = engine::Lerp(ContentX(), target, transitionSpeed * engine::Time::RealDelta());
    const bool landed = std::abs(x - target) < kLandingDistance;
    SetContentX(landed ? target : x);
    ScrollArea()->StopMovement();
    if (!landed) return;
    _lerp = false;
    EndScreenChange();
}

void HorizontalScrollSnap::OnEndDrag(engine::PointerEvent&) {
    _pointerDown = false;
    const float dragged = ContentX() - _dragStartX;
    // With a threshold of 100 and a view 800 wide, a drag of -150 turns to the next page; one of
    // -50 or -800 is left to Update, which snaps to the nearest.
    const bool isSwipe = std::abs(dragged) >= static_cast<float>(FastSwipeThreshold) && std::abs(dragged) < _pageSize.x;
    if (!UseFastSwipe || !isSwipe || !ScrollArea()->horizontal) return;
    ScrollArea()->StopMovement();
    dragged < 0 ? NextScreen() : PreviousScreen();
}

int HorizontalScrollSnap::GetActiveChildCount() const {
    const std::vector<engine::Object*>& pages = Content()->GetObject()->ChildrenView();
    return static_cast<int>(std::ranges::count_if(pages, &engine::Object::IsActiveSelf));
}

void HorizontalScrollSnap::DistributePages() {
    // A mask deactivates pages that are still there to be scrolled to.
    _screens = MaskArea ? engine::Count(ChildObjects) : GetActiveChildCount();
    _pageSize = ScrollArea()->View()->Size();
    _childSize = std::trunc(_pageSize.x) * (PageStep == 0 ? kDefaultPageStep : PageStep);

    const auto place = [](engine::RectTransform& rect, Vec2 size) {
        rect.SetAnchors(kPageAnchor, kPageAnchor);
        rect.SetPivot(kPageAnchor);
        rect.SetSizeDelta(size);
    };
    // Kept because new anchors and a new pivot may shift the content.
    const float x = ContentX();
    // Three pages in a view 800 wide, with a PageStep of 1, make the content 800 + 2 * 800 = 2400
    // wide.
    place(*Content(), _pageSize - Vec2(PositionOfPage(std::max(_screens - 1, 0)), 0));
    Content()->SetAnchoredPosition({x, 0});
    for (int i = 0; i < engine::Count(ChildObjects); ++i) {
        const Handle<engine::RectTransform> page = engine::RectTransform::Of(ChildObjects[i]);
        place(*page, _pageSize);
        page->SetAnchoredPosition({std::trunc(-PositionOfPage(i)), 0});
    }
}

// The order matters: the collected pages are placed, and placing them sets the page count and page
// distance that the last two steps read.
void HorizontalScrollSnap::Rebuild() {
    CollectPages();
    DistributePages();
    UpdateVisible();
    UpdateControls();
}

void HorizontalScrollSnap::RefreshPages() {
    Rebuild();
    if (!_lerp && !_pointerDown) SetContentX(PositionOfPage(_currentPage));
}

void HorizontalScrollSnap::AddChild(engine::Object* page, bool worldPositionStays) {
    page->SetParent(Content()->GetObject(), worldPositionStays);
    RefreshPages();
}

Handle<engine::Object> HorizontalScrollSnap::RemoveChild(int index, bool worldPositionStays) {
    const Handle<engine::Object> page = Content()->GetObject()->Child(index);
    if (!page) return nullptr;
    page->SetParent(nullptr, worldPositionStays);
    // Comes first so that the new count limits the current page: with the last of three pages
    // current, index 2 becomes 1.
    Rebuild();
    SetCurrentPage(std::min(_currentPage, std::max(_screens - 1, 0)));
    RefreshPages();
    return page;
}

std::vector<Handle<engine::Object>> HorizontalScrollSnap::RemoveAllChildren(bool worldPositionStays) {
    const std::vector<Handle<engine::Object>> pages = Content()->GetObject()->Children();
    for (const Handle<engine::Object>& page : pages) page->SetParent(nullptr, worldPositionStays);
    CancelMove();
    Rebuild();
    SetCurrentPage(0);
    SetContentX(0);
    return pages;
}
