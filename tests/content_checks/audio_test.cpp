#include "engine/audio/audio_clip.h"

#include "support/runtime_test.h"

namespace {

std::vector<float> SamplesOf(const engine::AudioClip& clip) {
    const auto reader = clip.Open();
    std::vector<float> samples(reader ? reader->Frames() * engine::kAudioChannels : 0);
    if (reader) reader->Read(0, samples);
    return samples;
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

using ShippedAudio = RuntimeTest;

TEST_F(ShippedAudio, CuesAreAudibleAndDoNotClip) {
    for (const char* folder : {"ui", "game", "minigame", "story", "ambience"}) {
        const auto clips = engine::Resources::LoadAll<engine::AudioClip>(folder);
        EXPECT_FALSE(clips.empty()) << folder;
        for (const auto& clip : clips) {
            const float peak = Peak(SamplesOf(*clip));
            EXPECT_GT(peak, 0.01f) << clip->Name();
            EXPECT_LT(peak, 0.9f) << clip->Name();
        }
    }
}

TEST_F(ShippedAudio, ThemesAreLongEnoughAndLoopWithoutAClickOrAGap) {
    const auto themes = engine::Resources::LoadAll<engine::AudioClip>("music");
    ASSERT_FALSE(themes.empty());
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->Name());
        ASSERT_GE(theme->Length(), 45);
        const std::vector<float> samples = SamplesOf(*theme);
        EXPECT_LT(Peak(samples), 0.9f);
        EXPECT_NEAR(samples.front(), samples[samples.size() - engine::kAudioChannels], 0.02f);
        EXPECT_GT(Peak(std::span(samples).last(engine::kSampleRate)), 0.005f);
    }
}

}  // namespace
