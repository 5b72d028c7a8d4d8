/*
 * Holds one handle for each configuration component, which ConfigManager::Init fills in a fixed
 * order. Before that call the handles are empty, and afterwards all but mainConfig may still be.
 */
#pragma once

#include "engine/engine.h"

// Names are enough for handles; code that calls into a component includes its own header.
class AchievementsConfig;
class AnimatorConfig;
class BalanceConfig;
class CameraConfig;
class ClipSet;
class IPublishingManager;
class LanguageConfig;
class MainConfig;
class PlatformImageGetter;
class StoryAchievementsConfig;
class ThemeConfig;
class UIConfig;
class UITutorialConfig;

/// Finds, initialises and hands out the components of the configuration scene. A missing one stays empty.
class ConfigManager : public engine::Component {
public:
    void Init();

    Handle<AchievementsConfig> achievementConfig;
    Handle<ClipSet> animationSoundConfig;
    Handle<MainConfig> mainConfig;
    // The leading `::` names the class, because the member has the same name and hides it inside
    // this scope.
    Handle<::UIConfig> UIConfig;
    Handle<StoryAchievementsConfig> storyAchievementsConfig;
    Handle<CameraConfig> cameraConfig;
    Handle<AnimatorConfig> animatorConfig;
    Handle<ThemeConfig> themeConfig;
    Handle<UITutorialConfig> uiTutorialConfig;
    Handle<BalanceConfig> balanceConfig;
    Handle<LanguageConfig> languageConfig;
    Handle<PlatformImageGetter> platformImageGetter;
    Handle<IPublishingManager> publishingManager;
};
