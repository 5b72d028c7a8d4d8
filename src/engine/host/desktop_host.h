#pragma once

#include <functional>
#include <string>

namespace engine {

/// Runs the engine in a window, with sound and the player's devices, at no more than sixty frames a second, until the
/// window is closed or the game asks to quit. `start` is called before the first frame. Throws when there is no
/// display.
void RunOnDesktop(const std::string& title, const std::function<void()>& start);

}  // namespace engine
