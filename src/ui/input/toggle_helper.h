#pragma once

namespace engine {
class Toggle;
}

namespace ToggleHelper {

/// Sets the toggle without running its listeners.
void SetIsOnValue(engine::Toggle* toggle, bool value);

}  // namespace ToggleHelper
