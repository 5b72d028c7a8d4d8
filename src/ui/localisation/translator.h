#pragma once

#include "engine/engine.h"

namespace engine {
class Text;
class WorldText;
}  // namespace engine

enum class SupportedLanguages;

/// Replaces the key in the text on its object by its translation, and follows changes of language.
class Translator : public engine::Component {
public:
    /// A static one translates its first text only; a dynamic one every text that is written after it too.
    enum class Type { Static, Dynamic };

    Type type = Type::Static;

    void Describe(engine::Fields& fields) override;
    bool Initialized() const { return _initialized; }
    /// Translates now, instead of late in the frame.
    void Refresh();
    /// The key of the text shown, once translated.
    const std::string& Key() const { return _lastTranslatedText; }

private:
    void OnEnable() override;
    void LateUpdate() override;

    void SetUp();
    void OnLanguageChanged(SupportedLanguages oldLanguage, SupportedLanguages newLanguage);
    void Translate(std::string key);
    const std::string& CurrentText() const;

    Handle<engine::Text> _textObject;
    Handle<engine::WorldText> _worldText;
    std::string _lastTranslatedText;
    std::string _lastTranslationResult;
    bool _staticTranslated = false;
    bool _initialized = false;
};
