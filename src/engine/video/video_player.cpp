/*
 * Plays a clip by handing its sound to the mixer and moving the decoder, on each Update, to the
 * time that the sound has reached. Prepare opens both readers, Play gives the sound away, and Stop
 * drops everything. A loop therefore opens the source anew each time round.
 */
#include "engine/video/video_player.h"

#include "engine/media/streamed_sound.h"
#include "engine/media/video_decoder.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace engine {

Asset<VideoClip> VideoClip::Load(const std::string& path) {
    std::string file = Files::Locate("video/" + path + ".mp4");
    return file.empty() ? nullptr : std::make_shared<VideoClip>(VideoClip{std::move(file)});
}

VideoPlayer::VideoPlayer() = default;
// Defined here because the header only declares VideoDecoder, and destroying its unique_ptr needs
// the whole class.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(Fields& fields) {
    fields("clip", clip);
    fields("url", url);
    fields("targetTexture", targetTexture);
    fields("playOnEnable", playOnEnable);
    fields("loop", loop);
    fields("volume", _volume);
}

void VideoPlayer::OnEnable() {
    if (playOnEnable) Play();
}

void VideoPlayer::Prepare() {
    Stop();
    // Set even when opening fails, so that code waiting for IsPrepared goes on.
    _prepared = true;
    try {
        _sound = std::make_unique<StreamedSound>(Source());
        _decoder = std::make_unique<VideoDecoder>(Source());
    } catch (const ContentError& error) {
        _sound.reset();
        Faults::Report(error.what());
    }
}

void VideoPlayer::Play() {
    // A playing clip has already given its sound away, so a restart must open the source again.
    if (!_prepared || _playing) Prepare();
    _playing = true;
    _voice = Service<Mixer>().Play(std::move(_sound), _volume);
    if (_decoder) ShowPicture();
}

void VideoPlayer::Stop() {
    Service<Mixer>().Stop(_voice);
    _sound.reset();
    _decoder.reset();
    _prepared = _playing = false;
    _time = 0;
    // Clears the camera's backdrop; a targetTexture keeps its last picture.
    if (_cameraTexture) ShowOnCamera(nullptr);
}

void VideoPlayer::SetVolume(float volume) {
    _volume = Clamp01(volume);
    Service<Mixer>().SetGain(_voice, _volume);
}

void VideoPlayer::Update() {
    if (!_playing) return;
    // The pictures follow the sound while there is some, so that the two never drift apart.
    _time = Service<Mixer>().Position(_voice).value_or(_time + engine::Time::RealDelta());
    // Without a decoder the clip ends in the first Update after Play.
    if (!_decoder || _time >= _decoder->Duration()) return ReachEnd();
    if (_decoder->AdvanceTo(_time)) ShowPicture();
}

void VideoPlayer::ShowPicture() {
    if (!targetTexture && !_cameraTexture) ShowOnCamera(Texture::Create(1, 1));
    (targetTexture ? targetTexture : _cameraTexture)->Update(_decoder->Picture());
}

void VideoPlayer::ShowOnCamera(Asset<Texture> picture) {
    _cameraTexture = std::move(picture);
    if (const auto camera = GetComponent<Camera>()) camera->backdrop = _cameraTexture;
}

void VideoPlayer::ReachEnd() {
    // An unreadable clip does not loop, or it would reach its end again on every Update. The event
    // comes last, so listeners see the new state and may call Play themselves.
    loop&& _decoder ? Play() : Stop();
    LoopPointReached.Raise(this);
}

}  // namespace engine
