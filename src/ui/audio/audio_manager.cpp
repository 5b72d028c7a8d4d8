/*
 * Plays the game's sounds and keeps the settings of its music, sound and ambient sources. A sound
 * request passes from a marker or an animation's name through a chain of configurations, the most
 * specific first, to a clip played on the one `sound` source. Settings go through setters that
 * change the sources and save the value together. Init has to run first, as the volume setters and
 * the music and sound switches do nothing before it.
 */
#include "ui/audio/audio_manager.h"

#include "engine/platform/key_value_store.h"
#include "engine/platform/stack_trace.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/timeline/timeline.h"
#include "level/world/actors/actor.h"
#include "profile/player_profile.h"
#include "ui/audio/clip_set.h"
#include "ui/audio/sound_config.h"

namespace {

using Clip = Asset<engine::AudioClip>;

// Asks the actor's own clips, then the level's, then the global set for a clip made for this
// actor. Only when all three fail does it take the global clip for the animation regardless of
// actor.
Clip FindAnimationClip(const std::string& animationName, const Actor& actor) {
    const std::string actorName = C::GetActorTemplateName(actor.Name());
    const auto level = M::MM()->levelObject;
    const auto global = M::CFG()->animationSoundConfig;
    for (const auto& set : {actor.GetComponent<ClipSet>(), level ? level->GetComponent<ClipSet>() : nullptr, global}) {
        if (Clip clip = set ? set->GetAudio(animationName, actorName) : nullptr) return clip;
    }
    return global ? global->GetAudio(animationName) : nullptr;
}

}  // namespace

void AudioManager::Describe(engine::Fields& fields) {
    fields("crossFadeMusicDuration", crossFadeMusicDuration);
    fields("fadeInMusicDuration", fadeInMusicDuration);
    fields("music1", music1, engine::optional);
    fields("music2", music2, engine::optional);
    fields("ambient", ambient, engine::optional);
    fields("sound", sound, engine::optional);
}

void AudioManager::Init() {
    // Set before anything else, as LoadSettings works through setters that return early without
    // it. The sources come next, because those setters use them.
    _initialized = true;
    SetUpSources();
    LoadSettings();
    SubscribeToInterfaceEvents();
    SubscribeToCustomerEvents();
    SubscribeToStationEvents();
    SubscribeToProgressEvents();
}

void AudioManager::SetUpSources() {
    const auto existing = GetComponents<engine::AudioSource>();
    const std::array roles{&music1, &ambient, &sound, &music2};
    for (size_t i = 0; i < roles.size(); ++i) {
        Handle<engine::AudioSource>& source = *roles[i];
        // Sources already on the object are reused by position: with two there and no field set,
        // music1 and ambient take them, while sound and music2 get new ones.
        if (!source) source = i < existing.size() ? existing[i] : GetObject()->AddComponent<engine::AudioSource>();
        source->playOnEnable = false;
        source->SetLoop(source == ambient);
    }
    // Outside a cross-fade, `_fadeOutMusic` is the source that ToggleMusic switches, so it needs a
    // value from the start.
    _fadeOutMusic = music1;
    _fadeInMusic = music2;
    // Listed again because the loop may have added sources, and ToggleAudio mutes only what is in
    // this list.
    _audioSources = GetComponents<engine::AudioSource>();
}

// Settings

void AudioManager::LoadSettings() {
    // Here the player's choice is a pair of volumes in the key-value store. Otherwise the volumes
    // are the defaults and the choice is two on/off switches in the profile.
    if (!C::IF_ENABLE_FREE_TO_PLAY) {
        SetMusicVolume(engine::Store().GetFloat(C::MUSIC_VOLUME_KEY, C::DEFAULT_MUSIC_VOLUME));
        SetSoundVolume(engine::Store().GetFloat(C::SOUND_VOLUME_KEY, C::DEFAULT_SOUND_VOLUME));
        return;
    }
    SetMusicVolume(C::DEFAULT_MUSIC_VOLUME);
    SetSoundVolume(C::DEFAULT_SOUND_VOLUME);
    // Assigned directly, since ToggleMusic would also restart the music on a change from off to
    // on.
    _musicEnabled = M::PP()->GetCurrentPlayMusic();
    ToggleSound(M::PP()->GetCurrentPlaySound());
}

void AudioManager::SetMusicVolume(float volume) {
    if (!_initialized) return;
    _musicVolume = volume;
    ApplyMusicVolume();
    engine::Store().SetFloat(C::MUSIC_VOLUME_KEY, volume);
}

void AudioManager::SetSoundVolume(float volume) {
    if (!_initialized) return;
    _soundVolume = volume;
    sound->SetVolume(volume);
    ambient->SetVolume(volume);
    engine::Store().SetFloat(C::SOUND_VOLUME_KEY, volume);
}

void AudioManager::ToggleMusic(bool play) {
    if (!_initialized) return;
    const bool wasEnabled = std::exchange(_musicEnabled, play);
    // During a cross-fade the source is left alone, and only the flag and the profile change here.
    if (!_crossFading) _fadeOutMusic->SetEnabled(play);
    // Only a change from off to on restarts the music, so a repeated `true` doesn't interrupt the
    // tune.
    if (play && !wasEnabled) RestartMusic();
    M::PP()->SetCurrentPlayMusic(play);
}

void AudioManager::ToggleSound(bool play) {
    if (!_initialized) return;
    sound->SetEnabled(play);
    ambient->SetEnabled(play);
    M::PP()->SetCurrentPlaySound(play);
}

void AudioManager::ToggleAudio(bool toggle) {
    DebugManager::Log(
        fmt::format("Toggle audio value {} stack trace {}", toggle ? "True" : "False", engine::StackTrace()));
    // Muting leaves volumes, switches and the profile untouched, so the player's choices hold
    // again once it is lifted.
    for (const auto& source : _audioSources) source->SetMute(!toggle);
}

void AudioManager::SetSoundConfig(SoundConfig* config) { _soundConfig = config; }

void AudioManager::SetLocationSoundConfig(SoundConfig* config) { _locationSoundConfig = config; }

void AudioManager::SetMusicConfig(MusicConfig* config) { _musicConfig = config; }

// Sounds

float AudioManager::PlaySound(SoundMarker marker, engine::Object* gameObject) {
    return PlaySound(FindClip(marker, gameObject));
}

Clip AudioManager::FindClip(SoundMarker marker, engine::Object* gameObject) const {
    const Handle<SoundConfig> own = gameObject ? gameObject->GetComponent<ObjectSoundConfig>() : nullptr;
    // A configuration without a clip for the marker passes the search on, so an object need only
    // list the sounds that differ from the location's or the general ones.
    for (const auto& config : {own, _locationSoundConfig, _soundConfig}) {
        if (Clip clip = config ? config->GetAudio(marker) : nullptr) return clip;
    }
    if (!_soundConfig) DebugManager::PromptWarning("_soundConfig not set");
    return nullptr;
}

// Returns the clip's length, or 0 without a clip, so a caller can time itself by the sound. The
// length is returned even when there is no source to play on.
float AudioManager::PlaySound(const Clip& clip) {
    if (!clip) return 0;
    if (sound) sound->PlayOneShot(clip);
    return clip->Length();
}

void AudioManager::StopSound() { sound->Stop(); }

void AudioManager::OnPlayUISoundDelegate(UISoundMarker soundMarker, engine::Object* gameObject) {
    PlaySound(soundMarker, gameObject);
}

void AudioManager::OnPlayGameSoundDelegate(GameSoundMarker soundMarker, engine::Object* gameObject) {
    const auto gameplay = M::LM()->CurrGameplay();
    // Game sounds are dropped while the gameplay is interrupted, but still play when there is no
    // gameplay at all. Interface sounds have no such check.
    if (!gameplay || !gameplay->Interrupted()) PlaySound(soundMarker, gameObject);
}

void AudioManager::OnPlayAnimationSoundDelegate(const std::string& animationName, Actor* actor) {
    const auto timeline = M::LM()->currentTimeline;
    // Animations sound only during a gameplay timeline; in others the request is ignored before a
    // clip is looked up.
    if (timeline && timeline->type == TimelineType::Gameplay) PlaySound(FindAnimationClip(animationName, *actor));
}
