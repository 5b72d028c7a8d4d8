/*
 * Declares the two components that restyle a text or an image when the language changes, each
 * keeping the original look to fall back on.
 */
#pragma once

#include "engine/engine.h"
#include "engine/render/text_label.h"

#include "core/c.h"
#include "ui/localisation/language_manager.h"

/// Gives the text on its object the current language's font.
class LanguageFontHandler : public engine::Component {
public:
    struct FontSizeOverride {
        SupportedLanguages language = SupportedLanguages::en;
        int fontSize = 0;
        engine::FontStyle style = engine::FontStyle::Normal;

        void Describe(engine::Fields& fields);
    };

    // Languages without an entry use the text's original size and style; of two entries for one
    // language the first counts.
    std::vector<FontSizeOverride> fontSizes;

    void Describe(engine::Fields& fields) override;
    void ChangeFont(SupportedLanguages language);

private:
    void LateUpdate() override;

    // Captured once, before the first change of font.
    engine::TextStyle _original;
    bool _initialized = false;
};

/// Gives the image on its object the current language's picture.
class LanguageSpriteHandler : public engine::Component {
public:
    LanguageSpriteType spriteType = LanguageSpriteType::Logo;

    void Describe(engine::Fields& fields) override;
    void ChangeSprite();

private:
    void LateUpdate() override;

    // Shown when the language has no sprite of this type.
    Asset<engine::Sprite> _originalSprite;
    bool _initialized = false;
};
