/*
 * Opens, moves and closes one bubble over a character. InitBubble prepares the body once and
 * SetType creates the content. Activate then starts the fade and the squash, Update glides the
 * bubble towards the target given to SetPositions, and Hide plays the closing, whose end calls
 * Remove. The flags _isActive and _isHiding guard these steps, so a bubble that is closing neither
 * moves nor reopens through ShowBubble. Fades pass through SetAlpha, and size tweens become a
 * scale relative to _scaleMax.
 */
#include "level/presentation/bubbles/bubble.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/story_customer.h"
#include "ui/ui_manager.h"

using engine::Ease;
using engine::Tween;

namespace {

/// How small a bubble starts to open, and ends closing.
constexpr Vec2 kClosedSize{0.6f, 0.3f};
// Compared with the largest gap on any axis; at or below it, Update leaves the position alone.
constexpr float kArrivedWithin = 0.01f;

void AlignLevelBubbles() { M::UI()->bubbleCanvas->AlignBubbles(false, false); }

}  // namespace

void Bubble::Describe(engine::Fields& fields) {
    InputView::Describe(fields);
    fields("contentTemplates", _contentTemplates);
    fields("tipTemplates", _tipTemplates);
    fields("nextOrderMarkerTemplate", _nextOrderMarkerTemplate);
    fields("maxNextOrderMarkers", _maxNextOrderMarkers);
    fields("alphaOfLastNextOrderMarker", _alphaOfLastNextOrderMarker);
    fields("normalBackground", normalBackground);
    fields("normalBackgroundMask", normalBackgroundMask);
    fields("mindTipSmall", _mindTipSmall);
    fields("mindTipBig", _mindTipBig);
    fields("checkRawTexture", _checkRawTexture);
    fields("font", font);
    fields("fontSize", fontSize);

    fields("iconsScale", iconsScale);
    fields("sideTipXAxisPosition", sideTipXAxisPosition);
    fields("textRectWidth", textRectWidth);
    fields("globalWidthOffset", globalWidthOffset);
    fields("globalMargin", globalMargin);
    fields("textMargin", textMargin);
    fields("mindMargin", mindMargin);
    fields("tipMarginY", tipMarginY);
    fields("mindTipMinMarginX", mindTipMinMarginX);
    fields("mindTipMarginY", mindTipMarginY);
    fields("heartsOverlapping", heartsOverlapping);
    fields("showTime", showTime);
    fields("alignTime", alignTime);

    // The animator may be missing, which is why PlayCheckoutAnimation tests it.
    fields("animator", _animator, engine::optional);
    fields("bubbleMiddlePosition", _bubbleMiddlePosition);
    fields("textT", _textT);
    fields("itemsRT", _itemsRT);
    fields("backgroundsRT", _backgroundsRT);
    fields("rectangularI", _rectangularI);
    fields("rectangularMaskRT", _rectangularMaskRT);
    fields("rectangularMaskImageI", _rectangularMaskImageI);
    fields("tipSimpleRT", _tipSimpleRT);
    fields("tutorialArrowRT", _tutorialArrowRT, engine::optional);
}

Bubble::BubbleType Bubble::GetBubbleTypeFromString(const std::string& typeString, BubbleType defaultType) {
    const std::optional<BubbleType> type = engine::ParseEnum<BubbleType>(typeString);
    // Text that does not parse, or that parses to a value outside the enum, gives the default.
    return type && engine::Contains(engine::EnumValues<BubbleType>(), *type) ? *type : defaultType;
}

Handle<engine::RectTransform> Bubble::BubbleRT() const { return engine::RectTransform::Of(GetObject()); }
Handle<engine::RectTransform> Bubble::TextRT() const { return _textT->GetRectTransform(); }
Handle<engine::RectTransform> Bubble::RectangularRT() const { return _rectangularI->GetRectTransform(); }

void Bubble::InitBubble(bool onCheckout) {
    // Updated on each call, even for a bubble that is already initialized; the setup below runs
    // once.
    isOnCheckout = onCheckout;
    if (std::exchange(_initialized, true)) return;
    ShowNormalBody();
    if (font) _textT->SetFont(font);
    _textT->SetFontSize(fontSize);
    EnableMasks(false);
    _boxCollider = GetComponent<engine::BoxCollider>();
}

void Bubble::SetType(BubbleType t) {
    // The same type is skipped only when its content exists, so the first call still creates
    // content if _type already had this value.
    if (t == _type && bubbleComponent) return;
    _type = t;
    const auto original = _contentTemplates.find(t);
    if (original == _contentTemplates.end()) {
        engine::Faults::Report("the bubble template has no content template for " + engine::EnumName(t));
        return;
    }
    // Content hangs on the bubble itself unless its type is named below.
    engine::Object* parent = GetObject();
    if (t == BubbleType::Thought) parent = _backgroundsRT->GetObject();
    if (t == BubbleType::Compound || t == BubbleType::TutorialQuestion || t == BubbleType::TutorialQuestionNoTip) {
        parent = _rectangularI->GetObject();
    }
    bubbleComponent = engine::Instantiate(original->second, parent);
    bubbleComponent->SetBubble(this);
    UpdateByType();
}

void Bubble::Activate() {
    _isActive = true;
    // ShowBubble fades from the current alpha, so this makes an activated bubble start fully
    // transparent. Calling ShowBubble alone goes on from whatever alpha it has.
    SetAlpha(0);
    ShowBubble();
    UpdateByType();
}

void Bubble::ShowBubble() {
    if (_isHiding) return;
    SetActive(true);
    // Value tweens still running would write the same alpha and scale as the new ones.
    Tween::Stop(GetObject(), Tween::Kind::Value);
    Tween::Value(this, _globalAlpha, 1, showTime, &Bubble::SetAlpha).InRealTime().Named("alphaTo1");
    // Must be set before AnimateSquash, which animates towards it and divides by it through
    // Squash.
    _scaleMax = _bubbleSize;
    AnimateSquash(true);
    if (OpenAnimationFinishCallback) StartRoutine(WaitForAnimationFinish());
}

Routine Bubble::WaitForAnimationFinish() {
    // Waits for the opening and then one alignment: 0.3 and 0.2 seconds would make 0.5.
    co_await engine::RealSeconds(showTime + alignTime);
    OpenAnimationFinishCallback();
}

void Bubble::Hide() {
    // A second call during closing does nothing, so the fade to Remove is started once.
    if (!_isActive || _isHiding) return;
    AlignLevelBubbles();
    _isHiding = true;
    Tween::Value(this, _globalAlpha, 0, showTime, &Bubble::SetAlpha)
        .InRealTime()
        .Named("alphaTo0")
        .OnComplete(&Bubble::Remove);
    // Closing starts from the rectangle's present size, whereas opening aims for _bubbleSize.
    _scaleMax = BubbleRT()->Size();
    AnimateSquash(false);
}

// A 200 by 100 bubble opens from 120 by 30, so its scale runs from 0.6 to 1 across and from 0.3 to
// 1 down. The axes use opposite eases: on opening, the width first dips a little while the height
// overshoots and settles. On closing they swap.
void Bubble::AnimateSquash(bool opening) {
    const Vec2 closed = _bubbleSize * kClosedSize;
    const Vec2 from = opening ? closed : _scaleMax;
    const Vec2 to = opening ? _scaleMax : closed;
    Tween::Value(this, from.x, to.x, showTime, &Bubble::SetWidth)
        .WithEase(opening ? Ease::InBack : Ease::OutBack)
        .InRealTime()
        .Named(opening ? "scaleXToMax" : "scaleXToMin");
    Tween::Value(this, from.y, to.y, showTime, &Bubble::SetHeight)
        .WithEase(opening ? Ease::OutBack : Ease::InBack)
        .InRealTime()
        .Named(opening ? "scaleYToMax" : "scaleYToMin");
    // Icons do not fade in, so they must not be seen at full size before the tweens' first step.
    Squash(0, from.x);
    Squash(1, from.y);
}

void Bubble::SetHeight(float newHeight) {
    Squash(1, newHeight);
    // The height tween comes through here at each step, so the level's bubbles are realigned as
    // this one grows or shrinks.
    AlignLevelBubbles();
}

void Bubble::Squash(int axis, float size) {
    // A maximum of zero would mean dividing by zero, so the scale is left as it is.
    if (_scaleMax[axis] <= 0) return;
    Vec2 scale = GetObject()->LocalScale();
    // Keeps the sign, so a mirrored bubble stays mirrored: size 60 of 100 on a scale of -1 gives
    // -0.6.
    scale[axis] = std::copysign(size / _scaleMax[axis], scale[axis]);
    GetObject()->SetLocalScale(scale);
}

void Bubble::Flip(Vec2 mirror) {
    GetObject()->SetLocalScale(GetObject()->LocalScale() * mirror);
    // The text takes the bubble's scale as well, so the two mirrorings cancel, -1 times -1 being
    // 1, and the words stay readable.
    _textT->GetObject()->SetLocalScale(GetObject()->LocalScale());
}

void Bubble::RefreshTextContainer() {
    GetObject()->SetLocalScale({1, 1});
    _textT->GetObject()->SetLocalScale({1, 1});
}

void Bubble::Remove() {
    // Switched off first, so that the alignment that follows sees this bubble as inactive.
    Deactivate();
    AlignLevelBubbles();
    ReturnToPreviousView();
}

void Bubble::Deactivate() {
    // Stops every tween on the bubble, including a fade that would otherwise call Remove later.
    Tween::Stop(GetObject());
    // The speaker's link back must be cleared while `speaker` still points to it, before
    // SetSpeaker(nullptr).
    if (speaker) speaker->bubble = nullptr;
    // Forgetting the handled font makes Update measure the bubble again after the next activation.
    _handledFont = nullptr;
    _handledFontSize = 0;
    SetSpeaker(nullptr);
    _isHiding = _isActive = false;
    // Listeners run with both flags already down but before the object is switched off.
    OnDeactivate.Raise();
    SetActive(false);
}

void Bubble::SetAlpha(float newAlpha) {
    _textT->SetAlpha(newAlpha);
    _rectangularI->SetAlpha(newAlpha);
    _rectangularMaskImageI->SetAlpha(newAlpha);
    // Inactive tip parts are included, so one that is switched on later already has the right
    // alpha.
    for (engine::Image* part : TipRT()->GetComponentsInChildren<engine::Image>(engine::Inactive::Include)) {
        part->SetAlpha(newAlpha);
    }
    // Remembered as the starting point for the next fade.
    _globalAlpha = newAlpha;
    OnSetAlpha.Raise(newAlpha);
}

void Bubble::PlayCheckoutAnimation() {
    if (_animator) _animator->SetTrigger("Checkout");
}

void Bubble::SetPositions(Vec3 bubblePos, Vec3 charPos, bool forceChangePosition) {
    _targetLocalPosition = bubblePos;
    _characterLocalPosition = charPos;
    // A visible bubble only gets a new target and glides there in Update; a hidden or forced one
    // jumps at once.
    if (forceChangePosition || !GetObject()->IsActiveSelf()) GetObject()->SetLocalPosition(bubblePos);
    UpdateTipPosition();
}

void Bubble::Update() {
    if (!_isActive || _isHiding) return;
    const Vec3 position = GetObject()->LocalPosition();
    const Vec3 gap = glm::abs(_targetLocalPosition - position);
    // One axis is enough to keep it moving: a gap of {0.005, 0.02, 0} still counts as not arrived.
    if (std::max({gap.x, gap.y, gap.z}) > kArrivedWithin) {
        GetObject()->SetLocalPosition(
            Tween::Follow(position, _targetLocalPosition, alignTime, engine::Time::RealDelta()));
        // The tip is placed again after each step, because the bubble has moved while the
        // character's stored position has not.
        UpdateTipPosition();
    }
    if (_textT->GetFont() != _handledFont || _textT->FontSize() != _handledFontSize) {
        // Words in a font that came late take more room, or less: the bubble is placed again for its new size.
        const Vec2 size = _bubbleSize;
        UpdateSize();
        const Handle<BubbleCanvas> canvas = GetComponentInParent<BubbleCanvas>();
        if (canvas && _bubbleSize != size) canvas->AlignBubbles(true, false);
    }
}

Handle<Customer> Bubble::SpeakingCustomer() const { return speaker ? speaker->GetComponent<Customer>() : nullptr; }

void Bubble::UpdateMoodValue(float moodValue) {
    // Stored for any type, so the value is there if the bubble later becomes Hearts or Fill, the
    // two types redrawn here.
    _mood = moodValue;
    if (_initialized && (_type == BubbleType::Hearts || _type == BubbleType::Fill)) UpdateByType();
}

void Bubble::UpdateMoodValue() {
    // Without a customer as speaker, the last stored mood is applied again.
    float mood = _mood;
    if (const Handle<Customer> customer = SpeakingCustomer()) {
        // A simple service of its own keeps the customer's patience in satisfaction; only a fill order has a bar apart.
        const bool waitsForService =
            _type == BubbleType::Fill && customer->HasFillOrder() && !customer->GetComponent<StoryCustomer>();
        mood = waitsForService ? customer->onSimpleServiceSatisfaction : customer->satisfaction;
    }
    UpdateMoodValue(mood);
}

void Bubble::AnimateLastHeart() {
    // There is no content until SetType has succeeded.
    if (bubbleComponent) bubbleComponent->AnimateComponent();
}

void Bubble::AnimateLastHeartOnService(float animationTime, Vec3 heartSize) {
    // The cast gives null for content other than hearts, and the call then does nothing.
    if (const auto hearts = bubbleComponent.As<BubbleComponentHearts>()) {
        hearts->AnimateLastHeartOnService(animationTime, heartSize);
    }
}
