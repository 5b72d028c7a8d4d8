#pragma once

#include "engine/engine.h"
#include "engine/widgets/selectable.h"

namespace engine {

/// A control that is clicked. `onClick.Raise()` runs the listeners whatever its state.
class Button : public Selectable {
public:
    Event<> onClick;

    void Describe(Fields& fields) override;

    /// Runs the listeners if it is enabled and interactable.
    void Click();

    void OnPointerClick(PointerEvent&) override { Click(); }
    void OnSubmit() override { Click(); }
};

}  // namespace engine
