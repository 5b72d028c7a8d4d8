/*
 * Keeps one screen's list of selectable objects and decides which players' controllers run while
 * it is current. The input manager calls `OnViewActivate` when it switches to a view, then gives
 * each active player the remembered object or else `StartSlot`. Objects marked `DontRequireSelect`
 * get button and direction events straight from the view, whatever is selected.
 */
#include "ui/input/input_view.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"

void InputView::Describe(engine::Fields& fields) {
    fields("rayiterations", rayiterations);
    fields("baseAngle", baseAngle);
    fields("SelectableObjects", SelectableObjects);
    fields("supportHoldingButton", _supportHoldingButton);
    fields("StartSlot", StartSlot, engine::optional);
    fields("Control", Control);
}

void InputView::Init() { CollectSelectableObjectsFromChildren(); }

void InputView::CollectSelectableObjectsFromChildren() {
    // Replaces the whole list, so slots added by hand before this are dropped.
    SelectableObjects = GetComponentsInChildren<SelectableObject>(engine::Inactive::Include);
}

void InputView::AddSlotToView(SelectableObject* selectable) { SelectableObjects.emplace_back(selectable); }

void InputView::AddSlotsToView(const std::vector<Handle<SelectableObject>>& selectables) {
    // The argument may be this view's own list, which `GetAllSelectableObjects` returns by
    // reference; appending while walking it could invalidate the loop.
    for (SelectableObject* selectable : engine::Snapshot(selectables)) AddSlotToView(selectable);
}

void InputView::RemoveSlotFromView(SelectableObject* selectable) { engine::RemoveFirst(SelectableObjects, selectable); }

void InputView::RefreshView() { std::erase(SelectableObjects, nullptr); }

bool InputView::HasSelectableObject(SelectableObject* selectable) const {
    return selectable && engine::Contains(SelectableObjects, selectable);
}

void InputView::OverrideStartSlot(SelectableObject* selectableObject) {
    if (!selectableObject) DebugManager::LogError("<Can't set null as start selectableObject!>");
    StartSlot = selectableObject;
}

Handle<SelectableObject> InputView::GetDefaultSelectableObject() {
    for (const auto& selectable : SelectableObjects) {
        if (selectable && selectable->CanBeSelected()) return selectable;
    }
    return nullptr;
}

void InputView::SaveLastSeenSelectableObject(int playerIndex, SelectableObject* selectable) {
    // Null is a valid value: the next activation then falls back to `StartSlot`. An index outside
    // `kMaxPlayers` throws.
    LastSelectableObjects.at(playerIndex) = selectable;
}

void InputView::SetPlayersHanlders() {
    InputManager& input = *M::IN();
    if (Control == ControlType::Multiplayer && M::MM()->GameplayType == GameplayType::Multiplayer) {
        input.SetMultiplayerInput();
        input.ActivateAll();
        return;
    }
    // The manager treats active controllers as the first ones in its list, so player 0 must be the
    // one left on.
    input.DeactivateAll();
    if (Control != ControlType::None) input.ActivatePlayer(0);
}

void InputView::ReturnToPreviousView() {
    // The manager pops whatever is on top of its stack, so a view that is not current must not ask
    // for it.
    if (M::IN()->CurrentView() == this) M::IN()->ReturnToPreviousView();
}

void InputView::GiveUpInput() {
    // With A and this view stacked under a current B, this call does nothing and the next leaves
    // only A, so closing B leads to A.
    ReturnToPreviousView();
    M::IN()->ForgetView(this);
}

void InputView::ProcessInputForDontRequireSelectButtons(ActionButtonType actionButton,
                                                        ActionButtonEventType eventType) {
    for (const auto& selectable : ActiveDontRequireSelectObjects()) {
        selectable->TryHandleButtonEvent(actionButton, eventType);
    }
}

void InputView::ProcessDirectionInputForDontRequireSelectButtons(AxisDirection direction,
                                                                 AxisDirection previousDirection,
                                                                 ActionButtonEventType eventType) {
    for (const auto& selectable : ActiveDontRequireSelectObjects()) {
        selectable->TryHandleDirection(direction, previousDirection, eventType);
    }
}

std::vector<Handle<SelectableObject>> InputView::ActiveDontRequireSelectObjects() const {
    // Handlers run over this separate list, so they can add or remove slots meanwhile.
    std::vector<Handle<SelectableObject>> found;
    for (const auto& selectable : SelectableObjects) {
        if (selectable && selectable->DontRequireSelect && selectable->CheckIfActive()) found.push_back(selectable);
    }
    return found;
}
