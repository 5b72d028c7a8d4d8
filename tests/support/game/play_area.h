#pragma once

#include "engine/engine.h"

/// The screen less the strip that the level's HUD takes, on the left or along the bottom, in screen pixels: where the
/// room is in play.
engine::Rect PlayArea();
