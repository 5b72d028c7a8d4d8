#pragma once

#include "engine/engine.h"
#include "engine/media/media_stream.h"
#include "engine/render/bitmap.h"

struct SwsContext;

namespace engine {

/// The pictures of a video file, in step with a clock that only runs forward.
class VideoDecoder {
public:
    /// Throws ContentError when the file cannot be read or has no pictures.
    explicit VideoDecoder(const std::string& file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// In seconds.
    double Duration() const { return _stream->Duration(); }

    /// Moves on to the picture that shows at that time, and tells whether it is a new one.
    bool AdvanceTo(double seconds);
    Bitmap Picture();

private:
    std::unique_ptr<MediaStream> _stream;
    const AVFrame* _next = nullptr;
    AVFrame* _current = nullptr;
    SwsContext* _scaler = nullptr;
};

}  // namespace engine
