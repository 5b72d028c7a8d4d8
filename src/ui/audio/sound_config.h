#pragma once

#include "engine/engine.h"

#include "ui/audio/music_list.h"
#include "ui/audio/sound_markers.h"

/// The clips of one marker; one of them plays, chosen at random.
template <typename T>
struct AudioData {
    T marker{};
    std::vector<Asset<engine::AudioClip>> clip;

    void Describe(engine::Fields& fields) {
        fields("marker", marker);
        fields("clip", clip);
    }
};

/// Says which clips the sound markers play. This class itself is the global configuration.
class SoundConfig : public engine::Component {
public:
    using UISoundData = AudioData<UISoundMarker>;
    using GameSoundData = AudioData<GameSoundMarker>;
    using MinigameSoundData = AudioData<MinigameSoundMarker>;

    /// Of several entries for one marker, the first counts.
    std::vector<UISoundData> uiConfig;
    std::vector<GameSoundData> gameConfig;
    std::vector<MinigameSoundData> minigameConfig;

    void Describe(engine::Fields& fields) override;
    virtual void SetConfigToManager();
    virtual void InitFields();
    void TranslateConfig();

    /// None when the marker has no clips here.
    Asset<engine::AudioClip> GetAudio(SoundMarker marker) const;
    Asset<engine::AudioClip> GetUISound(UISoundMarker marker) const { return GetAudio(marker); }
    Asset<engine::AudioClip> GetMinigameAudio(MinigameSoundMarker marker) const { return GetAudio(marker); }

private:
    void OnCreate() override;

    std::map<SoundMarker, std::vector<Asset<engine::AudioClip>>> _clips;
};

/// A location's own sounds, asked before the global ones.
class LocationSoundConfig : public SoundConfig {
public:
    void SetConfigToManager() override;
};

/// An object's own sounds, asked first when a marker plays for that object.
class ObjectSoundConfig : public SoundConfig {
public:
    void SetConfigToManager() override {}
};

/// Holds a list of music clips.
class MusicConfig : public engine::Component {
public:
    MusicList musicList;

    void Describe(engine::Fields& fields) override { fields("musicList", musicList); }
};

class LocationMusicConfig : public MusicConfig {};
