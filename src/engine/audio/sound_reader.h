#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// All sound is mixed as interleaved stereo floats at this rate. A frame is one sample of each channel.
inline constexpr int kSampleRate = 44100;
inline constexpr int kAudioChannels = 2;

/// The samples behind one playing sound. It is read on the audio device's thread.
class SoundReader {
public:
    virtual ~SoundReader() = default;

    virtual std::int64_t Frames() const = 0;
    /// Fills `samples` from frame `first` on. The stretch lies within `Frames`.
    virtual void Read(std::int64_t first, std::span<float> samples) = 0;
};

}  // namespace engine
