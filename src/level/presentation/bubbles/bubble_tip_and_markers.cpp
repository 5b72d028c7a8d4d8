// How a bubble follows its speaker: the tip, and the markers for a customer's further orders.

#include "engine/widgets/image.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/service_objectives.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/spots/order_target.h"

namespace {

/// How much of the tip's picture lies over the body.
constexpr float kTipOverlap = 12.5f;
constexpr float kMarkerStep = 5;
constexpr Vec2 kBottomCentre{0.5f, 0};
/// How far below its upper edge a body hanging from a side tip meets the tip: level with its first line.
constexpr float kHangingTipBelowTop = 40;

struct TipPose {
    Vec2 tipPivot;
    float tipRotation;
    Vec2 bodyPivot;
    Vec2 bodyPosition;
};

TipPose PoseFor(BubbleTipPlace place) {
    switch (place) {
        case BubbleTipPlace::Left: return {kBottomCentre, -90, {0, 0.5f}, {kTipOverlap, 0}};
        case BubbleTipPlace::Right: return {kBottomCentre, 90, {1, 0.5f}, {-kTipOverlap, 0}};
        case BubbleTipPlace::Up: return {{0.5f, 0.5f}, 180, {0.5f, 1}, {0, -kTipOverlap}};
        default: return {{0.5f, 0.5f}, 0, kBottomCentre, {0, kTipOverlap}};
    }
}

BubbleTipPlace TipPlaceOf(const BubbleSpeaker* speaker) {
    if (!speaker) return BubbleTipPlace::Down;
    if (speaker->GetComponent<OrderTarget>()) return speaker->tipPlace;
    // A speaker at no order target, such as a lesson's point beside a portrait on the map, may set its own.
    const Handle<BubbleSpeaker> target = speaker->OrderTargetSpeaker();
    return target ? target->tipPlace : speaker->tipPlace;
}

/// The objective's own counter tells how many more orders this customer has.
bool IsCountedByObjective(const Customer& customer) {
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    const auto objective = gameplay ? gameplay->currentSideObjective.As<SideObjectiveServeCharacterNTimes>() : nullptr;
    return objective && objective->AsksFor(customer.Name());
}

}  // namespace

void Bubble::SetSpeaker(BubbleSpeaker* c) {
    speaker = c;
    _tipAlong.reset();
    UpdateNextOrderMarkers();
    UpdateTipPlace(TipPlaceOf(c));
}

void Bubble::SetTipType(TipType newTipType) {
    if (std::exchange(_tipType, newTipType) == newTipType) return;
    _tipRT = nullptr;
    if (_tipType != TipType::Simple && _tipType != TipType::SimpleCentered) InstantiateTip();
    // The tip now in use takes the pose of the place where tips stand.
    UpdateTipPlace(tipPlace);
}

void Bubble::InstantiateTip() {
    const auto original = _tipTemplates.find(_tipType);
    if (original == _tipTemplates.end()) {
        engine::Faults::Report("the bubble template has no tip template for " + engine::EnumName(_tipType));
        return;
    }
    _tipRT = engine::Instantiate(original->second, GetObject());
    _tipSimpleRT->SetActive(false);
    if (_tipType == TipType::Mind) {
        _tipRT->GetObject()->Child(0)->GetComponent<engine::Image>()->sprite = _mindTipSmall;
        _tipRT->GetObject()->Child(1)->GetComponent<engine::Image>()->sprite = _mindTipBig;
    }
}

Handle<engine::Image> Bubble::TipMaskImageRI() const {
    const Handle<engine::Object> mask = _tipType == TipType::Mind ? nullptr : TipRT()->GetObject()->Child(0);
    const Handle<engine::Object> image = mask ? mask->Child(0) : nullptr;
    return image ? image->GetComponent<engine::Image>() : nullptr;
}

void Bubble::UpdateTipPlace(TipPlace newTipPlace) {
    tipPlace = newTipPlace;
    TipPose pose = PoseFor(tipPlace);
    const bool atASide = tipPlace == TipPlace::Left || tipPlace == TipPlace::Right;
    if (atASide && speaker && speaker->hangFromTip) {
        pose.bodyPivot.y = 1;
        pose.bodyPosition.y = kHangingTipBelowTop;
    }
    if (tipPlace == TipPlace::Up && speaker) {
        pose.bodyPivot.x = engine::Clamp(_tipAlong.value_or(speaker->tipAlong), 0.f, 1.f);
    }
    TipRT()->SetPivot(pose.tipPivot);
    TipRT()->GetObject()->SetLocalRotation(pose.tipRotation);
    // A tip stands on the point that it reaches, over it or, pointing up, under it.
    Vec2 tipAt = TipRT()->AnchoredPosition();
    tipAt.y = tipPlace == TipPlace::Up ? -std::abs(tipAt.y) : std::abs(tipAt.y);
    TipRT()->SetAnchoredPosition(tipAt);
    _backgroundsRT->SetPivot(pose.bodyPivot);
    _backgroundsRT->SetAnchoredPosition(pose.bodyPosition);
    PlaceBoxOverBody();
}

void Bubble::SetTipAlong(std::optional<float> along) {
    if (std::exchange(_tipAlong, along) != along) UpdateTipPlace(tipPlace);
}

float Bubble::BodyShift() const {
    if (tipPlace == TipPlace::Down) return 0;
    return _backgroundsRT->AnchoredPosition().x + (0.5f - _backgroundsRT->Pivot().x) * _backgroundsRT->Width();
}

float Bubble::BodyRise() const {
    if (tipPlace != TipPlace::Up) return 0;
    return (0.5f - BubbleRT()->Pivot().y) * _bubbleSize.y;
}

// The pivot stays on the speaker's point, which the tip reaches. With the tip at a side the body stands beside that
// point, so the box, which taps, alignment and whatever keeps clear of bubbles go by, is centred on the body instead;
// the tip and the body are anchored on the pivot, and so keep their places as the box moves.
void Bubble::PlaceBoxOverBody() {
    const Handle<engine::RectTransform> box = BubbleRT();
    Vec2 pivot = kBottomCentre;
    if (tipPlace != TipPlace::Down && box->Width() > 0 && box->Height() > 0) {
        const float bodyMiddleY =
            _backgroundsRT->AnchoredPosition().y + (0.5f - _backgroundsRT->Pivot().y) * _backgroundsRT->Height();
        pivot = Vec2(0.5f) - Vec2(BodyShift(), bodyMiddleY) / box->Size();
    }
    box->SetPivot(pivot);
    TipRT()->SetAnchors(pivot, pivot);
    _backgroundsRT->SetAnchors(pivot, pivot);
    UpdateColliderSize();
}

void Bubble::UpdateTipPosition() {
    const float reach = std::max(0.f, BubbleRT()->Width() / 2 - mindTipMinMarginX);
    const float towardsSpeaker =
        engine::Clamp(_characterLocalPosition.x - GetObject()->LocalPosition().x, -reach, reach);

    engine::Object& tip = *TipRT()->GetObject();
    Vec3 position = tip.LocalPosition();
    if (_tipType == TipType::SimpleCentered) {
        position.x = 0;
    } else if (_tipType == TipType::Mind) {
        position = _tipSimpleRT->GetObject()->LocalPosition();
        position.x = towardsSpeaker;
        tip.SetLocalScale({position.x < 0 ? -1 : 1, 1});
    } else if (_tipType == TipType::Simple || _tipType == TipType::SimpleLong) {
        const float side = tipPlace == TipPlace::Left ? sideTipXAxisPosition : -sideTipXAxisPosition;
        const bool overOrUnder = tipPlace == TipPlace::Down || tipPlace == TipPlace::Up;
        position.x = overOrUnder ? towardsSpeaker : side;
    }
    tip.SetLocalPosition(position);
    tipMarginY = TipRT()->Height() - kTipOverlap;
}

int Bubble::CountNextOrderMarkers() const {
    const Handle<Customer> customer = SpeakingCustomer();
    if (!customer) return 0;
    const Customer::Action action = customer->CurrentAction();
    const bool holdsKey = action == Customer::Action::Occupy && customer->key &&
                          !(customer->order && engine::Contains(customer->order->itemsLeft, customer->key));
    if ((!holdsKey && action != Customer::Action::Order) || IsCountedByObjective(*customer)) return 0;
    return std::min(customer->OrdersLeft() - 1 + int(holdsKey), _maxNextOrderMarkers);
}

void Bubble::UpdateNextOrderMarkers() {
    const int count = CountNextOrderMarkers();
    while (engine::Count(_nextOrdersMarkers) < count) {
        const Handle<engine::Image> marker =
            engine::Instantiate(_nextOrderMarkerTemplate, _rectangularI->GetObject()->Parent());
        marker->sprite = _rectangularI->sprite;
        marker->GetObject()->SetAsFirstSibling();
        _nextOrdersMarkers.push_back(marker);
    }
    for (int i = 0; i < engine::Count(_nextOrdersMarkers); ++i) {
        _nextOrdersMarkers[i]->SetActive(i < count);
        if (i < count) SetNextOrderMarker(*_nextOrdersMarkers[i], i + 1);
    }
}

void Bubble::SetNextOrderMarker(engine::Image& marker, int number) const {
    const Vec2 offset(kMarkerStep * float(number));
    marker.GetRectTransform()->SetOffsets(offset, offset);
    const float towardsLast = engine::InverseLerp(1, float(_maxNextOrderMarkers), float(number));
    marker.SetAlpha(engine::Lerp(1.f, _alphaOfLastNextOrderMarker, towardsLast));
}
