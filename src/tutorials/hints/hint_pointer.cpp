#include "tutorials/hints/hint_pointer.h"

#include "engine/widgets/button.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_object.h"
#include "level/world/customers/customer.h"
#include "tutorials/hints/hint_manager.h"

namespace {

/// How far the pointer's tip keeps from its target, in world units.
constexpr float kGap = 0.25f;
constexpr float kSidewaysTurn = 90;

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

    const auto point = M::HM()->GetHintPoint(currentHintTarget);
    const bool sideways = !point && currentHintTarget->GetComponentInParent<BoosterObject>();
    const Vec3 offset = sideways ? Vec3(-kGap, 0, 0) : Vec3(0, kGap, 0);
    SetPosition(point ? point->Position() : currentHintTarget->Position() + offset);
    GetObject()->SetRotation(*_restRotation + (sideways ? kSidewaysTurn : 0));
}

void HintPointer::Hide() {
    SetActive(false);
    currentHintTarget = nullptr;
    customer = nullptr;
}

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
