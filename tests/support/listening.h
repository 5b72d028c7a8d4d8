#pragma once

#include <span>

/// The test clips are sines of this amplitude, each at a pitch of its own.
inline constexpr float kToneAmplitude = 0.5f;
inline constexpr float kLowTone = 300, kLongTone = 600, kHighTone = 900, kBeepTone = 1500;

/// How loudly a test clip of that pitch sounds in the mixer's output: 1 at full volume, 0 when it is absent.
float ToneVolume(std::span<const float> output, float hertz);
