/*
 * Fades a group of sprites between nothing and the alpha each had when `Init` recorded it. `Init`
 * comes before `Fade`, which needs its list and its fade time.
 */
#include "frontend/map/level_menu_environment.h"

#include "engine/render/sprite_renderer.h"

void LevelMenuEnvironment::Init(float fadeTime, bool visibleOnInit) {
    // Puts back what an earlier fade took, or that would pass for the full alpha.
    InstantFade(true);
    _fadeTime = fadeTime;
    enviroRenderers.clear();
    for (const auto& renderer : GetComponentsInChildren<engine::SpriteRenderer>()) {
        enviroRenderers.push_back({renderer, renderer->color.a});
    }
    InstantFade(visibleOnInit);
}

void LevelMenuEnvironment::InstantFade(bool fadeIn) {
    for (const auto& [renderer, fullAlpha] : enviroRenderers) renderer->color.a = fadeIn ? fullAlpha : 0;
}

Routine LevelMenuEnvironment::Fade(bool fadeIn, bool instant) {
    SetActive(true);
    for (float timer = 0; !instant && timer < _fadeTime; timer += engine::Time::Delta()) {
        for (const auto& [renderer, fullAlpha] : enviroRenderers) {
            // The step scales with the sprite's full alpha, so all finish together: over 2
            // seconds, a full alpha of 0.5 moves by 0.25 a second. A fade begun midway goes on
            // from the present alpha.
            renderer->color.a = engine::MoveTowards(renderer->color.a, fadeIn ? fullAlpha : 0,
                                                    fullAlpha / _fadeTime * engine::Time::Delta());
        }
        co_await engine::NextFrame();
    }
    InstantFade(fadeIn);
    SetActive(fadeIn);
}
