#pragma once

#include "engine/audio/mixer.h"
#include "engine/engine.h"

namespace engine {

class Texture;
class VideoDecoder;

/// An .mp4 file among the built-in resources.
struct VideoClip {
    /// Its place on disk.
    std::string file;

    /// The file "video/PATH.mp4".
    static Asset<VideoClip> Load(const std::string& path);
};

/// Plays an .mp4 with its sound, in real time, into `targetTexture`; without one, behind everything that the camera on
/// the same object draws. Disabling it stops the video.
///
/// A clip that cannot be read is reported and then behaves as one of no length, so that nobody waits for it for ever.
class VideoPlayer : public Component {
public:
    /// The source: `clip` when it is set, else the file at `url`.
    Asset<VideoClip> clip;
    /// A place on disk.
    std::string url;
    /// Takes on the video's size.
    Asset<Texture> targetTexture;
    bool playOnEnable = false;
    bool loop = false;

    /// Raised each time the end of the clip is reached.
    Event<VideoPlayer*> LoopPointReached;

    VideoPlayer();
    ~VideoPlayer() override;
    void Describe(Fields& fields) override;

    /// Opens the source, stopping what played before.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    /// From the start, preparing first when that has not been done.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds into the clip.
    float Time() const { return _time; }

    /// The volume of the clip's sound.
    void SetVolume(float volume);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

    const std::string& Source() const { return clip ? clip->file : url; }
    void ShowOnCamera(Asset<Texture> picture);
    void ShowPicture();
    void ReachEnd();

    std::unique_ptr<VideoDecoder> _decoder;
    Asset<Texture> _cameraTexture;
    std::unique_ptr<SoundReader> _sound;
    Mixer::Voice _voice = 0;
    float _volume = 1;
    float _time = 0;
    bool _prepared = false;
    bool _playing = false;
};

}  // namespace engine
