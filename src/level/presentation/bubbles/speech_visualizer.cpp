/*
 * Looks up an actor's story picture by name in a list of described entries.
 */
#include "level/presentation/bubbles/speech_visualizer.h"

#include "engine/render/sprite.h"

void SpeechVisualizer::SpeechVisuals::Describe(engine::Fields& fields) {
    fields("name", name);
    fields("sprite", sprite);
}

void SpeechVisualizer::Describe(engine::Fields& fields) { fields("speechVisuals", speechVisuals); }

Asset<engine::Sprite> SpeechVisualizer::GetSpeechVisualSprite(const std::string& speechVisualName) const {
    // The first match wins, so a later entry of the same name is never returned; an unknown name
    // gives null.
    const auto visual = std::ranges::find(speechVisuals, speechVisualName, &SpeechVisuals::Name);
    return visual == speechVisuals.end() ? nullptr : visual->sprite;
}
