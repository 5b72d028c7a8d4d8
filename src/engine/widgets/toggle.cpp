/*
 * Switches a control on and off and keeps the toggles of a group exclusive. Clicks and submits
 * pass through Flip, which may refuse them; code calls reach Set directly. Set stores the value,
 * shows it, turns the others off and raises the event last, so listeners find the group settled.
 */
#include "engine/widgets/toggle.h"

namespace engine {

void ToggleGroup::Describe(Fields& fields) { fields("allowSwitchOff", allowSwitchOff); }

Handle<Toggle> ToggleGroup::ActiveToggle() const {
    const auto on = std::ranges::find_if(_toggles, [](const Toggle* toggle) { return toggle && toggle->IsOn(); });
    return on == _toggles.end() ? nullptr : *on;
}

void ToggleGroup::SetAllTogglesOff() {
    for (const Handle<Toggle>& toggle : Snapshot(_toggles)) {
        if (toggle) toggle->SetIsOn(false);
    }
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("isOn", _isOn);
    fields("graphic", graphic, optional);
    fields("offGraphic", offGraphic, optional);
    fields("group", _group, optional);
    fields("onValueChanged", onValueChanged);
    fields.Method("SetIsOn", this, &Toggle::SetIsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving first lets OnEnable pass in the present group again without the toggle being listed
    // twice.
    if (_group) RemoveFirst(_group->_toggles, this);
    _group = group;
    if (!group) return;
    std::erase(group->_toggles, nullptr);
    group->_toggles.push_back(this);
    if (_isOn) TurnOthersOff(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(_group);
    ShowValue();
}

void Toggle::Flip() {
    const bool mustStayOn = _isOn && _group && !_group->allowSwitchOff;
    if (AcceptsInput() && !mustStayOn) SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
    // The value is stored before others are told, so a listener that sets the same value again
    // ends here instead of recursing.
    if (std::exchange(_isOn, on) == on) return;
    ShowValue();
    if (on) TurnOthersOff(notify);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::TurnOthersOff(bool notify) {
    if (!_group) return;
    for (const Handle<Toggle>& other : Snapshot(_group->_toggles)) {
        if (other && other != this) other->Set(false, notify);
    }
}

void Toggle::ShowValue() {
    if (graphic) graphic->SetActive(_isOn);
    if (offGraphic) offGraphic->SetActive(!_isOn);
}

}  // namespace engine
