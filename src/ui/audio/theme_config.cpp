/*
 * Finds the theme for a menu or a level. `Init` registers the configuration with the theme manager
 * and indexes `gameplayThemes` by id, which the level lookup relies on; menu themes are read
 * straight from their fields.
 */
#include "ui/audio/theme_config.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "ui/audio/theme_manager.h"

void ThemeConfig::ThemeConfigItem::Describe(engine::Fields& fields) {
    fields("levelOrLocationID", levelOrLocationID);
    fields("theme", theme);
}

void ThemeConfig::Describe(engine::Fields& fields) {
    fields("defaultTheme", defaultTheme, engine::optional);
    fields("mainMenuTheme", mainMenuTheme, engine::optional);
    fields("mapMenuTheme", mapMenuTheme, engine::optional);
    fields("splashScreenTheme", splashScreenTheme, engine::optional);
    fields("collectibleTheme", collectibleTheme, engine::optional);
    fields("gameplayThemes", gameplayThemes);
}

void ThemeConfig::Init() {
    if (const auto manager = M::TM()) manager->themeConfig = this;
    _gameplayThemes.clear();
    // Of several items with one id, the last counts.
    for (const ThemeConfigItem& item : gameplayThemes) _gameplayThemes[item.levelOrLocationID] = item.theme;
}

Handle<Theme> ThemeConfig::GetTheme(ContentType content) const {
    switch (content) {
        case ContentType::SplashScreen: return ThemeOrDefault(splashScreenTheme);
        case ContentType::MainMenu: return ThemeOrDefault(mainMenuTheme);
        case ContentType::MapMenu: return ThemeOrDefault(mapMenuTheme);
        case ContentType::Collectibles:
        case ContentType::StoryAchievements: return ThemeOrDefault(collectibleTheme);
        default: return defaultTheme;
    }
}

Handle<Theme> ThemeConfig::GetTheme(int location, int level, const std::string& levelLetter) const {
    // Location 9, level 1 looks for its merged level id first and then for "9"; a level of 0 or
    // less goes straight to "9".
    auto found = level > 0 ? _gameplayThemes.find(MainManager::MergeLevelID(location, level, levelLetter))
                           : _gameplayThemes.end();
    if (found == _gameplayThemes.end()) found = _gameplayThemes.find(std::to_string(location));
    // An item found without a theme gives the default, not the location's theme: an empty level
    // item hides the one for "9".
    return found == _gameplayThemes.end() ? defaultTheme : ThemeOrDefault(found->second);
}
