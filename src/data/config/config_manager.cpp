/*
 * Looks up the configuration components once, keeps their handles and starts those that need it.
 * The main configuration goes first because its Init fills the switches in `C`, one of which
 * decides a later step here.
 */
#include "data/config/config_manager.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_config.h"
#include "data/config/main_config.h"
#include "goals/achievements/achievements_config.h"
#include "goals/achievements/story_achievement.h"
#include "publisher/publishing_manager.h"
#include "tutorials/sequences/ui_tutorial_config.h"
#include "ui/audio/clip_set.h"
#include "ui/audio/theme_config.h"
#include "ui/camera/camera_config.h"
#include "ui/effects/animator_helpers.h"
#include "ui/input/platform_button_image.h"
#include "ui/localisation/language_config.h"
#include "ui/widgets/ui_config.h"

namespace {

template <class T>
void Find(Handle<T>& config) {
    config = engine::FindOfType<T>();
}

// An empty handle skips Init, so an absent optional component does no harm here.
template <class T>
void FindAndInit(Handle<T>& config) {
    Find(config);
    if (config) config->Init();
}

}  // namespace

void ConfigManager::Init() {
    FindAndInit(mainConfig);
    // This is the one component that must exist; the next line calls through its handle.
    if (!mainConfig) throw std::runtime_error("the configuration scene has no MainConfig");
    publishingManager = mainConfig->GetComponent<IPublishingManager>();
    Find(languageConfig);
    Find(achievementConfig);
    // The switch was copied into `C` by mainConfig's Init above. When it is off, the handle is
    // still set but its Init is not called.
    if (achievementConfig && C::IF_ENABLE_ACHIEVEMENTS) achievementConfig->Init();
    FindAndInit(animationSoundConfig);
    FindAndInit(UIConfig);
    FindAndInit(storyAchievementsConfig);
    FindAndInit(cameraConfig);
    FindAndInit(animatorConfig);
    FindAndInit(themeConfig);
    FindAndInit(uiTutorialConfig);
    Find(platformImageGetter);
    Find(balanceConfig);
    // Buttons that started before the configuration was known show their controller buttons' pictures now.
    M::EM()->OnControlsUpdated();
}
