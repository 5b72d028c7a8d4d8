/*
 * Declares a slot that keeps what the tray last told it about its item, together with the handle
 * of the countdown that may be running on it.
 */
#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
}

class Item;
class SelectableObject;

/// One slot of the tray. A tap on it throws its item away after a short countdown.
class ItemView : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init(int slotNumber, Action onItemRemovedAction);

    // What it shows.
    void Refresh(Item* it, bool ghost, bool isUnderRemove, float timeLeftToRemove);
    // As of the last refresh; null for an empty slot.
    Handle<Item> CurrentItem() const { return _currentItem; }
    bool IsGhost() const { return _isGhost; }
    void CreateItemObject();
    void EnableCancelMark();
    // Hides the cancel mark only; the item and its picture stay.
    void Clear();
    static void DoPulse(engine::Object* go, float time);

    // Throwing the item away.
    void RemoveInventoryItem();
    Routine RemoveItem();
    Routine ContinueRemovingItem(float timeLeft);
    void RemoveCurrentItem();
    void ForceRemoveItem();
    void DisableCourotines();
    bool InventoryIsRemovingItem() const;

    Handle<engine::Image> cancelMark;

private:
    void OnCreate() override;
    void Start() override;

    void ShowPicture();
    bool TutorialAllowsRemoval();

    Handle<Item> _currentItem;
    // True at first, so a tap before the first refresh does nothing.
    bool _isGhost = true;
    bool _isUnderRemove = false;
    Handle<SelectableObject> _selectableObject;
    // Null until the slot first holds an item.
    Handle<engine::Image> _itemObjectImage;
    Action _onItemRemovedAction;
    // The index by which the operative knows this slot.
    int _slotNumber = 0;
    // Covers a countdown started by a tap as well as one carried on from another slot.
    engine::RoutineHandle _currentRemoveCoroutine;
};
