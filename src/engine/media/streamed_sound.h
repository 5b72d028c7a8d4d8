#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_reader.h"

struct SwrContext;

namespace engine {

class MediaStream;

/// The sound track of a file, decoded and converted to the mixer's format as it is read.
class StreamedSound : public SoundReader {
public:
    /// Throws ContentError when the file cannot be read. One without a sound track has no frames.
    explicit StreamedSound(std::string file);
    ~StreamedSound() override;

    std::int64_t Frames() const override { return _frames; }
    void Read(std::int64_t first, std::span<float> samples) override;

private:
    void Restart();
    /// Replaces `_chunk` with the stretch that follows it; false at the end.
    bool DecodeChunk();
    std::int64_t ChunkEnd() const { return _chunkStart + static_cast<std::int64_t>(_chunk.size()) / kAudioChannels; }

    std::string _file;
    std::unique_ptr<MediaStream> _stream;
    SwrContext* _converter = nullptr;
    std::int64_t _frames = 0;
    std::vector<float> _chunk;
    std::int64_t _chunkStart = 0;
};

}  // namespace engine
