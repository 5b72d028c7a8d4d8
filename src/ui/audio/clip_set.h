#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"

/// Clips by name, for the sounds of animations and of level scripts.
class ClipSet : public engine::Component {
public:
    std::vector<Asset<engine::AudioClip>> clips;

    void Describe(engine::Fields& fields) override { fields("clips", clips); }
    void Init();

    /// The clip named "actorName_animationName", or after the animation alone when there is no actor name.
    Asset<engine::AudioClip> GetAudio(const std::string& animationName, const std::string& actorName = {}) const;

private:
    std::unordered_map<std::string, Asset<engine::AudioClip>> _clipsDictionary;
};
