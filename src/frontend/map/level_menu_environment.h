#pragma once

#include "engine/engine.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

/// One look of the world map: a group of sprites that fades in and out as a whole.
class LevelMenuEnvironment : public engine::Component {
public:
    struct EnviroRenderer {
        Handle<engine::SpriteRenderer> renderer;
        float fullAlpha = 1;
    };

    std::vector<EnviroRenderer> enviroRenderers;
    /// The angle to which the environment popup turns its wheel for this one.
    float enviroWheelRotation = 0;

    void Describe(engine::Fields& fields) override { fields("enviroWheelRotation", enviroWheelRotation); }
    /// Takes the sprites' present alpha as their full one.
    void Init(float fadeTime, bool visibleOnInit);
    void InstantFade(bool fadeIn);
    /// Run it on another component: it ends by deactivating an environment that has faded out.
    Routine Fade(bool fadeIn, bool instant);

private:
    float _fadeTime = 0;
};
