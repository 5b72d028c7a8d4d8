/*
 * Finished work hands the item on this object to the variant switch as the key for its current
 * slot, at the cost of one unit where a stocker is attached.
 */
#include "level/world/mechanics/key_setter.h"

#include "level/world/items/item.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/spots/order_target_variant_switch.h"

void KeySetter::Describe(engine::Fields& fields) { fields("variantSwitch", variantSwitch); }

void KeySetter::Start() {
    _item = GetComponent<Item>();
    _stocker = GetComponent<Stocker>();
}

bool KeySetter::PredictSuccess() { return variantSwitch->GetSlot() != nullptr; }

void KeySetter::OnActionEnd(Operative* /*operative*/) {
    const Handle<OrderTargetSlot> slot = variantSwitch->GetSlot();
    // Without a slot no stock is spent.
    if (!slot || (_stocker && _stocker->Count() <= 0)) return;
    if (_stocker) _stocker->Decrement(1);
    variantSwitch->SetKey(Position(), _item, slot);
}
