#pragma once

#include "engine/engine.h"

/// Where the object is drawn on the screen, in pixels: its rectangle on a canvas, or the box of its renderers as the
/// level's camera shows them, or as a minigame's camera shows them in the picture of its frame. Nothing for an object
/// that is switched off or draws nothing.
std::optional<engine::Rect> DrawnRect(engine::Object& object);
