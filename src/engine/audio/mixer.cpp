/*
 * Keeps the playing sounds in one list and moves them on by a number of frames, adding their
 * samples to an output if there is one. Mix and the silent path of OnPhase both end in Run, which
 * advances each playback and then drops those that have reached their end. The mutex guards the
 * list, the volume and the pause flag between the game and the device's thread. It is not
 * recursive, so Mix leaves the locking to Run.
 */
#include "engine/audio/mixer.h"

#include "engine/engine.h"

namespace engine {
namespace {

// Call it with the mutex held; the pointer is good only until the list changes.
template <class Playbacks>
auto* Find(Playbacks& playbacks, Mixer::Voice voice) {
    const auto found =
        std::find_if(playbacks.begin(), playbacks.end(), [voice](const auto& each) { return each.voice == voice; });
    return found == playbacks.end() ? nullptr : &*found;
}

}  // namespace

float Mixer::Volume() const {
    const std::scoped_lock lock(_mutex);
    return _volume;
}

void Mixer::SetVolume(float volume) {
    const std::scoped_lock lock(_mutex);
    _volume = Clamp01(volume);
}

bool Mixer::Paused() const {
    const std::scoped_lock lock(_mutex);
    return _paused;
}

void Mixer::SetPaused(bool paused) {
    const std::scoped_lock lock(_mutex);
    _paused = paused;
}

Mixer::Voice Mixer::Play(std::unique_ptr<SoundReader> sound, float gain, bool loop) {
    // Refused before a number is used up. The first accepted sound gets 1, which keeps 0 free to
    // name none.
    if (!sound || sound->Frames() <= 0) return 0;
    const std::scoped_lock lock(_mutex);
    _playbacks.push_back({++_lastVoice, std::move(sound), gain, loop});
    return _lastVoice;
}

void Mixer::Stop(Voice voice) {
    const std::scoped_lock lock(_mutex);
    std::erase_if(_playbacks, [voice](const Playback& playback) { return playback.voice == voice; });
}

void Mixer::SetGain(Voice voice, float gain) {
    const std::scoped_lock lock(_mutex);
    if (Playback* playback = Find(_playbacks, voice)) playback->gain = gain;
}

void Mixer::SetLoop(Voice voice, bool loop) {
    const std::scoped_lock lock(_mutex);
    if (Playback* playback = Find(_playbacks, voice)) playback->loop = loop;
}

std::optional<float> Mixer::Position(Voice voice) const {
    const std::scoped_lock lock(_mutex);
    const Playback* playback = Find(_playbacks, voice);
    return playback ? std::optional(static_cast<float>(playback->position) / kSampleRate) : std::nullopt;
}

void Mixer::Mix(std::span<float> output) {
    // Run only adds, and adds nothing while paused, so the zeros written here are then the output.
    std::fill(output.begin(), output.end(), 0.f);
    Run(Count(output) / kAudioChannels, output);
    for (float& sample : output) sample = Clamp(sample, -1, 1);
}

std::vector<float> Mixer::TakeRecording() { return _recording ? std::exchange(*_recording, {}) : std::vector<float>(); }

void Mixer::OnPhase(Phase phase) {
    if (phase != Phase::Audio || _deviceAttached) return;
    _framesOwed += static_cast<double>(Time::RealDelta()) * kSampleRate;
    // A delta of 16 ms is 705.6 frames: 705 run now and 0.6 is carried over, so rounding does not
    // make sounds fall behind real time.
    const auto frames = static_cast<std::int64_t>(_framesOwed);
    _framesOwed -= static_cast<double>(frames);
    if (!_recording) return Run(frames, {});

    const size_t recorded = _recording->size();
    _recording->resize(recorded + frames * kAudioChannels);
    Mix(std::span(*_recording).subspan(recorded));
}

void Mixer::Run(std::int64_t frames, std::span<float> output) {
    const std::scoped_lock lock(_mutex);
    if (_paused) return;
    for (Playback& playback : _playbacks) RunPlayback(playback, frames, output);
    // A looping sound wraps below its length in RunPlayback and so is never dropped here.
    std::erase_if(_playbacks, [](const Playback& playback) { return playback.position >= playback.sound->Frames(); });
}

void Mixer::RunPlayback(Playback& playback, std::int64_t frames, std::span<float> output) {
    // A change of gain is spread over the whole stretch, because a step would click.
    const float endGain = playback.gain * _volume;
    // The first stretch starts at its final gain, without a ramp. Later, going from 1 to 0.5 over
    // 1000 samples changes the gain by -0.0005 each, so sample 500 is heard at 0.75.
    const float startGain = playback.heardGain.value_or(endGain);
    playback.heardGain = endGain;

    const std::int64_t length = playback.sound->Frames();
    for (std::int64_t done = 0; done < frames && playback.position < length;) {
        // A stretch is cut where the sound ends. With length 100, position 90 and 250 frames, a
        // loop runs 10, 100, 100 and 40 frames and stands at 40; without looping only the first 10
        // run.
        const std::int64_t count = std::min(frames - done, length - playback.position);
        if (!output.empty()) {
            _scratch.resize(count * kAudioChannels);
            playback.sound->Read(playback.position, _scratch);
            const float gainPerSample = (endGain - startGain) / static_cast<float>(output.size());
            size_t at = done * kAudioChannels;
            for (const float sample : _scratch) {
                output[at] += sample * (startGain + gainPerSample * static_cast<float>(at));
                ++at;
            }
        }
        done += count;
        playback.position += count;
        if (playback.loop) playback.position %= length;
    }
}

}  // namespace engine
