/*
 * Draws a customer's mood as hearts, one for each whole or started unit. An update first gives the
 * bubble its default size, then shows and fills the hearts, widens the bubble if the row needs it,
 * and places the row last. Updates may come every frame, so the number of hearts, the claimed
 * width and the running shake are remembered, and the costly steps run when they change. Full
 * hearts are a background picture alone; the last one has a masked fill over its background.
 */
#include "level/presentation/bubbles/bubble_component_hearts.h"

#include "engine/animation/tween.h"
#include "engine/widgets/image.h"

#include "core/m.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "ui/ui_manager.h"

using engine::Tween;

namespace {

constexpr const char* kShake = "heartShake";
constexpr float kShakeLoopSeconds = 0.5f;
constexpr float kPunchSeconds = 1.5f;
constexpr Vec3 kPunchSize{3, 3, 0};
constexpr float kRoomBesideHearts = 12;

}  // namespace

void BubbleHeartContainer::Describe(engine::Fields& fields) {
    fields("backgroundTransform", backgroundRawImage);
    fields("maskTransform", maskRectTransform);
    fields("heartTransform", heartRawImage);
}

void BubbleHeartContainer::ShowBackground(const Asset<engine::Sprite>& sprite) {
    backgroundRawImage->sprite = sprite;
    backgroundRawImage->SetNativeSize();
    engine::RectTransform::Of(GetObject())->SetSize(backgroundRawImage->GetRect().Size());
}

void BubbleHeartContainer::ShowFill(float part) {
    maskRectTransform->SetActive(true);
    // The mask keeps the heart's full width and takes a part of its height, with part from 0 to 1:
    // a heart of 20 by 18 at 0.5 is cut to 20 by 9.
    maskRectTransform->SetSize(heartRawImage->GetRect().Size() * Vec2(1, part));
}

void BubbleHeartContainer::HideFill() { maskRectTransform->SetActive(false); }

void BubbleHeartContainer::SetAlpha(float alpha) {
    backgroundRawImage->SetAlpha(alpha);
    heartRawImage->SetAlpha(alpha);
}

void BubbleComponentHearts::Describe(engine::Fields& fields) {
    fields("heartShakeDistance", _heartShakeDistance);
    fields("heartShakeFrequency", _heartShakeFrequency);
    fields("heart_filled", _heartFilled);
    fields("heart_filling_bg", _heartFillingBg);
    fields("heart_filling", _heartFilling);
    fields("heartsLayoutRT", _heartsLayoutRT);
    fields("heartContainers", heartContainers);
}

void BubbleComponentHearts::OnCreate() {
    for (BubbleHeartContainer* heart : heartContainers) {
        heart->heartRawImage->sprite = _heartFilling;
        // Done once here, because ShowFill measures its mask from this size.
        heart->heartRawImage->SetNativeSize();
    }
    // PlaceRow moves the row, so the place it was set up in is kept for the way back.
    _defaultPosition = _heartsLayoutRT->AnchoredPosition();
}

void BubbleComponentHearts::SubscribeToEvents() {
    bubble->OnSetAlpha.Subscribe(this, &BubbleComponentHearts::OnSetAlpha);
}

void BubbleComponentHearts::OnSetAlpha(float alpha) {
    for (BubbleHeartContainer* heart : heartContainers) heart->SetAlpha(alpha);
}

void BubbleComponentHearts::ComponentSpecificUpdate() {
    bubble->ShowNormalBody();
    bubble->TipRT()->SetActive(true);
    // Also takes back the width claimed in the last update, so that the row is compared with the
    // plain size below.
    bubble->SetDefaultSize();
    bubble->EnableMasks(false);

    // Rounds up: a mood of 2.3 shows three hearts, and a mood of exactly 2 shows two.
    ShowHearts(engine::CeilToInt(bubble->GetMoodValue()));
    FillHearts(bubble->GetMoodValue());
    // The row may be wider than the body; the bubble claims it, with some room, so that the rows of neighbours that
    // are pushed apart do not run into each other. A row that grows or shrinks has its neighbours moved again.
    const float width = std::max(bubble->GetSize().x, _heartsLayoutRT->Width() + kRoomBesideHearts);
    // The exchange comes first, so the new width is recorded even while the bubble is inactive.
    // The alignment is asked for the late update, after SetSize below has run. With a plain width
    // of 60 and a row of 70, the claim is 70 + 12 = 82.
    if (std::exchange(_claimedWidth, width) != width && bubble->IsActive()) {
        M::UI()->bubbleCanvas->AlignBubbles(true, false);
    }
    bubble->SetSize(width, bubble->GetSize().y);
    PlaceRow();
}

void BubbleComponentHearts::ShowHearts(int count) {
    // An unchanged count skips the rebuild of the row. The initial -1 matches no count of hearts,
    // so the first call gets through even for 0.
    if (std::exchange(_shownHearts, count) == count) return;
    _heartsLayoutRT->SetActive(true);
    for (int i = 0; i < engine::Count(heartContainers); ++i) {
        heartContainers[i]->SetActive(i < count);
        // The last heart shown gets the background for a draining heart, the ones before it the
        // full picture.
        heartContainers[i]->ShowBackground(i == count - 1 ? _heartFillingBg : _heartFilled);
    }
    engine::Layout::Rebuild(_heartsLayoutRT->GetObject());
}

void BubbleComponentHearts::FillHearts(float mood) {
    for (int i = 0; i < engine::Count(heartContainers); ++i) {
        BubbleHeartContainer& heart = *heartContainers[i];
        const float part = mood - float(i);
        // Picks the same heart as the rounding up does. At a mood of 2.3 the parts are 2.3, 1.3
        // and 0.3, so the third is last; at 2 the second is, with a part of 1, and the third has
        // 0.
        const bool isLast = part > 0 && part <= 1;
        isLast ? heart.ShowFill(part) : heart.HideFill();
        SetShaking(heart, isLast && part <= heartMinThreshold);
    }
}

void BubbleComponentHearts::SetShaking(BubbleHeartContainer& heart, bool shaking) {
    engine::Object* background = heart.backgroundRawImage->GetObject();
    if (!shaking) {
        Tween::Stop(background, kShake);
    } else if (!Tween::IsRunning(background, kShake)) {
        const Vec3 amount(_heartShakeDistance, _heartShakeDistance, 0);
        Tween::Shake(this, background, amount, kShakeLoopSeconds, _heartShakeFrequency)
            .Looping()
            .InRealTime()
            .Named(kShake);
    }
}

void BubbleComponentHearts::PlaceRow() {
    // With the tip below, the row stays where it was set up. Otherwise the body hangs from its
    // tip, and the row goes to the middle of the body's top edge, converted from the body's own
    // space to the world's.
    if (bubble->tipPlace == BubbleTipPlace::Down) {
        _heartsLayoutRT->SetAnchoredPosition(_defaultPosition);
        return;
    }
    const engine::RectTransform& body = *bubble->BackgroundsRT();
    const Vec2 topCentre(body.GetRect().Center().x, body.GetRect().max.y);
    _heartsLayoutRT->SetPosition(body.GetObject()->TransformPoint({topCentre, 0}));
}

void BubbleComponentHearts::AnimateComponent() { AnimateLastHeart(kPunchSeconds, kPunchSize); }

void BubbleComponentHearts::AnimateLastHeart(float animationTime, Vec3 size) {
    // The limit covers a mood above the number of hearts: 6 with five hearts gives index 4. A mood
    // of 0 gives -1, and nothing is animated.
    const int last = std::min(engine::CeilToInt(bubble->GetMoodValue()), engine::Count(heartContainers)) - 1;
    if (last >= 0) Tween::PunchScale(this, heartContainers[last]->GetObject(), size, animationTime);
}
