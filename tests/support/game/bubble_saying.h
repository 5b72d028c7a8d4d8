#pragma once

#include <string>

#include "engine/engine.h"

class Bubble;

/// The bubble, of a lesson or of the room, that shows these very words now, if any does.
Handle<Bubble> BubbleSaying(const std::string& text);
