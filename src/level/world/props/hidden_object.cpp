/*
 * Waits for a button press on its object's click callback, then deactivates the object and reports
 * the find.
 */
#include "level/world/props/hidden_object.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "ui/input/click_callback.h"

void HiddenObject::Start() {
    GetComponent<ClickCallback>()->AddAction(ActionButtonEventType::ButtonDown, {this, &HiddenObject::OnFindObject});
}

void HiddenObject::OnFindObject() {
    SetActive(false);
    M::EM()->OnHiddenObjectFound(this);
}
