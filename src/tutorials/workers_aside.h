#pragma once

#include "engine/engine.h"

/// Sends every worker that has nothing to do and whose figure covers one of the screen rectangles `shown` to the
/// nearest place on its walks from where it covers none of them, as a lesson shows what they stand in front of. A busy
/// worker is left to its work, and one with nowhere clear to go stays where it is.
void SendIdleWorkersOutOf(const std::vector<engine::Rect>& shown);

/// Whether none of the player's workers is walking or at a job, nor has one waiting.
bool WorkersAllIdle();
