#pragma once

#include "engine/engine.h"

/// Sends every worker that has nothing to do and whose figure covers one of the screen rectangles `shown` to the
/// nearest place on its walks from where it covers none of them, as a lesson shows what they stand in front of. A busy
/// worker is left to its work, and one with nowhere clear to go stays where it is.
void SendIdleWorkersOutOf(const std::vector<engine::Rect>& shown);

/// The player's workers that are on their way somewhere, held in mid-stride by a lesson that stops time, and whose
/// figures cover one of the screen rectangles `shown`. They keep to their errand, and are seen through instead.
std::vector<engine::Object*> WorkersOnTheirWayThrough(const std::vector<engine::Rect>& shown);

/// Whether none of the player's workers is walking or at a job, nor has one waiting, and no character of the story,
/// such as Bram on his way out of the door or a helper sent to a guest, is on a walk: time stopped now would hold
/// nobody in mid-stride.
bool RoomAtRest();
