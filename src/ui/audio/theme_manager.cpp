/*
 * Chooses a theme by content, level or name and hands its list to the audio manager. The public
 * overloads end in `SetTheme(Theme*, float)`, which also records the current theme.
 */
#include "ui/audio/theme_manager.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/theme_config.h"

void ThemeManager::SetCurrentTheme(float duration) {
    const MainManager& main = *M::MM();
    SetCurrentTheme(main.GetContentType(), main.LocationNo(), main.LevelNo(), main.LevelLetter(), duration);
}

void ThemeManager::SetCurrentTheme(ContentType content, int location, int level, const std::string& levelLetter,
                                   float duration) {
    // Cutscenes around a level take the level's theme, so moving between them and gameplay keeps
    // the same choice.
    const bool isLevel = content == ContentType::GamePlay || content == ContentType::CutsceneIntro ||
                         content == ContentType::CutsceneOutro;
    Handle<Theme> theme;
    // Without a configuration the theme stays null, which ends as an empty list.
    if (themeConfig)
        theme = isLevel ? themeConfig->GetTheme(location, level, levelLetter) : themeConfig->GetTheme(content);
    SetTheme(theme, duration);
}

void ThemeManager::SetTheme(const std::string& name, float duration) {
    Handle<Theme> named;
    for (const auto& theme : engine::FindAllOfType<Theme>()) {
        // The search goes on after a match, so the last one found wins.
        if (theme->Name() == name) named = theme;
    }
    if (named) return SetTheme(named, duration);
    // An unknown name leaves the current theme and its music as they are.
    DebugManager::LogTimelineError(
        "Trying to set theme that does not exist. Check if theme has been declared for this level.", name);
}

void ThemeManager::SetTheme(Theme* theme, float duration) {
    _currentTheme = theme;
    M::AM()->SetMusicList(theme ? theme->musicList : MusicList(), duration);
}
