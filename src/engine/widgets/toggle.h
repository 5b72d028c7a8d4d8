#pragma once

#include "engine/engine.h"
#include "engine/widgets/selectable.h"

namespace engine {

class Toggle;

/// Lets at most one of its toggles be on.
class ToggleGroup : public Component {
public:
    /// Whether a click may turn off the one that is on.
    bool allowSwitchOff = false;

    void Describe(Fields& fields) override;
    Handle<Toggle> ActiveToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;

    std::vector<Handle<Toggle>> _toggles;
};

/// A control that is on or off.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    /// Active while it is on, and while it is off.
    Handle<Object> graphic, offGraphic;

    void Describe(Fields& fields) override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Handle<ToggleGroup> Group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEvent&) override { Flip(); }
    void OnSubmit() override { Flip(); }

protected:
    void OnEnable() override;

private:
    void Flip();
    void Set(bool on, bool notify);
    void TurnOthersOff(bool notify);
    void ShowValue();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

}  // namespace engine
