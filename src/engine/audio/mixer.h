#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/sound_reader.h"
#include "engine/base/service.h"

namespace engine {

/// Adds up everything that plays into what the listener hears; reach it with `Service<Mixer>()`.
///
/// An audio device pulls the mix from its own thread. Without one, sounds still run their course in silence, driven by
/// the frame loop, and tests can record what would be heard.
class Mixer : public System {
public:
    /// Names a playing sound. Using it after the sound ended is harmless; 0 names none.
    using Voice = std::uint64_t;

    // The listener.
    float Volume() const;
    void SetVolume(float volume);
    bool Paused() const;
    void SetPaused(bool paused);

    // Voices.
    /// Gives 0 for no sound or one without frames.
    Voice Play(std::unique_ptr<SoundReader> sound, float gain, bool loop = false);
    void Stop(Voice voice);
    void SetGain(Voice voice, float gain);
    void SetLoop(Voice voice, bool loop);
    /// Seconds into the sound; none once it has ended.
    std::optional<float> Position(Voice voice) const;

    // For hosts.
    void SetDeviceAttached(bool attached) { _deviceAttached = attached; }
    /// Produces the next stretch of output. The only call that the device's thread makes.
    void Mix(std::span<float> output);

    // For tests.
    void StartRecording() { _recording.emplace(); }
    /// The output since recording started or was last taken.
    std::vector<float> TakeRecording();

private:
    struct Playback {
        Voice voice;
        std::unique_ptr<SoundReader> sound;
        float gain;
        bool loop;
        /// The gain that the last stretch ended on; none before the first.
        std::optional<float> heardGain{};
        std::int64_t position = 0;
    };

    void OnPhase(Phase phase) override;
    /// Moves every sound on by `frames`, adding it to `output` unless that is empty.
    void Run(std::int64_t frames, std::span<float> output);
    void RunPlayback(Playback& playback, std::int64_t frames, std::span<float> output);

    mutable std::mutex _mutex;
    std::vector<Playback> _playbacks;
    std::vector<float> _scratch;
    Voice _lastVoice = 0;
    float _volume = 1;
    bool _paused = false;

    bool _deviceAttached = false;
    double _framesOwed = 0;
    std::optional<std::vector<float>> _recording;
};

}  // namespace engine
