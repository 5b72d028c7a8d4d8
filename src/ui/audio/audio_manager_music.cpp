/*
 * Plays a music list on two sources that trade roles: `_fadeOutMusic` is heard, and `_fadeInMusic`
 * gets the next clip when a cross-fade is due. `SetMusicList` starts `ChangeMusic`, which waits
 * until the list can be replaced and then starts `PlayMusicList`. That routine leads in from
 * whatever is playing and then loops over the list on the heard source. `CrossFade` swaps the two
 * handles at its end, so code that runs after a fade must read them again.
 */
#include "ui/audio/audio_manager.h"

void AudioManager::SetMusicList(MusicList ml, float duration) {
    // Drops a request that is still waiting, so the latest list wins.
    _musicChange.Stop();
    _musicChange = StartRoutine(ChangeMusic(std::move(ml), duration < 0 ? crossFadeMusicDuration : duration));
}

void AudioManager::RestartMusic() { _fadeOutMusic->Play(); }

float AudioManager::GetFadeoutMusicVolume() const { return _fadeOutMusic->Volume(); }

void AudioManager::SetMusicMuted(bool muted) {
    _musicMuted = muted;
    ApplyMusicVolume();
}

void AudioManager::ApplyMusicVolume() {
    // A cross-fade heads for the new volume by itself.
    if (_fadeOutMusic && !_crossFading) _fadeOutMusic->SetVolume(HeardMusicVolume());
}

Routine AudioManager::ChangeMusic(MusicList list, float duration) {
    // A running fade is waited out, because the new list may start another on the same two
    // sources.
    co_await engine::Until([this] { return _initialized && !_crossFading; });
    _musicList = std::move(list);
    _musicListRoutine.Stop();
    _musicListRoutine = StartRoutine(PlayMusicList(duration));
}

Routine AudioManager::PlayMusicList(float duration) {
    if (_fadeOutMusic->IsPlaying()) {
        co_await LeadInFromPlayingClip(duration);
    } else if (!_musicList.empty()) {
        co_await LeadInFromSilence();
    }
    AdvanceMusicIndex();

    while (!_musicList.empty()) {
        // Removing an empty clip can leave the index past the end: after index 2 of 3 is erased, 2
        // % 2 gives 0.
        _musicIndex %= _musicList.size();
        const auto clip = _fadeOutMusic->clip = _musicList[_musicIndex];
        if (clip && _musicEnabled) {
            AdvanceMusicIndex();
            _fadeOutMusic->Play();
            co_await FinishCurrentClip();
        } else {
            // With music off, the index stays put and the same clip is tried again next frame.
            if (!clip) _musicList.erase(_musicList.begin() + static_cast<std::ptrdiff_t>(_musicIndex));
            co_await engine::NextFrame();
        }
    }
}

Routine AudioManager::LeadInFromPlayingClip(float duration) {
    const int position = engine::IndexOf(_musicList, _fadeOutMusic->clip);
    _musicIndex = std::max(position, 0);
    // A clip that the new list also holds plays on without a fade: B in {A, B, C} gives index 1,
    // and C follows.
    if (position < 0) {
        _fadeInMusic->clip = _musicList.empty() ? nullptr : _musicList.front();
        _fadeInMusic->Play();
        co_await StartRoutine(CrossFade(duration));
    }
    co_await FinishCurrentClip();
}

Routine AudioManager::LeadInFromSilence() {
    const auto clip = _musicList.front();
    _musicIndex = 0;
    _fadeOutMusic->clip = nullptr;
    _fadeInMusic->clip = clip;
    _fadeInMusic->Play();
    // Not awaited, so the clip's length is counted from its start. The wait below covers a clip
    // shorter than the fade.
    StartRoutine(CrossFade(fadeInMusicDuration));
    co_await engine::RealSeconds(clip ? clip->Length() : 0);
    // The list goes on on the source that the fade brings in.
    co_await engine::While([this] { return _crossFading; });
}

Routine AudioManager::FinishCurrentClip() {
    const auto clip = _fadeOutMusic->clip;
    if (clip) co_await engine::RealSeconds(clip->Length() - _fadeOutMusic->Time());
}

void AudioManager::AdvanceMusicIndex() { _musicIndex = _musicList.empty() ? 0 : (_musicIndex + 1) % _musicList.size(); }

Routine AudioManager::CrossFade(float duration) {
    _crossFading = true;
    _fadeInMusic->SetVolume(0);
    _fadeOutMusic->SetVolume(HeardMusicVolume());
    _fadeInMusic->SetEnabled(_musicEnabled);
    _fadeOutMusic->SetEnabled(_musicEnabled);

    for (float remaining = duration; remaining > 0;) {
        // Dividing by the time left makes the fade even: with 3 seconds and 1-second frames the
        // shares are 1/3, 1/2 and 1, taking volume 1 to 0.67, 0.33 and 0.
        const float share = engine::Time::RealDelta() / remaining;
        _fadeOutMusic->SetVolume(engine::Lerp(_fadeOutMusic->Volume(), 0, share));
        _fadeInMusic->SetVolume(engine::Lerp(_fadeInMusic->Volume(), HeardMusicVolume(), share));
        remaining -= engine::Time::RealDelta();
        co_await engine::NextFrame();
    }

    // Sets the exact end volumes, as the last share may exceed 1 and a duration of 0 skips the
    // loop.
    _fadeInMusic->SetVolume(HeardMusicVolume());
    _fadeInMusic->SetEnabled(_musicEnabled);
    _fadeOutMusic->SetVolume(0);
    std::swap(_fadeInMusic, _fadeOutMusic);
    _crossFading = false;
}
