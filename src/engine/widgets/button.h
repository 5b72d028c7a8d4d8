#pragma once

#include "engine/engine.h"
#include "engine/widgets/selectable.h"

namespace engine {

/// A control that is clicked. `onClick.Raise()` runs the listeners whatever its state.
class Button : public Selectable {
public:
    Event<> onClick;

    void Describe(Fields& fields) override;

    /// Replaces the listeners that code has added; the scene's bound calls stay.
    void SetOnClick(Action action) {
        onClick.Clear();
        onClick.Subscribe(std::move(action));
    }
    /// Runs the listeners if it is enabled and interactable.
    void Click();

    void OnPointerClick(PointerEvent&) override { Click(); }
    void OnSubmit() override { Click(); }
};

}  // namespace engine
