#pragma once

#include "engine/engine.h"

#include "ui/input/input_types.h"

namespace engine {
class RectTransform;
}

/// The pictures that tell a player which face button does what.
namespace ControllerHints {

/// `ActionButtonType::None` gives the one for any button. None for a player without a set.
Handle<engine::RectTransform> Find(ActionButtonType button, int playerId);
/// In the player's colour when the button does something, otherwise grey; only while the game is played by pad.
void Show(engine::RectTransform& hint, int playerId, bool available, float greyAlpha);

}  // namespace ControllerHints
