#pragma once

#include "engine/engine.h"

#include "core/content_type.h"

class Theme;
class ThemeConfig;

/// Picks the music for the current content. A negative duration means the audio manager's default cross-fade.
class ThemeManager : public engine::Component {
public:
    Handle<ThemeConfig> themeConfig;

    /// For the content and level that play now.
    void SetCurrentTheme(float duration);
    void SetCurrentTheme(ContentType content, int location, int level, const std::string& levelLetter, float duration);

    /// A theme of the loaded scenes, by its object's name.
    void SetTheme(const std::string& name, float duration = -1);
    /// No theme fades the music out.
    void SetTheme(Theme* theme, float duration);
    Handle<Theme> CurrentTheme() const { return _currentTheme; }

private:
    Handle<Theme> _currentTheme;
};
