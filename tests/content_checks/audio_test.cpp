/*
 * Decodes the shipped clips and measures their samples: cues have to be audible, stay below
 * clipping and match the loudness their folder's score asks for, and themes have to be long enough
 * and loop smoothly. Samples are interleaved floats, kAudioChannels to a frame, and the
 * measurements take all channels together.
 */
#include <regex>

#include "engine/audio/audio_clip.h"
#include "engine/base/files.h"

#include "support/runtime_test.h"

namespace {

std::vector<float> SamplesOf(const engine::AudioClip& clip) {
    const auto reader = clip.Open();
    // A clip that cannot be opened gives no samples; its peak is then 0, which fails the
    // audibility check instead of crashing.
    std::vector<float> samples(reader ? reader->Frames() * engine::kAudioChannels : 0);
    if (reader) reader->Read(0, samples);
    return samples;
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// The loudness that each piece of a folder's score asks for, in dB, by the piece's name.
std::map<std::string, double> ScoredLevels(const std::string& folder) {
    std::map<std::string, double> levels;
    // Takes a name in brackets at the start of a line and a whole number after the word level:
    // "[tap] soft level -18" gives tap and -18.
    const std::regex piece(R"(^\[(\w+)\].*\blevel (-?\d+))");
    std::smatch found;
    for (const std::string& line :
         engine::Split(*engine::Files::Read(fmt::format("audio/{0}/{0}.score", folder)), '\n')) {
        if (std::regex_search(line, found, piece)) levels[found[1]] = std::stod(found[2]);
    }
    return levels;
}

/// Of a cue, what is heard first: as it is rendered, a cue is as loud as its attack, however long it rings.
double AttackLevel(std::span<const float> samples) {
    // The first 0.4 seconds, or the whole clip if it is shorter.
    const auto attack =
        samples.first(std::min(samples.size(), size_t(0.4 * engine::kSampleRate) * engine::kAudioChannels));
    double sum = 0;
    for (const float sample : attack) sum += double(sample) * sample;
    // The mean square in decibels against full scale: a constant 0.1 has a mean square of 0.01,
    // which gives -20.
    return 10 * std::log10(sum / double(attack.size()));
}

using ShippedAudio = RuntimeTest;

TEST_F(ShippedAudio, CuesAreAudibleAndDoNotClip) {
    for (const char* folder : {"ui", "game", "minigame", "story", "ambience"}) {
        const auto clips = engine::Resources::LoadAll<engine::AudioClip>(folder);
        // Without this an empty folder would pass, as the loop below would check nothing.
        EXPECT_FALSE(clips.empty()) << folder;
        for (const auto& clip : clips) {
            const float peak = Peak(SamplesOf(*clip));
            EXPECT_GT(peak, 0.01f) << clip->Name();
            EXPECT_LT(peak, 0.9f) << clip->Name();
        }
    }
}

TEST_F(ShippedAudio, CuesSoundAtTheLevelsTheirScoresAskFor) {
    for (const char* folder : {"ui", "game", "minigame", "story"}) {
        const std::map<std::string, double> levels = ScoredLevels(folder);
        for (const auto& clip : engine::Resources::LoadAll<engine::AudioClip>(folder)) {
            SCOPED_TRACE(clip->Name());
            // An assertion, because at() below would throw for a name the score lacks.
            ASSERT_TRUE(levels.contains(clip->Name()));
            EXPECT_NEAR(AttackLevel(SamplesOf(*clip)), levels.at(clip->Name()), 1);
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
        // Compares the first channel of the first and last frames; a jump between them would click
        // at the loop.
        EXPECT_NEAR(samples.front(), samples[samples.size() - engine::kAudioChannels], 0.02f);
        // Counts samples, not frames, so this is the last second divided by the number of
        // channels.
        EXPECT_GT(Peak(std::span(samples).last(engine::kSampleRate)), 0.005f);
    }
}

}  // namespace
