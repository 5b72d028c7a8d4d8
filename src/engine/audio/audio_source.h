#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/engine.h"

namespace engine {

/// Plays one clip, and any number of overlapping one-shots, in real time. Disabling it stops them all.
class AudioSource : public Component {
public:
    Asset<AudioClip> clip;
    bool playOnEnable = true;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { ApplyGain(); }

    /// Plays `clip` from its start. On a disabled source the request waits until the source is enabled.
    void Play();
    /// Plays a clip once on top of whatever plays; nothing on a disabled source.
    void PlayOneShot(const Asset<AudioClip>& oneShot);
    /// Stops the clip and every one-shot.
    void Stop();

    /// Whether the clip plays; one-shots do not count.
    bool IsPlaying() const;
    /// Seconds into the clip; 0 when it does not play.
    float Time() const;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    float Gain() const { return _mute ? 0 : _volume; }
    void ApplyGain();

    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playWhenEnabled = false;
    Mixer::Voice _voice = 0;
    std::vector<Mixer::Voice> _oneShots;
};

}  // namespace engine
