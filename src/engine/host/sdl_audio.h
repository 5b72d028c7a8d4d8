#pragma once

#include <SDL.h>

#include "engine/audio/mixer.h"

namespace engine {

/// Plays a mixer's output on the default audio device while it lives. Without a device the game is simply silent.
class SdlAudio {
public:
    /// The mixer must outlive this object.
    explicit SdlAudio(Mixer& mixer);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return _device != 0; }

private:
    Mixer& _mixer;
    bool _started = false;
    SDL_AudioDeviceID _device = 0;
};

}  // namespace engine
