#pragma once

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

#include "ui/audio/music_list.h"
#include "ui/audio/sound_markers.h"

class Actor;
class MusicConfig;
class SoundConfig;

/// All sound of the game: cross-faded music, the ambient loop, and the sounds of markers, animations and game events.
class AudioManager : public engine::Component {
public:
    /// Seconds.
    float crossFadeMusicDuration = 3;
    float fadeInMusicDuration = 2;
    Handle<engine::AudioSource> music1;
    Handle<engine::AudioSource> music2;
    /// Loops; level scripts give it its clip.
    Handle<engine::AudioSource> ambient;
    Handle<engine::AudioSource> sound;

    void Describe(engine::Fields& fields) override;
    void Init();
    bool Initialized() const { return _initialized; }

    // Sounds. `PlaySound` returns the clip's length in seconds, 0 when there was none.
    /// The clip is looked for on the object, then in the location's configuration, then in the global one.
    float PlaySound(SoundMarker marker, engine::Object* gameObject = nullptr);
    float PlaySound(const Asset<engine::AudioClip>& clip);
    void StopSound();
    void OnPlayUISoundDelegate(UISoundMarker soundMarker, engine::Object* gameObject = nullptr);
    /// Silent while the current gameplay is interrupted.
    void OnPlayGameSoundDelegate(GameSoundMarker soundMarker, engine::Object* gameObject = nullptr);
    void OnPlayAnimationSoundDelegate(const std::string& animationName, Actor* actor);

    // Music (audio_manager_music.cpp).
    /// A negative `duration` means `crossFadeMusicDuration`.
    void SetMusicList(MusicList ml, float duration);
    void RestartMusic();
    /// The volume of the music source that is heard now.
    float GetFadeoutMusicVolume() const;
    /// Silences the music for a while, as under a video, without touching the volume that the player chose.
    void SetMusicMuted(bool muted);

    // The player's settings, stored as they change. They do nothing before `Init`.
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float volume);
    void ToggleMusic(bool play);
    void ToggleSound(bool play);

    /// Mutes or unmutes everything, as around an advertisement.
    void ToggleAudio(bool toggle);

    // Configurations.
    void SetSoundConfig(SoundConfig* config);
    void SetLocationSoundConfig(SoundConfig* config);
    void SetMusicConfig(MusicConfig* config);

private:
    void SetUpSources();
    void LoadSettings();
    Asset<engine::AudioClip> FindClip(SoundMarker marker, engine::Object* gameObject) const;

    // The sounds of game events (audio_manager_events.cpp).
    void SubscribeToInterfaceEvents();
    void SubscribeToCustomerEvents();
    void SubscribeToStationEvents();
    void SubscribeToProgressEvents();
    template <class... Args>
    void PlayOn(Event<Args...>& event, GameSoundMarker marker, engine::Object* gameObject = nullptr);

    float HeardMusicVolume() const { return _musicMuted ? 0 : _musicVolume; }
    void ApplyMusicVolume();
    Routine ChangeMusic(MusicList list, float duration);
    Routine PlayMusicList(float duration);
    Routine LeadInFromPlayingClip(float duration);
    Routine LeadInFromSilence();
    Routine CrossFade(float duration);
    void AdvanceMusicIndex();
    Routine FinishCurrentClip();

    bool _initialized = false;
    float _musicVolume = 1;
    bool _musicEnabled = true;
    bool _musicMuted = false;
    float _soundVolume = 1;

    std::vector<Handle<engine::AudioSource>> _audioSources;
    /// The music source that is heard now, and the one that the next cross-fade brings in.
    Handle<engine::AudioSource> _fadeOutMusic;
    Handle<engine::AudioSource> _fadeInMusic;
    engine::RoutineHandle _musicChange;
    engine::RoutineHandle _musicListRoutine;
    bool _crossFading = false;
    MusicList _musicList;
    size_t _musicIndex = 0;

    Handle<SoundConfig> _soundConfig;
    Handle<SoundConfig> _locationSoundConfig;
    Handle<MusicConfig> _musicConfig;
};
