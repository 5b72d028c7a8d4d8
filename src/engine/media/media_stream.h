#pragma once

#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace engine {

/// The sound or the pictures of a media file on disk, decoded frame by frame by FFmpeg.
class MediaStream {
public:
    enum class Kind { Sound, Pictures };

    /// Null when the file has no such track. Throws ContentError when it cannot be read.
    static std::unique_ptr<MediaStream> Open(const std::string& file, Kind kind);
    ~MediaStream();
    MediaStream(const MediaStream&) = delete;
    MediaStream& operator=(const MediaStream&) = delete;

    /// In seconds.
    double Duration() const;
    /// Valid until the next call. Null at the end, which is also where a damaged file stops.
    const AVFrame* Next();
    /// Seconds from the start of the track.
    double TimeOf(const AVFrame& frame) const;

private:
    MediaStream() = default;

    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVPacket* _packet = nullptr;
    AVFrame* _frame = nullptr;
    int _track = -1;
};

}  // namespace engine
