/*
 * Sends pointer clicks and submits through one AcceptsInput check, so a disabled or
 * non-interactable button raises nothing.
 */
#include "engine/widgets/button.h"

namespace engine {

void Button::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("onClick", onClick);
    fields.Method("Click", this, &Button::Click);
}

void Button::Click() {
    if (AcceptsInput()) onClick.Raise();
}

}  // namespace engine
