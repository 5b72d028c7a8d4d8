/*
 * Measures how much of one pitch the interleaved output holds, by correlating its first channel
 * with a vector turning at that pitch.
 */
#include "support/listening.h"

#include <complex>

#include "engine/audio/sound_reader.h"
#include "engine/engine.h"

float ToneVolume(std::span<const float> output, float hertz) {
    const size_t frames = output.size() / engine::kAudioChannels;
    const double turnPerFrame = 2 * std::numbers::pi * hertz / engine::kSampleRate;
    std::complex<double> sum;
    for (size_t i = 0; i < frames; ++i) {
        sum += double{output[i * engine::kAudioChannels]} * std::polar(1.0, turnPerFrame * static_cast<double>(i));
    }
    // For amplitude 0.5 the sum is about 0.25 * frames, which gives 0.5, then 1.
    return static_cast<float>(2 * std::abs(sum) / static_cast<double>(frames)) / kToneAmplitude;
}
