/*
 * Finds sound files and opens readers on them, decoding short clips into memory once and streaming
 * long ones. Load only locates the file; Frames and Open read it when first needed and remember
 * its length. A file that is broken or silent is reported as a fault and remembered as having 0
 * frames, after which Open gives null.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>

#include "engine/media/streamed_sound.h"

namespace engine {
namespace {

// In frames, so eight seconds whatever the number of channels.
constexpr std::int64_t kLongestKeptClip = 8 * kSampleRate;

using Samples = std::shared_ptr<const std::vector<float>>;

// Shares the decoded samples with the clip and its other readers, so a reader may outlive the
// clip.
class KeptSound : public SoundReader {
public:
    explicit KeptSound(Samples samples) : _samples(std::move(samples)) {}

    std::int64_t Frames() const override { return Count(*_samples) / kAudioChannels; }
    void Read(std::int64_t first, std::span<float> samples) override {
        // `first` counts frames, while the span's size counts single floats over all channels. The
        // caller must keep both within the clip, as nothing is checked here.
        std::copy_n(_samples->begin() + first * kAudioChannels, samples.size(), samples.begin());
    }

private:
    Samples _samples;
};

/// Null and a reported fault when the file is broken.
std::unique_ptr<SoundReader> Stream(const std::string& file) {
    try {
        auto sound = std::make_unique<StreamedSound>(file);
        if (sound->Frames() > 0) return sound;
        Faults::Report(file + ": it holds no sound");
    } catch (const ContentError& error) {
        Faults::Report(error.what());
    }
    return nullptr;
}

Samples DecodeWhole(SoundReader& sound) {
    auto samples = std::make_shared<std::vector<float>>(sound.Frames() * kAudioChannels);
    sound.Read(0, *samples);
    return samples;
}

}  // namespace

Asset<AudioClip> AudioClip::Load(const std::string& path) {
    std::string file = Files::Locate("audio/" + path + ".ogg");
    // Null when there is no such file. The content is not looked at yet, so a broken file still
    // gives a clip.
    return file.empty() ? nullptr : std::make_shared<AudioClip>(std::move(file));
}

std::vector<std::string> AudioClip::List(const std::string& folder) {
    const std::string prefix = folder.empty() ? "" : folder + "/";
    std::vector<std::string> paths = Files::List(folder.empty() ? "audio" : "audio/" + folder, ".ogg");
    for (std::string& path : paths) path.insert(0, prefix);
    return paths;
}

AudioClip::AudioClip(std::string file) : _file(std::move(file)), _name(std::filesystem::path(_file).stem()) {}

float AudioClip::Length() const { return static_cast<float>(Frames()) / kSampleRate; }

std::int64_t AudioClip::Frames() const {
    if (!_frames) {
        const auto sound = Stream(_file);
        _frames = sound ? sound->Frames() : 0;
    }
    return *_frames;
}

std::unique_ptr<SoundReader> AudioClip::Open() const {
    if (!_samples) {
        // True only for a length already found to be 0; one not yet measured goes on to the file.
        // This keeps a broken file from being reported at each Open.
        if (_frames == 0) return nullptr;
        auto sound = Stream(_file);
        _frames = sound ? sound->Frames() : 0;
        // A long clip gets a stream of its own at each call, so its readers do not share a
        // position in the file.
        if (!sound || *_frames > kLongestKeptClip) return sound;
        _samples = DecodeWhole(*sound);
    }
    return std::make_unique<KeptSound>(_samples);
}

}  // namespace engine
