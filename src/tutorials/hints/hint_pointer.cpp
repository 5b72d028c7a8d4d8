#include "tutorials/hints/hint_pointer.h"

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_object.h"
#include "level/world/customers/customer.h"
#include "tutorials/hints/arrow_place.h"
#include "tutorials/hints/hint_manager.h"

namespace {

/// How far the pointer's tip keeps from its target, in world units.
constexpr float kGap = 0.25f;
constexpr float kSidewaysTurn = 90;
/// In front of the interface.
constexpr float kArrowDepth = -9;

}  // namespace

void HintPointer::DisplayHint(engine::Component* target, Customer* forCustomer, bool show) {
    currentHintTarget = target;
    customer = forCustomer;
    if (target && show) Show();
    if (M::DM()->autoplay) Autoplay();
}

void HintPointer::Show() {
    if (!_restRotation) _restRotation = GetObject()->Rotation();
    SetActive(true);
    TakeArrowAway();

    const auto point = M::HM()->GetHintPoint(currentHintTarget);
    const bool sideways = !point && currentHintTarget->GetComponentInParent<BoosterObject>();
    const auto element = point || sideways ? nullptr : currentHintTarget->GetComponent<engine::RectTransform>();
    if (element && ShowArrowBeside(*element)) return;

    ShowHand(true);
    SetPosition(sideways ? currentHintTarget->Position() + Vec3(-kGap, 0, 0) : TipOn(*currentHintTarget->GetObject()));
    GetObject()->SetRotation(*_restRotation + (sideways ? kSidewaysTurn : point ? point->Turn() : 0));
}

float HintPointer::TurnAt(engine::Object& target) {
    const auto point = M::HM()->GetHintPoint(target);
    return point ? point->Turn() : 0;
}

Vec3 HintPointer::TipOn(engine::Object& target) {
    if (const auto point = M::HM()->GetHintPoint(target)) return point->Position();
    Vec3 tip = target.Position() + Vec3(0, kGap, 0);
    for (const Handle<engine::SpriteRenderer>& picture : target.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (picture->IsActiveAndEnabled()) tip.y = std::max(tip.y, picture->Bounds().max.y);
    }
    return tip;
}

// The hand is drawn with the level, under the interface, so that on a slot of the tray nobody would see it: an element
// of the interface gets the arrow of the lessons instead, drawn over the interface beside it.
bool HintPointer::ShowArrowBeside(const engine::RectTransform& element) {
    const Handle<engine::Object> arrow = M::HM()->arrowTemplate;
    if (!arrow) return false;
    const hints::ArrowPlace place = hints::BesideElement(element);
    ShowHand(false);
    SetPosition({place.tip, kArrowDepth});
    GetObject()->SetRotation(*_restRotation);
    _arrow = engine::Instantiate(arrow.Get(), Vec3(place.tip, kArrowDepth));
    _arrow->SetRotation(place.rotation);
    _arrow->SetActive(true);
    return true;
}

void HintPointer::ShowHand(bool shown) {
    for (const auto& renderer : GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->SetEnabled(shown);
    }
}

void HintPointer::Hide() {
    SetActive(false);
    TakeArrowAway();
    currentHintTarget = nullptr;
    customer = nullptr;
}

void HintPointer::TakeArrowAway() {
    if (_arrow) engine::Destroy(std::exchange(_arrow, nullptr).Get());
}

void HintPointer::OnDestroy() { TakeArrowAway(); }

void HintPointer::Autoplay() {
    if (const auto button = currentHintTarget.As<engine::Button>()) {
        button->onClick.Raise();
    } else if (currentHintTarget) {
        M::EM()->OnAutoplayTargetFound(currentHintTarget->GetObject());
    }
}

void HintPoint::Describe(engine::Fields& fields) {
    fields("target", _target, engine::optional);
    fields("isRegistered", _isRegistered);
    fields("turn", _turn, engine::optional);
}

// A scene can run without the level's managers, as when its content is checked.
void HintPoint::Update() {
    const auto hints = M::HM();
    if (!_isRegistered && hints && hints->Initialized()) Register();
}

void HintPoint::Register() {
    if (!_target) return DebugManager::PromptWarning("Hint Point: " + Name() + " target is not set");
    M::HM()->RegisterHintPoint(_target, this);
}
