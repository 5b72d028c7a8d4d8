#pragma once

#include "engine/engine.h"

#include "core/c.h"

/// Which languages are offered, and where their texts and fonts are.
class LanguageConfig : public engine::Component {
public:
    struct LanguageFont {
        C::SupportedLanguages language = C::SupportedLanguages::en;
        /// A folder of "Localization".
        std::string fontName;

        void Describe(engine::Fields& fields);
    };

    std::string langDocument, commonLangDocument;
    std::vector<C::SupportedLanguages> supportedLanguages;
    bool useSystemLangOnMobile = true;
    C::SupportedLanguages defaultLanguage = C::SupportedLanguages::en;
    std::vector<LanguageFont> languageFonts;

    void Describe(engine::Fields& fields) override;

    const std::vector<C::SupportedLanguages>& SupportedLanguages() const { return supportedLanguages; }
    /// On a phone, the device's language if it is offered.
    C::SupportedLanguages DefaultLanguage() const;
    std::string GetFontNameByLanguage(C::SupportedLanguages language) const;
};

namespace SupportedLanguagesExtention {
/// Splits a bitwise combination into languages, the greatest that fits first.
std::vector<SupportedLanguages> GetFlags(SupportedLanguages modKey);
}  // namespace SupportedLanguagesExtention
