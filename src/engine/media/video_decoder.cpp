/*
 * Keeps one decoded picture ahead of the one on show, so that AdvanceTo can see from its time
 * whether it is due. The stream reuses its frame, hence the current picture is held by a reference
 * of its own. Picture converts that one to 32-bit pixels on request.
 */
#include "engine/media/video_decoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

/// The scaler's vector code writes in blocks, and may run this many pixels past the end of the last row.
constexpr size_t kScalerOverrun = 64;

}  // namespace

VideoDecoder::VideoDecoder(const std::string& file) : _stream(MediaStream::Open(file, MediaStream::Kind::Pictures)) {
    if (_stream) _next = _stream->Next();
    if (!_next) throw ContentError(file + ": it holds no pictures");
    if (std::max(_next->width, _next->height) > Bitmap::kMaxSide) throw ContentError(file + ": it is too large");
    // The first picture is current from the start, so Picture works before any call to AdvanceTo.
    _current = av_frame_clone(_next);
    if (!_current) throw std::bad_alloc();
}

VideoDecoder::~VideoDecoder() {
    sws_freeContext(_scaler);
    av_frame_free(&_current);
}

bool VideoDecoder::AdvanceTo(double seconds) {
    bool advanced = false;
    // With pictures at 0, 0.04 and 0.08 seconds, a call for 0.05 ends on the second and keeps the
    // third waiting. After the last one the current picture stays.
    for (; _next && _stream->TimeOf(*_next) <= seconds; _next = _stream->Next()) {
        av_frame_unref(_current);
        if (av_frame_ref(_current, _next) < 0) throw std::bad_alloc();
        advanced = true;
    }
    return advanced;
}

Bitmap VideoDecoder::Picture() {
    Bitmap picture;
    picture.width = _current->width;
    picture.height = _current->height;
    const size_t pixelCount = static_cast<size_t>(picture.width) * picture.height;
    picture.pixels.resize(pixelCount + kScalerOverrun);

    // Reuses the scaler while size and format stay the same, and replaces it otherwise.
    _scaler =
        sws_getCachedContext(_scaler, _current->width, _current->height, static_cast<AVPixelFormat>(_current->format),
                             picture.width, picture.height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    uint8_t* const planes[4] = {reinterpret_cast<uint8_t*>(picture.pixels.data())};
    const int strides[4] = {picture.width * static_cast<int>(sizeof(uint32_t))};
    if (_scaler) sws_scale(_scaler, _current->data, _current->linesize, 0, _current->height, planes, strides);
    picture.pixels.resize(pixelCount);
    return picture;
}

}  // namespace engine
