#pragma once

#include "ui/input/input_view.h"

/// The developers' screen for looking through the actors' animations. While it is shown, taps do not reach the level.
class AnimationViewer : public InputView {};
