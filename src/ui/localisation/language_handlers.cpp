/*
 * Dresses texts and images for the current language. Each handler waits in LateUpdate until the
 * configuration exists, then once remembers the original look, registers with the language manager
 * and applies the language. After that the manager calls ChangeFont or ChangeSprite whenever new
 * assets have arrived.
 */
#include "ui/localisation/language_handlers.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

/// The first scene's texts and images exist before the configuration does.
bool IsLanguageConfigured() {
    const Handle<ConfigManager> config = M::CFG();
    return config && config->languageConfig;
}

}  // namespace

void LanguageFontHandler::FontSizeOverride::Describe(engine::Fields& fields) {
    fields("language", language);
    fields("fontSize", fontSize);
    fields("style", style);
}

void LanguageFontHandler::Describe(engine::Fields& fields) { fields("fontSizes", fontSizes); }

void LanguageFontHandler::LateUpdate() {
    if (_initialized || !IsLanguageConfigured()) return;
    _initialized = true;
    // This must precede ChangeFont, which overwrites the style that later serves as the fallback.
    if (const auto text = GetComponent<engine::Text>()) _original = text->Style();
    M::LGM()->RegisterFontHandler(this);
    ChangeFont(C::LANGUAGE);
}

void LanguageFontHandler::ChangeFont(SupportedLanguages language) {
    // A skinable widget on the same object sets its own look, so the handler only asks it to
    // refresh.
    if (const auto skinable = GetComponent<Root::SkinableText>()) return skinable->UIGameSkin();
    const auto text = GetComponent<engine::Text>();
    if (!text) return;

    const Asset<engine::Font>& font = M::LGM()->LanguageFont();
    const auto own = std::ranges::find(fontSizes, language, &FontSizeOverride::language);
    // Starting from the present style keeps its other fields. Size and style go back to the
    // original when the language has no entry, so one language's override does not linger into the
    // next.
    engine::TextStyle style = text->Style();
    style.font = font ? font : _original.font;
    style.size = own == fontSizes.end() ? _original.size : own->fontSize;
    style.style = own == fontSizes.end() ? _original.style : own->style;
    text->SetStyle(style);
}

void LanguageSpriteHandler::Describe(engine::Fields& fields) { fields("spriteType", spriteType); }

void LanguageSpriteHandler::LateUpdate() {
    if (_initialized || !IsLanguageConfigured()) return;
    _initialized = true;
    if (const auto image = GetComponent<engine::Image>()) _originalSprite = image->sprite;
    M::LGM()->RegisterSpriteHandler(this);
    ChangeSprite();
}

void LanguageSpriteHandler::ChangeSprite() {
    if (const auto skinable = GetComponent<Root::SkinableImage>()) return skinable->UIGameSkin();
    const auto image = GetComponent<engine::Image>();
    const Asset<engine::Sprite> own = M::LGM()->GetSpriteByType(spriteType, C::LANGUAGE);
    // With neither a localised nor an original sprite, the image keeps what it shows.
    if (image && (own || _originalSprite)) image->sprite = own ? own : _originalSprite;
}
