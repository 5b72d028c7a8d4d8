#pragma once

#include "engine/engine.h"

/// Where the object is drawn on the screen, in pixels: its rectangle on a canvas, or the box of its renderers as the
/// level's camera shows them, or as a minigame's camera shows them in the picture of its frame. Nothing for an object
/// that is switched off or draws nothing.
std::optional<engine::Rect> DrawnRect(engine::Object& object);

/// Where a point of the world beside `object` is drawn on the screen, in pixels: through the minigame's camera into
/// the picture of its frame when the object belongs to a minigame played in a popup, else through the main camera.
Vec2 DrawnPoint(const engine::Object& object, Vec3 point);

/// Where the room's stations and stands are drawn on the screen, in pixels: what a story's buttons and lines along the
/// screen's edges keep off.
std::vector<engine::Rect> DrawnStations();

/// Where what the room marks `KeptInSight` is drawn on the screen, in pixels, such as the drawers of a till's desk.
std::vector<engine::Rect> DrawnMarks();
