#pragma once

#include <filesystem>

#include "engine/audio/sound_reader.h"
#include "engine/engine.h"

namespace engine {

/// An Ogg file of content/audio/. Nothing is decoded until it is heard: a short clip is then kept whole, a long one is
/// streamed. A broken file is reported once and has no length.
class AudioClip {
public:
    explicit AudioClip(std::filesystem::path file);

    /// The file's name without folder and extension.
    const std::string& Name() const { return _name; }
    /// In seconds.
    float Length() const;

    /// A reader for one playback.
    std::unique_ptr<SoundReader> Open() const;

private:
    std::int64_t Frames() const;

    std::filesystem::path _file;
    std::string _name;
    mutable std::optional<std::int64_t> _frames;
    mutable std::shared_ptr<std::vector<float>> _samples;
};

}  // namespace engine
