#include "debug/animation_viewer_list.h"

#include "engine/animation/skeleton_graphic.h"
#include "engine/render/screen.h"
#include "engine/widgets/scroll_rect.h"

#include "core/c.h"
#include "core/m.h"
#include "debug/animation_viewer.h"
#include "debug/debug_manager.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kViewportSamples = 100;
constexpr float kLeftOfOrigin = -0.1f;
constexpr Vec2 kWideSlotSize{500, 0};

}  // namespace

void AnimationViewerSlot::Describe(engine::Fields& fields) {
    fields("skeletonGraphic", skeletonGraphic);
    fields("animationName", animationName);
    fields("copyButton", copyButton);
}

void AnimationViewerSlot::Start() {
    copyButton->onClick.Subscribe(this, &AnimationViewerSlot::CopyAnimationNameToClipboard);
}

void AnimationViewerSlot::SetAnimation(Asset<engine::SkeletonData> skeletonData, const std::string& animation) {
    skeletonGraphic->SetData(std::move(skeletonData));
    skeletonGraphic->unscaledTime = true;
    skeletonGraphic->SetAnimation(animation, true);
    animationName->SetText(animation);
}

void AnimationViewerSlot::MeasureViewport() {
    const float step = skeletonGraphic->Current()->Duration() / kViewportSamples;
    float left = std::numeric_limits<float>::max();
    for (int sample = 0; sample < kViewportSamples; ++sample) {
        skeletonGraphic->Advance(step);
        left = std::min(left, skeletonGraphic->PoseBounds().min.x);
    }
    if (left > kLeftOfOrigin) engine::RectTransform::Of(GetObject())->SetSize(kWideSlotSize);
}

void AnimationViewerSlot::CopyAnimationNameToClipboard() { engine::Clipboard::SetText(animationName->GetText()); }

void AnimationViewerList::Describe(engine::Fields& fields) {
    fields("contentTransform", contentTransform);
    fields("closeButton", closeButton);
    fields("forwardButton", forwardButton);
    fields("rewindButton", rewindButton);
    fields("scrollVelocity", scrollVelocity);
}

void AnimationViewerList::Start() {
    _scrollArea = GetComponent<engine::ScrollRect>();
    _widthInUnits = engine::RectTransform::Of(GetObject())->Width() / C::PIXEL_PER_UNIT;
    closeButton->onClick.Subscribe(this, [this] { M::DM()->animationViewer->DestroyViewerList(this); });
}

void AnimationViewerList::TurnPage(int direction) {
    // The viewer's layout widens the list after it has started, so a page is measured when it is turned.
    _widthInUnits = engine::RectTransform::Of(GetObject())->Width() / C::PIXEL_PER_UNIT;
    const Handle<engine::RectTransform> content = engine::RectTransform::Of(contentTransform);
    content->SetAnchoredPosition(content->AnchoredPosition() + Vec2(_widthInUnits * C::PIXEL_PER_UNIT * direction, 0));
}

void AnimationViewerList::Update() {
    if (!forwardButton->IsDown() && !rewindButton->IsDown()) {
        if (_clickTimer > 0 && _clickTimer < _clickTimerThreshold) TurnPage(_previousDirection);
        _clickTimer = 0;
        return;
    }
    _previousDirection = forwardButton->IsDown() ? -1 : 1;
    _clickTimer += engine::Time::RealDelta();
    if (_clickTimer >= _clickTimerThreshold) _scrollArea->velocity = {_previousDirection * scrollVelocity, 0};
}
