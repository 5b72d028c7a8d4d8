/*
 * Registers a sound configuration with the audio manager and merges its three lists into one map
 * from marker to clips. `OnCreate` does both, and subclasses override `SetConfigToManager` to
 * register elsewhere or not at all. `GetAudio` reads the map alone, so later edits to the lists
 * need `InitFields` again.
 */
#include "ui/audio/sound_config.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "ui/audio/audio_manager.h"

namespace {

Handle<AudioManager> ManagerOrLog() {
    const Handle<AudioManager> manager = M::AM();
    if (!manager)
        DebugManager::Log("AudioManager is not enabled yet, if its while started from Editor it's acceptable");
    return manager;
}

}  // namespace

void SoundConfig::Describe(engine::Fields& fields) {
    fields("uiConfig", uiConfig);
    fields("gameConfig", gameConfig);
    fields("minigameConfig", minigameConfig);
}

void SoundConfig::OnCreate() {
    SetConfigToManager();
    InitFields();
}

void SoundConfig::SetConfigToManager() {
    if (const auto manager = ManagerOrLog()) manager->SetSoundConfig(this);
}

void LocationSoundConfig::SetConfigToManager() {
    if (const auto manager = ManagerOrLog()) manager->SetLocationSoundConfig(this);
}

void SoundConfig::InitFields() {
    // `try_emplace` keeps what is already there, so old clips would survive a second call without
    // this.
    _clips.clear();
    TranslateConfig();
}

void SoundConfig::TranslateConfig() {
    const auto add = [this](const auto& entries) {
        for (const auto& entry : entries) _clips.try_emplace(entry.marker, entry.clip);
    };
    add(uiConfig);
    add(gameConfig);
    add(minigameConfig);
}

Asset<engine::AudioClip> SoundConfig::GetAudio(SoundMarker marker) const {
    const auto found = _clips.find(marker);
    // An entry without clips still claims its marker, and a later entry for that marker is
    // ignored.
    if (found == _clips.end() || found->second.empty()) return nullptr;
    const auto& clips = found->second;
    return clips.size() == 1 ? clips.front() : clips[engine::Random::Range(0, engine::Count(clips))];
}
