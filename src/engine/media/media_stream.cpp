/*
 * Opens one track of a media file through FFmpeg and hands out its decoded frames in order. Open
 * prepares the demuxer first and then the decoder, and Next feeds packets to the decoder until a
 * frame comes out. The frame object is reused for each result, so a caller that keeps a picture
 * needs its own reference.
 */
#include "engine/media/media_stream.h"

#include "engine/engine.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace engine {
namespace {

void Check(int result, const std::string& file) {
    if (result >= 0) return;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(result, reason, sizeof reason);
    throw ContentError(fmt::format("{}: {}", file, reason));
}

/// FFmpeg would take other names for addresses and other formats for playlists, so both are pinned down.
int OpenFile(AVFormatContext** format, const std::string& file) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", "ogg,mp4", 0);
    const int result = avformat_open_input(format, ("file:" + file).c_str(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, so it is freed whatever the
    // result.
    av_dict_free(&options);
    return result;
}

int FindTrack(const AVFormatContext& format, AVMediaType type) {
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        if (format.streams[i]->codecpar->codec_type == type) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::unique_ptr<MediaStream> MediaStream::Open(const std::string& file, Kind kind) {
    av_log_set_level(AV_LOG_QUIET);
    // Owned from the start, so that a throw or an early return below runs the destructor, whose
    // FFmpeg calls accept members that are still null.
    std::unique_ptr<MediaStream> stream(new MediaStream);
    Check(OpenFile(&stream->_format, file), file);
    stream->_track = FindTrack(*stream->_format, kind == Kind::Sound ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO);
    if (stream->_track < 0) return nullptr;

    const AVStream& track = *stream->_format->streams[stream->_track];
    const AVCodec* decoder = avcodec_find_decoder(track.codecpar->codec_id);
    if (!decoder) Check(AVERROR_DECODER_NOT_FOUND, file);
    stream->_codec = avcodec_alloc_context3(decoder);
    stream->_packet = av_packet_alloc();
    stream->_frame = av_frame_alloc();
    if (!stream->_codec || !stream->_packet || !stream->_frame) throw std::bad_alloc();
    Check(avcodec_parameters_to_context(stream->_codec, track.codecpar), file);
    stream->_codec->pkt_timebase = track.time_base;
    Check(avcodec_open2(stream->_codec, decoder, nullptr), file);
    return stream;
}

MediaStream::~MediaStream() {
    av_frame_free(&_frame);
    av_packet_free(&_packet);
    avcodec_free_context(&_codec);
    avformat_close_input(&_format);
}

double MediaStream::Duration() const {
    const AVStream& track = *_format->streams[_track];
    // An unknown duration is a negative number in FFmpeg and comes out as 0. Otherwise 90000 units
    // of 1/30000 second make 3 seconds.
    return track.duration > 0 ? static_cast<double>(track.duration) * av_q2d(track.time_base) : 0;
}

const AVFrame* MediaStream::Next() {
    int result;
    // EAGAIN means that the decoder wants more input. Other errors, the end of the stream among
    // them, leave the loop.
    while ((result = avcodec_receive_frame(_codec, _frame)) == AVERROR(EAGAIN)) {
        if (av_read_frame(_format, _packet) < 0) {
            // An empty packet makes the decoder give up the frames it still holds.
            if (avcodec_send_packet(_codec, nullptr) < 0) return nullptr;
            continue;
        }
        // Packets of other tracks are passed over, but they too must be released before the next
        // read.
        const bool damaged = _packet->stream_index == _track && avcodec_send_packet(_codec, _packet) < 0;
        av_packet_unref(_packet);
        if (damaged) return nullptr;
    }
    return result >= 0 ? _frame : nullptr;
}

double MediaStream::TimeOf(const AVFrame& frame) const {
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
    return static_cast<double>(frame.best_effort_timestamp) * av_q2d(_format->streams[_track]->time_base);
}

}  // namespace engine
