#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// The named pictures that an actor can show in a story bubble instead of words.
class SpeechVisualizer : public engine::Component {
public:
    struct SpeechVisuals {
        void Describe(engine::Fields& fields);
        const std::string& Name() const { return name; }

        std::string name;
        Asset<engine::Sprite> sprite;
    };

    void Describe(engine::Fields& fields) override;
    Asset<engine::Sprite> GetSpeechVisualSprite(const std::string& speechVisualName) const;

    std::vector<SpeechVisuals> speechVisuals;
};
