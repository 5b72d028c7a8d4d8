/*
 * Turns requests on a component into calls on the shared Mixer and keeps only voice numbers. A
 * number whose sound has ended matches nothing there, so old ones need no cleaning up before use.
 * Volume and mute meet in one gain, which is sent to the clip and to the one-shots whenever either
 * changes.
 */
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSource::Describe(Fields& fields) {
    fields("clip", clip);
    fields("playOnEnable", playOnEnable);
    fields("volume", _volume);
    fields("mute", _mute);
    fields("loop", _loop);
    fields.Method("Play", this, &AudioSource::Play);
    fields.Method("Stop", this, &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnEnable || _playWhenEnabled) Play();
}

void AudioSource::Play() {
    Mixer& mixer = Service<Mixer>();
    mixer.Stop(_voice);
    // Worked out anew on each call, so the Play made by OnEnable also clears the waiting request
    // once the source is active.
    _playWhenEnabled = !IsActiveAndEnabled();
    if (clip && !_playWhenEnabled) _voice = mixer.Play(clip->Open(), Gain(), _loop);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    Mixer& mixer = Service<Mixer>();
    // An ended voice has no position, so finished one-shots leave the list here and it does not
    // grow with every shot.
    std::erase_if(_oneShots, [&](Mixer::Voice voice) { return !mixer.Position(voice); });
    _oneShots.push_back(mixer.Play(oneShot->Open(), Gain()));
}

void AudioSource::Stop() {
    Mixer& mixer = Service<Mixer>();
    mixer.Stop(_voice);
    for (const Mixer::Voice voice : _oneShots) mixer.Stop(voice);
    _oneShots.clear();
    _playWhenEnabled = false;
}

bool AudioSource::IsPlaying() const { return Service<Mixer>().Position(_voice).has_value(); }

float AudioSource::Time() const { return Service<Mixer>().Position(_voice).value_or(0); }

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Service<Mixer>().SetLoop(_voice, loop);
}

void AudioSource::ApplyGain() {
    Mixer& mixer = Service<Mixer>();
    mixer.SetGain(_voice, Gain());
    for (const Mixer::Voice voice : _oneShots) mixer.SetGain(voice, Gain());
}

}  // namespace engine
