#pragma once

#include "engine/engine.h"

#include "ui/input/input_types.h"

class SelectableObject;

/// A screen that takes gamepad input: it lists what can be selected and remembers each player's selection while
/// another view is current.
class InputView : public engine::Component {
public:
    /// The cones, in degrees, that navigation tries: `baseAngle` first, then each of `rayiterations`.
    std::vector<int> rayiterations{60, 90};
    int baseAngle = 45;
    std::vector<Handle<SelectableObject>> SelectableObjects;
    Handle<SelectableObject> StartSlot;
    std::array<Handle<SelectableObject>, kMaxPlayers> LastSelectableObjects;
    ControlType Control = ControlType::Singleplayer;

    void Describe(engine::Fields& fields) override;
    virtual void Init();

    // The selectable objects.
    void CollectSelectableObjectsFromChildren();
    void AddSlotToView(SelectableObject* selectable);
    void AddSlotsToView(const std::vector<Handle<SelectableObject>>& selectables);
    void RemoveSlotFromView(SelectableObject* selectable);
    /// Drops the entries that have been destroyed.
    void RefreshView();
    void ClearView() { SelectableObjects.clear(); }
    bool HasSelectableObject(SelectableObject* selectable) const;
    const std::vector<Handle<SelectableObject>>& GetAllSelectableObjects() const { return SelectableObjects; }

    // Where a player's selection starts.
    void OverrideStartSlot(SelectableObject* selectableObject);
    Handle<SelectableObject> GetStartSelectableObject() const { return StartSlot; }
    virtual Handle<SelectableObject> GetDefaultSelectableObject();
    void SaveLastSeenSelectableObject(int playerIndex, SelectableObject* selectable);
    /// Forgets the remembered selections.
    void Reset() { LastSelectableObjects = {}; }

    // The view stack.
    virtual void OnViewActivate() { SetPlayersHanlders(); }
    virtual void OnViewReturn() {}
    virtual void OnViewClose() {}
    /// Whether the view goes on the stack when another one takes over, to be returned to later.
    virtual bool IsStackable() const { return true; }
    /// Activates the controllers of the players who take input in this view.
    void SetPlayersHanlders();
    /// Gives input back, if this view has it.
    void ReturnToPreviousView();
    /// For a screen that closes: gives input back, if it has it, and leaves no way back to it, if another screen took
    /// the input while it was open.
    void GiveUpInput();

    // Input.
    bool SupportHoldingButton() const { return _supportHoldingButton; }
    void ProcessInputForDontRequireSelectButtons(ActionButtonType actionButton, ActionButtonEventType eventType);
    void ProcessDirectionInputForDontRequireSelectButtons(AxisDirection direction, AxisDirection previousDirection,
                                                          ActionButtonEventType eventType);

private:
    std::vector<Handle<SelectableObject>> ActiveDontRequireSelectObjects() const;

    bool _supportHoldingButton = false;
};
