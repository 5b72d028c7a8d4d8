/*
 * Opens the default audio device and lets SDL's audio thread pull float samples from the Mixer
 * through FillBuffer.
 */
#include "engine/host/sdl_audio.h"

#include "engine/engine.h"

namespace engine {
namespace {

/// About 23 ms: short enough for a click to feel immediate, long enough to survive a busy machine.
constexpr Uint16 kBufferFrames = 1024;

// The length handed to Mix counts the samples of all channels together, not frames.
void FillBuffer(void* mixer, Uint8* buffer, int bytes) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(buffer), bytes / sizeof(float)});
}

}  // namespace

SdlAudio::SdlAudio(Mixer& mixer) : _mixer(mixer), _started(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec format{};
    format.freq = kSampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = kAudioChannels;
    format.samples = kBufferFrames;
    format.callback = FillBuffer;
    format.userdata = &mixer;
    // The last 0 allows no change of format, so SDL converts for the device and FillBuffer can
    // rely on floats.
    if (_started) _device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    if (!IsOpen()) {
        Log::Warning(fmt::format("Playing without sound: {}", SDL_GetError()));
        return;
    }
    _mixer.SetDeviceAttached(true);
    // A device opens paused, so no callback runs before this.
    SDL_PauseAudioDevice(_device, SDL_FALSE);
}

SdlAudio::~SdlAudio() {
    // Once this returns, the callback no longer runs.
    if (IsOpen()) SDL_CloseAudioDevice(_device);
    _mixer.SetDeviceAttached(false);
    if (_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
