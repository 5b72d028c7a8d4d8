/*
 * Shows a recipe growing: an added ingredient appears on the right, flies to the left icon, and on
 * landing gives way to the new result, which fades in. AddCompoundItem starts the flight and
 * SetUpdatedItem ends it. Between the two, _updatedItem holds the result that is still to be
 * shown, and it is null when no flight is under way. The bubble resizes at both moments, and its
 * animations run in real time.
 */
#include "level/presentation/bubbles/bubble_component_compound.h"

#include "engine/animation/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "ui/ui_manager.h"

using engine::Tween;

namespace {

// The names let GrowToNewSize stop its own two resizes without touching other animations of the
// bubble.
constexpr const char* kWidthTween = "fromXtoX";
constexpr const char* kHeightTween = "fromYtoY";
// Shorter than the flight, which lands after 0.01 + 0.5 = 0.51 seconds, so the bubble has its new
// size before SetUpdatedItem resizes it again.
constexpr float kResizeSeconds = 0.25f;
constexpr float kFlightDelay = 0.01f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kResultFadeSeconds = 0.35f;

}  // namespace

void BubbleComponentCompound::Describe(engine::Fields& fields) {
    fields("compoundItemsRT", _compoundItemsRT);
    fields("leftItemRI", _leftItemRI);
    fields("rightItemRI", _rightItemRI);
    fields("signT", _signT);
    fields("rightItemOriginalPosition", _rightItemOriginalPosition);
}

// Kept because the last step of a recipe blanks the sign, and ResetSign needs the symbol to bring
// it back.
void BubbleComponentCompound::OnCreate() { _signSymbol = _signT->GetText(); }

void BubbleComponentCompound::SetBubble(Bubble* newBubble) {
    BubbleComponent::SetBubble(newBubble);
    if (bubble->font) _signT->SetFont(bubble->font);
    _signT->SetFontSize(bubble->fontSize);
}

void BubbleComponentCompound::SubscribeToEvents() {
    bubble->OnSetAlpha.Subscribe(this, &BubbleComponentCompound::OnSetAlpha);
    bubble->OnDeactivate.Subscribe(this, &BubbleComponentCompound::OnDeactivate);
}

void BubbleComponentCompound::OnSetAlpha(float alpha) {
    // An icon without a picture has to stay invisible even when the bubble fades in.
    for (engine::Image* icon : {_leftItemRI, _rightItemRI}) icon->SetAlpha(icon->sprite ? alpha : 0);
    _signT->SetAlpha(alpha);
}

// Left running, they would close the next bubble that this one is reused for.
void BubbleComponentCompound::OnDeactivate() {
    // A result that never landed would otherwise turn up as the left icon of the next recipe.
    _updatedItem = nullptr;
    StopIconAnimations();
}

void BubbleComponentCompound::ResetSign() { _signT->SetText(_signSymbol); }
void BubbleComponentCompound::SetItemAlpha(float newValue) { _leftItemRI->SetAlpha(newValue); }
void BubbleComponentCompound::SetWidth(float newWidth) { bubble->SetWidth(newWidth); }
void BubbleComponentCompound::SetHeight(float newHeight) { bubble->SetHeight(newHeight); }

void BubbleComponentCompound::ComponentSpecificUpdate() {
    bubble->ShowNormalBody();
    bubble->TipRT()->SetActive(true);
    bubble->EnableMasks(false);
    bubble->TextT()->SetActive(false);
    bubble->ItemsRT()->SetActive(false);
    _compoundItemsRT->SetActive(true);

    // The first of the bubble's sprites is the result to start from; with none, the left icon is
    // hidden.
    const Asset<engine::Sprite> result = bubble->GetSprites().empty() ? nullptr : bubble->GetSprites().front();
    bubble->ShowIcon(*_leftItemRI, result);
    if (!result) _leftItemRI->SetAlpha(0);
    _rightItemRI->SetActive(true);
    // The right icon is empty for now but takes the left one's size, so it has a proper size when
    // the row is laid out.
    _rightItemRI->GetRectTransform()->SetSize(_leftItemRI->GetRect().Size());
    _rightItemRI->sprite = nullptr;
    _rightItemRI->SetAlpha(0);
    Relayout();
    StopIconAnimations();
}

void BubbleComponentCompound::AddCompoundItem(const Asset<engine::Sprite>& AddedItem,
                                              const Asset<engine::Sprite>& NewUpdatedItem, bool closeAfterCombine) {
    _closeAfterCombine = closeAfterCombine;
    if (closeAfterCombine) _signT->SetText("");
    if (AddedItem && NewUpdatedItem) {
        // The previous ingredient may still be flying, and the stop below means it will never
        // land. Its result is shown now, so that the new ingredient flies towards the right
        // picture.
        if (_updatedItem) bubble->ShowIcon(*_leftItemRI, _updatedItem);
        _updatedItem = NewUpdatedItem;
        StopIconAnimations();
        bubble->ShowIcon(*_rightItemRI, AddedItem);
        // The last flight left this icon on top of the left one, so it goes back to its starting
        // place.
        _rightItemRI->GetObject()->SetLocalPosition(_rightItemOriginalPosition);
        // Rebuilds the row before the flight reads the left icon's position as its goal.
        GrowToNewSize();
        Tween::MoveLocalTo(this, _rightItemRI->GetObject(), _leftItemRI->GetObject()->LocalPosition(), kFlightSeconds)
            .WithDelay(kFlightDelay)
            .WithEase(engine::Ease::OutQuad)
            .InRealTime()
            .OnComplete(&BubbleComponentCompound::SetUpdatedItem);
    }
    M::UI()->bubbleCanvas->AlignBubbles(false, false);
}

void BubbleComponentCompound::SetUpdatedItem() {
    _rightItemRI->sprite = nullptr;
    // The exchange empties _updatedItem, which tells the next AddCompoundItem that no result is
    // pending.
    if (_updatedItem) bubble->ShowIcon(*_leftItemRI, std::exchange(_updatedItem, nullptr));
    GrowToNewSize();
    // This follows GrowToNewSize, which sets the whole bubble's alpha to 1; the new result has to
    // start its fade from 0.
    SetItemAlpha(0);
    const Tween fade = Tween::Value(this, 0, 1, kResultFadeSeconds, &BubbleComponentCompound::SetItemAlpha)
                           .On(_leftItemRI->GetObject())
                           .InRealTime();
    // The bubble hides once the fade has ended, so the finished result is seen in full first.
    if (_closeAfterCombine) fade.OnComplete(Action(bubble, &Bubble::Hide));
}

void BubbleComponentCompound::Relayout() {
    // The row is rebuilt first, since its size is what the bubble is fitted around.
    engine::Layout::Rebuild(_compoundItemsRT->GetObject());
    bubble->FitAround(_compoundItemsRT->Size(), bubble->tipMarginY);
}

void BubbleComponentCompound::StopIconAnimations() {
    Tween::Stop(_leftItemRI->GetObject());
    Tween::Stop(_rightItemRI->GetObject());
}

void BubbleComponentCompound::GrowToNewSize() {
    // Read before Relayout, which gives the bubble its final size at once. Growing from 100 to
    // 140, the bubble is set to 140 and the animation then takes it from 100 to 140. During an
    // earlier resize this is the size reached so far, so the motion carries on without a jump.
    const Vec2 from = bubble->BubbleRT()->Size();
    Relayout();
    const Vec2 to = bubble->GetSize();
    Tween::Stop(bubble->GetObject(), kWidthTween);
    Tween::Stop(bubble->GetObject(), kHeightTween);
    // A bubble that had begun to hide is brought back, as there is something new to show in it.
    bubble->SetIsHiding(false);
    bubble->SetAlpha(1);
    bubble->SquashRelativeTo(to);
    Tween::Value(bubble.Get(), from.x, to.x, kResizeSeconds, &Bubble::SetWidth).InRealTime().Named(kWidthTween);
    Tween::Value(bubble.Get(), from.y, to.y, kResizeSeconds, &Bubble::SetHeight).InRealTime().Named(kHeightTween);
}
