/*
 * Finds the world point that a speaker's bubbles stand on and keeps the current bubble there. Init
 * looks up the child named by `_bubblePointName`, from Start or earlier, when OwnBubblePoint first
 * needs it. Update watches for movement and has the bubble placed again at the anchor that the
 * canvas gives for this speaker.
 */
#include "level/presentation/bubbles/bubble_speaker.h"

#include "engine/animation/tween.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/world/customers/customer.h"
#include "level/world/spots/order_target.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kHandOverSeconds = 1;

}  // namespace

void BubbleSpeaker::Describe(engine::Fields& fields) {
    fields("tipPlace", tipPlace);
    fields("textWidth", textWidth);
    fields("textSize", textSize);
    fields("hangFromTip", hangFromTip);
    fields("tipAlong", tipAlong);
    fields("keepsMarkedInSight", keepsMarkedInSight);
    fields("slideReach", slideReach, engine::optional);
    fields("tailUnder", tailUnder, engine::optional);
    fields("bubblePointName", _bubblePointName);
}

void KeptInSight::Describe(engine::Fields& fields) { fields("size", size); }

void BubbleSpeaker::Start() {
    // Someone may have moved the bubble point already, which initialising again would undo.
    if (!_initialized) Init();
}

void BubbleSpeaker::Init() {
    if (const Handle<engine::Object> point = GetObject()->Find(_bubblePointName)) {
        // Both handles start on the same child, so the default still leads to it once
        // `bubblePointTransform` is pointed elsewhere.
        bubblePointTransform = defaultBubblePointTransform = point;
    }
    _initialized = true;
}

bool BubbleSpeaker::HasBubblePointChild() const { return GetObject()->Find(_bubblePointName) != nullptr; }

Handle<BubbleSpeaker> BubbleSpeaker::OrderTargetSpeaker() const {
    const Handle<Customer> customer = GetComponent<Customer>();
    return customer && customer->orderTarget() ? customer->orderTarget()->GetComponent<BubbleSpeaker>() : nullptr;
}

Handle<engine::Object> BubbleSpeaker::OwnBubblePoint() {
    if (!_initialized) Init();
    return bubblePointTransform;
}

Vec3 BubbleSpeaker::BubblePoint() {
    if (const Handle<BubbleSpeaker> target = OrderTargetSpeaker()) {
        // The target's point comes first; if it has none, a warning is logged and the customer's
        // own point is used, or failing that its position.
        if (const Handle<engine::Object> point = target->OwnBubblePoint()) return point->Position();
        DebugManager::LogWarning("BubbleSpeaker " + Name() + " has no Bubble Point");
    }
    const Handle<engine::Object> point = OwnBubblePoint();
    return point ? point->Position() : Position();
}

void BubbleSpeaker::Update() {
    const Vec3 position = Position();
    // The exchange stores the new position while handing back the old one, so a speaker that
    // stands still places nothing.
    if (std::exchange(_previousPosition, position) != position) UpdateBubblePosition(true, false);
}

void BubbleSpeaker::UpdateBubblePosition(bool withoutMoveTo, bool forceChangePosition) {
    if (!bubble) return;
    const Vec3 point = M::UI()->bubbleCanvas->AnchorOf(this);
    if (withoutMoveTo) {
        bubble->SetPositions(point, point, forceChangePosition);
        return;
    }
    // The bubble's own glide must aim there too, or it would pull the bubble back afterwards.
    bubble->SetPositions(point, point, false);
    engine::Tween::MoveLocalTo(bubble, bubble->GetObject(), point, kHandOverSeconds).InRealTime().Named("moveTo");
}

void BubbleSpeaker::StealBubble(Bubble* bubbleSource) {
    bubble = bubbleSource;
    // SetSpeaker works out the tip's side and the order markers anew for this speaker. A null
    // source just lets go of the bubble held so far.
    if (bubble) bubble->SetSpeaker(this);
}
