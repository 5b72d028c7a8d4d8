/*
 * Holds the language settings, picks the language to start with and finds a language's font
 * folder. It also splits a combined language value into single ones.
 */
#include "ui/localisation/language_config.h"

#include "engine/platform/platform.h"

void LanguageConfig::LanguageFont::Describe(engine::Fields& fields) {
    fields("language", language);
    fields("fontName", fontName);
}

void LanguageConfig::Describe(engine::Fields& fields) {
    fields("langDocument", langDocument);
    fields("commonLangDocument", commonLangDocument);
    fields("supportedLanguages", supportedLanguages);
    fields("useSystemLangOnMobile", useSystemLangOnMobile);
    fields("defaultLanguage", defaultLanguage);
    fields("languageFonts", languageFonts);
}

C::SupportedLanguages LanguageConfig::DefaultLanguage() const {
    if (!useSystemLangOnMobile || !engine::Platform::IsPhone()) return defaultLanguage;
    // The device reports a name, so each offered language is compared by its name.
    const auto offered = std::ranges::find(supportedLanguages, engine::Platform::SystemLanguage(), &C::GetLanguageName);
    return offered == supportedLanguages.end() ? defaultLanguage : *offered;
}

std::string LanguageConfig::GetFontNameByLanguage(C::SupportedLanguages language) const {
    const auto font = std::ranges::find(languageFonts, language, &LanguageFont::language);
    // The first entry for the language counts; without one the name is empty.
    return font == languageFonts.end() ? std::string() : font->fontName;
}

std::vector<SupportedLanguages> SupportedLanguagesExtention::GetFlags(SupportedLanguages modKey) {
    std::vector<SupportedLanguages> languages;
    for (int remaining = static_cast<int>(modKey); remaining != 0;) {
        // With five languages, 0 to 4, the value 5 takes 4, leaving 1, and then takes 1. The
        // search always ends, since 0 fits anything.
        int taken = C::kLanguageCount - 1;
        while ((remaining & taken) != taken) --taken;
        languages.push_back(static_cast<SupportedLanguages>(taken));
        // Taking 0 removes no bits, so the loop would never end without this. A modKey of 0 gives
        // an empty list.
        if (taken == 0) break;
        remaining &= ~taken;
    }
    return languages;
}
