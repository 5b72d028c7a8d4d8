#pragma once

#include "engine/engine.h"

#include "core/content_type.h"
#include "ui/audio/music_list.h"

/// A list of music, known by its object's name.
class Theme : public engine::Component {
public:
    MusicList musicList;

    void Describe(engine::Fields& fields) override { fields("musicList", musicList); }
};

/// Says which theme plays on each menu and in each location or level.
class ThemeConfig : public engine::Component {
public:
    struct ThemeConfigItem {
        /// A level id such as "9_1", or a location number alone.
        std::string levelOrLocationID;
        Handle<Theme> theme;

        void Describe(engine::Fields& fields);
    };

    Handle<Theme> defaultTheme;
    Handle<Theme> mainMenuTheme;
    Handle<Theme> mapMenuTheme;
    Handle<Theme> splashScreenTheme;
    Handle<Theme> collectibleTheme;
    std::vector<ThemeConfigItem> gameplayThemes;

    void Describe(engine::Fields& fields) override;
    void Init();

    Handle<Theme> GetTheme(ContentType content) const;
    /// The level's own theme, else its location's, else the default.
    Handle<Theme> GetTheme(int location, int level, const std::string& levelLetter) const;
    Handle<Theme> ThemeOrDefault(Handle<Theme> theme) const { return theme ? theme : defaultTheme; }

private:
    std::unordered_map<std::string, Handle<Theme>> _gameplayThemes;
};
