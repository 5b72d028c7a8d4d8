#pragma once

#include "engine/engine.h"

namespace engine {
struct Font;
class Sprite;
}  // namespace engine

class LanguageFontHandler;
class LanguageSpriteHandler;
enum class SupportedLanguages;

enum class LanguageSpriteType { Logo, LastCustomer, LevelComplete, LevelCompleteGlow };

/// Sets the language at start-up, and after each change hands its font and sprites to those who asked for them.
class LanguageManager : public engine::Component {
public:
    using LanguageSpriteType = ::LanguageSpriteType;

    std::vector<Asset<engine::Sprite>> languageSprites;

    void Init();
    bool Initialized() const { return _initialized; }

    void RegisterFontHandler(LanguageFontHandler* fontHandler);
    void RegisterSpriteHandler(LanguageSpriteHandler* spriteHandler);

    /// Null when the language has none of its own.
    const Asset<engine::Font>& LanguageFont() const { return _languageFont; }
    Asset<engine::Sprite> GetSpriteByType(LanguageSpriteType type, SupportedLanguages language) const;
    /// Letter case does not count.
    Asset<engine::Sprite> GetSpriteByName(const std::string& name) const;
    static std::string LanguageSpriteTypeToSpriteName(LanguageSpriteType type, const std::string& languageName);

private:
    void OnLanguageChanged(SupportedLanguages oldLanguage, SupportedLanguages newLanguage);
    Routine SetLanguageAssets(SupportedLanguages language);

    Asset<engine::Font> _languageFont;
    bool _initialized = false;
    std::vector<Handle<LanguageSpriteHandler>> _spriteHandlers;
    std::vector<Handle<LanguageFontHandler>> _fontHandlers;
};
