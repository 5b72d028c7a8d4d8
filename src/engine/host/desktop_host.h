#pragma once

#include <chrono>

#include "engine/engine.h"
#include "engine/host/sdl_audio.h"
#include "engine/host/sdl_input.h"
#include "engine/host/sdl_render_device.h"

namespace engine {

class SdlWindow;

/// One run of the game in a window, with sound and the player's devices. Making it throws when there is no display.
class DesktopHost {
public:
    explicit DesktopHost(const std::string& title);

    /// Runs frames, at most sixty a second, until the window is closed or the game asks to quit.
    void Run();

private:
    using Clock = std::chrono::steady_clock;

    void HandleEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetPaused(bool paused);
    /// Returns the seconds since the previous frame began.
    float WaitForNextFrame();

    std::shared_ptr<SdlWindow> _window;
    SdlRenderDevice _device;
    Runtime _runtime;
    SdlInput _input;
    SdlAudio _audio;
    Clock::time_point _frameStart;
    Clock::time_point _nextFrameDue;
    bool _paused = false;
};

}  // namespace engine
