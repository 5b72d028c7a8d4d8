/*
 * Loads the font and sprites of each newly announced language and passes them on to the registered
 * handlers. Init sets the stored language, the announcement starts SetLanguageAssets, and that
 * routine swaps the assets in, raises its own event and then refreshes the sprite handlers before
 * the font handlers.
 */
#include "ui/localisation/language_manager.h"

#include "engine/platform/key_value_store.h"
#include "engine/render/sprite.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "ui/localisation/language_handlers.h"

namespace {

template <class Handler>
void Register(std::vector<Handle<Handler>>& handlers, Handler* handler) {
    // Handles that have become empty are dropped at each registration, so the list does not fill
    // up with handlers that are gone.
    std::erase(handlers, nullptr);
    if (!engine::Contains(handlers, handler)) handlers.push_back(handler);
}

}  // namespace

void LanguageManager::Init() {
    // Subscribing comes before setting the language, so that the first announcement is heard too.
    M::EM()->LanguageChanged.Subscribe(this, &LanguageManager::OnLanguageChanged);
    C::SetLanguage(C::GetLanguageByName(engine::Store().GetString(C::LANGUAGE_KEY)));
    _initialized = true;
}

void LanguageManager::RegisterFontHandler(LanguageFontHandler* fontHandler) { Register(_fontHandlers, fontHandler); }

void LanguageManager::RegisterSpriteHandler(LanguageSpriteHandler* spriteHandler) {
    Register(_spriteHandlers, spriteHandler);
}

Asset<engine::Sprite> LanguageManager::GetSpriteByType(LanguageSpriteType type, SupportedLanguages language) const {
    return GetSpriteByName(LanguageSpriteTypeToSpriteName(type, C::GetLanguageName(language)));
}

Asset<engine::Sprite> LanguageManager::GetSpriteByName(const std::string& name) const {
    // Case is ignored, so "logo_en" also finds a sprite named "Logo_EN". No match gives null, and
    // the handler falls back to its original sprite.
    const auto found = std::ranges::find_if(
        languageSprites, [&](const auto& sprite) { return engine::EqualsIgnoreCase(sprite->Name(), name); });
    return found == languageSprites.end() ? nullptr : *found;
}

std::string LanguageManager::LanguageSpriteTypeToSpriteName(LanguageSpriteType type, const std::string& languageName) {
    switch (type) {
        case LanguageSpriteType::Logo: return "logo_" + languageName;
        case LanguageSpriteType::LastCustomer: return "last_customer_" + languageName;
        case LanguageSpriteType::LevelComplete: return "level_complete_" + languageName;
        case LanguageSpriteType::LevelCompleteGlow: return "level_complete_glow_" + languageName;
    }
    return {};
}

void LanguageManager::OnLanguageChanged(SupportedLanguages, SupportedLanguages newLanguage) {
    StartRoutine(SetLanguageAssets(newLanguage));
}

Routine LanguageManager::SetLanguageAssets(SupportedLanguages language) {
    // Both loads fill locals, which stay alive while the routine is suspended. The members change
    // together once both are done, so a new font is never paired with the old sprites.
    Asset<engine::Font> font;
    std::vector<Asset<engine::Sprite>> sprites;
    co_await M::MM()->GetLanguageFontRoutine(language, {this, [&font](auto loaded) { font = std::move(loaded); }});
    co_await M::MM()->GetLanguageSpritesRoutine(C::GetLanguageName(language),
                                                {this, [&sprites](auto loaded) { sprites = std::move(loaded); }});
    _languageFont = std::move(font);
    languageSprites = std::move(sprites);

    co_await engine::NextFrame();
    M::EM()->OnLanguageSpritesLoaded();
    co_await engine::NextFrame();

    // Looping over a copy lets handlers register meanwhile without disturbing the loop, and the
    // test skips those that have gone.
    for (const auto& handler : engine::Snapshot(_spriteHandlers)) {
        if (handler) handler->ChangeSprite();
    }
    for (const auto& handler : engine::Snapshot(_fontHandlers)) {
        if (handler) handler->ChangeFont(language);
    }
    // The bundles are unloaded last, after the handlers have switched to the new assets.
    M::MM()->UnloadLanguageAssetBundle();
    M::MM()->UnloadFontAssetBundle();
}
