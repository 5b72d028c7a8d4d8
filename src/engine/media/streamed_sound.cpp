/*
 * Serves samples from a position in a sound track by decoding forward, one chunk at a time. Read
 * copies from the current chunk and lets DecodeChunk replace it once the position lies past its
 * end, while an earlier position makes Restart open the file again. Positions count frames of
 * kAudioChannels floats, whereas the spans count single floats.
 */
#include "engine/media/streamed_sound.h"

#include "engine/engine.h"
#include "engine/media/media_stream.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace engine {
namespace {

/// Null for a frame whose format cannot be converted.
SwrContext* MakeConverter(const AVFrame& frame) {
    AVChannelLayout from{}, to{};
    av_channel_layout_default(&from, frame.ch_layout.nb_channels);
    av_channel_layout_default(&to, kAudioChannels);
    SwrContext* converter = nullptr;
    if (swr_alloc_set_opts2(&converter, &to, AV_SAMPLE_FMT_FLT, kSampleRate, &from,
                            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) < 0) {
        return nullptr;
    }
    // Left to itself FFmpeg would make a mono sound 3 dB softer.
    constexpr double kMonoToBothSides[] = {1, 1};
    if (from.nb_channels == 1) swr_set_matrix(converter, kMonoToBothSides, 1);
    // Freeing also sets the pointer to null, which is what the caller then gets.
    if (swr_init(converter) < 0) swr_free(&converter);
    return converter;
}

// The converter is built for the first frame. One with another channel count or sample format
// would be misread, so it ends the sound.
bool Fits(SwrContext* converter, const AVFrame& frame) {
    AVChannelLayout layout{};
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    av_opt_get_chlayout(converter, "in_chlayout", 0, &layout);
    av_opt_get_sample_fmt(converter, "in_sample_fmt", 0, &format);
    return layout.nb_channels == frame.ch_layout.nb_channels && format == frame.format;
}

}  // namespace

StreamedSound::StreamedSound(std::string file)
    : _file(std::move(file)), _stream(MediaStream::Open(_file, MediaStream::Kind::Sound)) {
    if (_stream) _frames = std::llround(_stream->Duration() * kSampleRate);
}

StreamedSound::~StreamedSound() { swr_free(&_converter); }

void StreamedSound::Read(std::int64_t first, std::span<float> samples) {
    if (first < _chunkStart) Restart();
    while (!samples.empty() && (first < ChunkEnd() || DecodeChunk())) {
        // A chunk that ends before the wanted frame is passed over. With frames 0 to 1023 at hand
        // and 3000 wanted, decoding goes on until a chunk reaches beyond 3000.
        if (first >= ChunkEnd()) continue;
        const auto ready = std::span(_chunk).subspan((first - _chunkStart) * kAudioChannels);
        const size_t count = std::min(ready.size(), samples.size());
        std::copy_n(ready.begin(), count, samples.begin());
        samples = samples.subspan(count);
        first += static_cast<std::int64_t>(count) / kAudioChannels;
    }
    // What lies past the end of the track is silence.
    std::fill(samples.begin(), samples.end(), 0.f);
}

void StreamedSound::Restart() {
    // The converter may still hold samples from the old position. DecodeChunk makes a new one.
    swr_free(&_converter);
    _chunk.clear();
    _chunkStart = 0;
    try {
        _stream = MediaStream::Open(_file, MediaStream::Kind::Sound);
    } catch (const ContentError& error) {
        // The file went bad while it played, and the device's thread has no caller to throw to.
        Log::Error(error.what());
        _stream.reset();
    }
}

bool StreamedSound::DecodeChunk() {
    const AVFrame* frame = _stream ? _stream->Next() : nullptr;
    if (frame && !_converter) _converter = MakeConverter(*frame);
    if (!frame || !_converter || !Fits(_converter, *frame)) return false;

    // Must come before the resize, because ChunkEnd is worked out from the old chunk's size.
    _chunkStart = ChunkEnd();
    // This is an upper bound, so the chunk is cut afterwards to what was really converted. That
    // may be nothing, and Read then simply asks again.
    const int room = std::max(swr_get_out_samples(_converter, frame->nb_samples), 0);
    _chunk.resize(static_cast<size_t>(room) * kAudioChannels);
    auto* output = reinterpret_cast<uint8_t*>(_chunk.data());
    const int converted =
        swr_convert(_converter, &output, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    _chunk.resize(static_cast<size_t>(std::max(converted, 0)) * kAudioChannels);
    return converted >= 0;
}

}  // namespace engine
