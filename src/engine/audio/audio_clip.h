#pragma once

#include "engine/audio/sound_reader.h"
#include "engine/engine.h"

namespace engine {

/// An Ogg file of content/audio/. Nothing is decoded until it is heard: a short clip is then kept whole, a long one is
/// streamed. A broken file is reported once and has no length.
class AudioClip {
public:
    /// The file "audio/PATH.ogg".
    static Asset<AudioClip> Load(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);

    /// `file` is a place on disk.
    explicit AudioClip(std::string file);

    /// The file's name without folder and extension.
    const std::string& Name() const { return _name; }
    /// In seconds.
    float Length() const;

    /// A reader for one playback; null for a broken clip.
    std::unique_ptr<SoundReader> Open() const;

private:
    std::int64_t Frames() const;

    std::string _file;
    std::string _name;
    mutable std::optional<std::int64_t> _frames;
    mutable std::shared_ptr<const std::vector<float>> _samples;
};

}  // namespace engine
