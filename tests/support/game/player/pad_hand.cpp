#include "support/game/player/pad_hand.h"

#include "core/m.h"
#include "support/virtual_pad.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/input/selection/selectable_slot.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

using engine::PadButton;

/// As many pushes as a player would make to cross a screen before giving up.
constexpr int kMostPushes = 16;

/// Of the buttons that may act on something, the one that acts on most things first.
constexpr ActionButtonType kActingButtons[] = {ActionButtonType::ButtonRight, ActionButtonType::ButtonDown,
                                               ActionButtonType::ButtonLeft, ActionButtonType::ButtonUp};

PadButton PadButtonOf(ActionButtonType button) {
    switch (button) {
        case ActionButtonType::ButtonDown: return PadButton::South;
        case ActionButtonType::ButtonRight: return PadButton::East;
        case ActionButtonType::ButtonLeft: return PadButton::West;
        case ActionButtonType::ButtonUp: return PadButton::North;
        default: throw std::invalid_argument("no face button is " + engine::EnumName(button));
    }
}

/// The eight ways a stick is pushed, those nearest the wanted one first.
std::vector<Vec2> DirectionsTowards(Vec2 wanted) {
    std::vector<Vec2> directions;
    for (int i = 0; i < 8; ++i) directions.push_back(engine::Rotated({1, 0}, 45.f * static_cast<float>(i)));
    std::ranges::sort(directions, std::greater{}, [&](Vec2 each) { return glm::dot(each, wanted); });
    return directions;
}

/// What a face button would act on once the selection is there: a place of the level answers for the station that
/// stands for it, which it asks only when selected.
Handle<engine::Object> ActedOn(SelectableObject& selectable, ActionButtonType button) {
    if (const auto place = dynamic_cast<SelectableSlotRaycastAccessor*>(&selectable)) {
        const Handle<SelectableSlot> slot = place->GetSelectableSlot();
        const Handle<SelectableObject> station = slot ? slot->GetActiveStation() : nullptr;
        return station ? station->GetInteractionGameObject(button) : nullptr;
    }
    return selectable.GetInteractionGameObject(button);
}

}  // namespace

Handle<SelectableObject> PadHand::Selected() {
    const auto& controllers = M::IN()->GetAllControllers();
    return controllers.empty() ? nullptr : controllers.front()->CurSelectedObject();
}

std::string PadHand::SelectedName() {
    const Handle<SelectableObject> selected = Selected();
    if (!selected) return "nothing";
    const Handle<engine::Object> acted = selected->GetInteractionGameObject(ActionButtonType::ButtonRight);
    return (acted ? acted.Get() : selected->GetObject())->Path();
}

bool PadHand::Reach(SelectableObject* target) {
    if (!target) return false;
    if (!Selected()) _pad.Push({1, 0});
    for (int i = 0; i < kMostPushes && Selected() && Selected() != target; ++i) {
        const Vec2 way = Vec2(target->GetCenter() - Selected()->GetCenter());
        const Handle<SelectableObject> before = Selected();
        const float distance = glm::length(way);
        // Straight at it, and when that leads nowhere nearer, the ways round it.
        for (const Vec2& direction : DirectionsTowards(way)) {
            if (glm::dot(direction, way) <= 0) break;
            _pad.Push(direction);
            if (Selected() == target) return true;
            if (Selected() != before && glm::length(Vec2(target->GetCenter() - Selected()->GetCenter())) < distance) {
                break;
            }
        }
        if (Selected() == before) return false;
    }
    return Selected() == target;
}

std::pair<Handle<SelectableObject>, ActionButtonType> PadHand::WayTo(engine::Object* object) {
    const Handle<InputView> view = M::IN()->CurrentView();
    if (!object || !view) return {};
    for (const ActionButtonType button : kActingButtons) {
        for (const Handle<SelectableObject>& selectable : view->SelectableObjects) {
            if (!selectable || !selectable->CanBeSelected()) continue;
            if (ActedOn(*selectable, button) == object) return {selectable, button};
        }
    }
    return {};
}

bool PadHand::Press(engine::Object* object) {
    const auto [selectable, button] = WayTo(object);
    if (!selectable || !Reach(selectable)) return false;
    Press(button);
    return true;
}

bool PadHand::Tap(engine::Object* object) {
    const double readyAt = engine::Time::RealNow() + _secondsPerPress;
    if (!Press(object)) return false;
    Wait(readyAt);
    return true;
}

void PadHand::TapException(engine::Object* button) {
    const double readyAt = engine::Time::RealNow() + _secondsPerPress;
    if (!Press(button)) Press(ActionButtonType::ButtonRight);
    Wait(readyAt);
}

void PadHand::TapAnywhere() {
    const double readyAt = engine::Time::RealNow() + _secondsPerPress;
    // A lesson of the menus is confirmed, as its prompts are; a line of the story or the level's lesson takes any
    // press.
    const bool menuLesson = M::UI()->buttonBlocker->blockerShown && !M::IN()->UITutorialSequences.empty();
    Press(menuLesson ? ActionButtonType::ButtonRight : ActionButtonType::ButtonDown);
    Wait(readyAt);
}

void PadHand::Hover() { _game.RunSeconds(_secondsPerPress / 2); }

void PadHand::Wait(double readyAt) {
    _game.RunUntil([readyAt] { return engine::Time::RealNow() >= readyAt; });
}

void PadHand::Press(ActionButtonType button) {
    _pad.Press(PadButtonOf(button));
    ++_presses;
}

void PadHand::Back() {
    _pad.Press(PadButton::Start);
    ++_presses;
}
