#pragma once

#include "engine/engine.h"

enum class SupportedLanguages;

/// Turns translation keys into the texts of the current language.
class LangManager : public engine::Component {
public:
    using Table = std::unordered_map<std::string, std::string>;

    static constexpr const char* MARKER_PROFILE = "[name]";
    static constexpr const char* MARKER_ITEM = "[item]";
    static constexpr const char* MARKER_QUANTITY = "[quantity]";
    static constexpr const char* MARKER_SCORE = "[score]";
    static constexpr const char* MARKER_TARGET = "[target]";
    static constexpr const char* MARKER_CHARACTER = "[character]";
    static constexpr const char* MARKER_BONUS = "[bonus]";
    static constexpr const char* MARKER_LEVEL_ORDER = "[level_order]";
    static constexpr const char* MARKER_LOCATION_NUMBER = "[location_number]";
    static constexpr const char* MARKER_LOCATION_NAME = "[location_name]";

    /// From the moment a new language is set until it has been announced.
    bool isReloadingLanguage = false;

    /// From the project table, else the common table; a key that is in neither comes back as it is.
    std::string Item(std::string_view id) const;
    std::string ReplaceInTranslation(std::string_view id, std::string_view marker, std::string_view newText) const;

    static std::string ReplaceInText(std::string_view source, std::string_view marker, std::string_view newText);
    static std::string AddTranslationSigns(const std::string& text, bool condition, const std::string& sign);
    /// Whether the text has the form "FLAG_NAME ? key : key". `value` gets the chosen key, or else the text itself.
    static bool CheckForFlags(const std::string& id, std::string& value);

    /// Reloads the tables and then announces the change. Use C::SetLanguage, which calls it.
    void ChangeLanguage(SupportedLanguages oldLanguage, SupportedLanguages newLanguage);

    // These copy any range of key and text pairs.
    template <class Rows>
    void SetTranslations(const Rows& rows) {
        _translations.emplace(rows.begin(), rows.end());
    }
    template <class Rows>
    void SetCommonTranslations(const Rows& rows) {
        _commonTranslations.emplace(rows.begin(), rows.end());
    }

private:
    const std::string* Find(const std::string& key) const;
    Routine Reload(SupportedLanguages oldLanguage, SupportedLanguages newLanguage);

    engine::RoutineHandle _change;
    std::optional<Table> _translations, _commonTranslations;
};
