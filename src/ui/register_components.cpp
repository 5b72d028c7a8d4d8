/*
 * Adds the interface's component classes to the engine's registry, each under a text name. One
 * public function calls a private helper for each area, from screens to cameras, and passes the
 * same registry through all of them. The names are the class names, with the Root namespace
 * written as a dotted prefix. They are plain literals, so renaming a class does not change its
 * text, and the compiler does not check that the two agree.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "ui/audio/audio_manager.h"
#include "ui/audio/clip_set.h"
#include "ui/audio/sound_config.h"
#include "ui/audio/theme_config.h"
#include "ui/audio/theme_manager.h"
#include "ui/camera/aspect_common_frame.h"
#include "ui/camera/camera_config.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/fitters.h"
#include "ui/effects/animator_helpers.h"
#include "ui/effects/cutscene.h"
#include "ui/effects/flying_canvas.h"
#include "ui/effects/vfx_manager.h"
#include "ui/input/click_callback.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/cursor/reticle_cursor_input_module.h"
#include "ui/input/input_manager.h"
#include "ui/input/platform_button_image.h"
#include "ui/input/player_controller_applet.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/raycast_selector.h"
#include "ui/input/selection/selectable_map.h"
#include "ui/input/selection/selectable_slot.h"
#include "ui/input/selection/selectable_station.h"
#include "ui/input/selection/selectable_widgets.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_config.h"
#include "ui/localisation/language_handlers.h"
#include "ui/localisation/language_manager.h"
#include "ui/localisation/language_popup.h"
#include "ui/localisation/translator.h"
#include "ui/menu.h"
#include "ui/overlays/button_blocker.h"
#include "ui/overlays/notices.h"
#include "ui/popups/alert_popups.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/popups/popup.h"
#include "ui/popups/scrollable_popups.h"
#include "ui/popups/timeline_reward_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skin_templates.h"
#include "ui/widgets/skinable_manager.h"
#include "ui/widgets/skinable_widgets.h"
#include "ui/widgets/ui_config.h"

namespace {

// Popup is added in its own right besides the classes built on it, because UIManager has slots
// typed as plain Popup, such as journalPopup. Popups from outside the ui folders, such as
// SettingsPopup, are not added here.
void RegisterScreens(engine::Registry& registry) {
    registry.Add<UIManager>("UIManager");
    registry.Add<Popup>("Popup");
    registry.Add<Menu>("Menu");
    registry.Add<ConfirmationPopup>("ConfirmationPopup");
    registry.Add<AreYouSurePopup>("AreYouSurePopup");
    registry.Add<ContinuePopup>("ContinuePopup");
    registry.Add<LastCustomerPopup>("LastCustomerPopup");
    registry.Add<StoryTextPopup>("StoryTextPopup");
    registry.Add<NewItemPopup>("NewItemPopup");
    // Add takes the class as a template argument, so a new popup needs its header included above
    // as well as a line here.
    registry.Add<TimelineRewardPopup>("TimelineRewardPopup");
    registry.Add<ScrollRectPopup>("ScrollRectPopup");
    registry.Add<ScrollableListPopup>("ScrollableListPopup");
    registry.Add<ButtonBlocker>("ButtonBlocker");
    registry.Add<LoadingDim>("LoadingDim");
    registry.Add<Fader>("Fader");
    registry.Add<Notification>("Notification");
}

// Seven widgets come in three classes: button, checkbox, image, panel, scrollbar, slider and text
// each have a plain one, a Skinable one and a SkinTemplate. A new widget of that kind therefore
// takes three lines. FixedScrollRect, InputField and EventHandler have the plain class alone.
void RegisterWidgets(engine::Registry& registry) {
    registry.Add<Root::Button>("Root.Button");
    registry.Add<Root::Checkbox>("Root.Checkbox");
    registry.Add<Root::Image>("Root.Image");
    registry.Add<Root::Text>("Root.Text");
    registry.Add<Root::Panel>("Root.Panel");
    registry.Add<Root::Slider>("Root.Slider");
    registry.Add<Root::Scrollbar>("Root.Scrollbar");
    registry.Add<Root::FixedScrollRect>("Root.FixedScrollRect");
    registry.Add<Root::InputField>("Root.InputField");
    registry.Add<Root::EventHandler>("Root.EventHandler");
    registry.Add<Root::SkinableButton>("Root.SkinableButton");
    registry.Add<Root::SkinableCheckbox>("Root.SkinableCheckbox");
    registry.Add<Root::SkinableImage>("Root.SkinableImage");
    registry.Add<Root::SkinablePanel>("Root.SkinablePanel");
    registry.Add<Root::SkinableScrollbar>("Root.SkinableScrollbar");
    registry.Add<Root::SkinableSlider>("Root.SkinableSlider");
    registry.Add<Root::SkinableText>("Root.SkinableText");
    registry.Add<Root::ButtonSkinTemplate>("Root.ButtonSkinTemplate");
    registry.Add<Root::CheckboxSkinTemplate>("Root.CheckboxSkinTemplate");
    registry.Add<Root::ImageSkinTemplate>("Root.ImageSkinTemplate");
    registry.Add<Root::PanelSkinTemplate>("Root.PanelSkinTemplate");
    registry.Add<Root::ScrollbarSkinTemplate>("Root.ScrollbarSkinTemplate");
    registry.Add<Root::SliderSkinTemplate>("Root.SliderSkinTemplate");
    registry.Add<Root::TextSkinTemplate>("Root.TextSkinTemplate");
    // Animations have a template but no Skinable widget to go with it.
    registry.Add<Root::AnimationSkinTemplate>("Root.AnimationSkinTemplate");
    // From here on the classes lie outside the Root namespace, so their names carry no prefix.
    // UIManager::OnCreate looks for the SkinableManager on its own object.
    registry.Add<SkinableManager>("SkinableManager");
    registry.Add<UIConfig>("UIConfig");
    registry.Add<UILocationConfig>("UILocationConfig");
}

// LanguagePopup is added here with the rest of the language classes, not in RegisterScreens with
// the other popups.
void RegisterLocalisation(engine::Registry& registry) {
    registry.Add<LangManager>("LangManager");
    registry.Add<LanguageConfig>("LanguageConfig");
    registry.Add<LanguageManager>("LanguageManager");
    registry.Add<LanguageFontHandler>("LanguageFontHandler");
    registry.Add<LanguageSpriteHandler>("LanguageSpriteHandler");
    registry.Add<Translator>("Translator");
    registry.Add<LanguagePopup>("LanguagePopup");
}

// UIManager holds two FlyingCanvas objects, one of them on top, but the class is added once: a
// line here stands for a type, not for an object in a scene.
void RegisterEffects(engine::Registry& registry) {
    registry.Add<FlyingCanvas>("FlyingCanvas");
    registry.Add<FlyingObject>("FlyingObject");
    registry.Add<FlyingItem>("FlyingItem");
    registry.Add<VFXManager>("VFXManager");
    registry.Add<AnimatorSequencer>("AnimatorSequencer");
    registry.Add<AnimatorConfig>("AnimatorConfig");
    registry.Add<AnimatorSkinSetter>("AnimatorSkinSetter");
    registry.Add<Cutscene>("Cutscene");
    registry.Add<SkeletonCutscene>("SkeletonCutscene");
    registry.Add<CutsceneBackground>("CutsceneBackground");
}

// The Nintendo Switch classes are added with no platform check, so they are registered in every
// build that contains this code.
void RegisterInput(engine::Registry& registry) {
    registry.Add<InputManager>("InputManager");
    registry.Add<ClickCallback>("ClickCallback");
    registry.Add<ControllerCursor>("ControllerCursor");
    registry.Add<CursorReceiver>("CursorReceiver");
    registry.Add<ReticleCursorInputModule>("ReticleCursorInputModule");
    registry.Add<PlayerControllerApplet>("PlayerControllerApplet");
    registry.Add<PlayerControlsHandler>("PlayerControlsHandler");
    registry.Add<NintendoSwitchManager>("NintendoSwitchManager");
    registry.Add<NintendoSwitchImageGetter>("NintendoSwitchImageGetter");
    registry.Add<GamepadImageGetter>("GamepadImageGetter");
    // The text repeats the spelling of the class letter for letter. Change one and the other has
    // to follow, or the rule that the two match is broken.
    registry.Add<PlatfromButtonImage>("PlatfromButtonImage");
}

// The selectable widgets are classes of their own beside the Root widgets: SelectableButton here
// and Root::Button in RegisterWidgets are two separate entries, and adding one does not add the
// other.
void RegisterSelection(engine::Registry& registry) {
    registry.Add<SelectableObject>("SelectableObject");
    registry.Add<SelectableButton>("SelectableButton");
    registry.Add<SelectableButtonGroup>("SelectableButtonGroup");
    registry.Add<SelectableCheckbox>("SelectableCheckbox");
    registry.Add<SelectableScrollRect>("SelectableScrollRect");
    registry.Add<SelectableSlider>("SelectableSlider");
    registry.Add<SelectableStation>("SelectableStation");
    registry.Add<SelectableMap>("SelectableMap");
    registry.Add<SelectableSlot>("SelectableSlot");
    registry.Add<SelectableSlotSelector>("SelectableSlotSelector");
    registry.Add<SelectableSlotRaycastAccessor>("SelectableSlotRaycastAccessor");
    registry.Add<RaycastAccessorsGroup>("RaycastAccessorsGroup");
    registry.Add<AccessorsActivatorScript>("AccessorsActivatorScript");
    registry.Add<LevelAccessorsActivatorScript>("LevelAccessorsActivatorScript");
    registry.Add<RaycastSelector>("RaycastSelector");
    registry.Add<FlyingSelectionFrame>("FlyingSelectionFrame");
}

// Configs and clip sets go through the same Add as the managers, so data holders and behaviour are
// registered alike. The general configs and their Location variants are separate classes with
// separate lines.
void RegisterAudio(engine::Registry& registry) {
    registry.Add<AudioManager>("AudioManager");
    registry.Add<SoundConfig>("SoundConfig");
    registry.Add<LocationSoundConfig>("LocationSoundConfig");
    registry.Add<ObjectSoundConfig>("ObjectSoundConfig");
    registry.Add<ClipSet>("ClipSet");
    registry.Add<MusicConfig>("MusicConfig");
    registry.Add<LocationMusicConfig>("LocationMusicConfig");
    registry.Add<ThemeManager>("ThemeManager");
    registry.Add<ThemeConfig>("ThemeConfig");
    registry.Add<Theme>("Theme");
}

// UIManager::OnCreate searches its children for a CameraManager by type when its own field is
// empty, and UIManager::Init then uses what was found.
void RegisterCamera(engine::Registry& registry) {
    registry.Add<CameraManager>("CameraManager");
    registry.Add<CameraConfig>("CameraConfig");
    registry.Add<LocationCameraConfig>("LocationCameraConfig");
    registry.Add<CanvasCameraSetter>("CanvasCameraSetter");
    registry.Add<SizeAdjuster>("SizeAdjuster");
    registry.Add<SkeletonGraphicFitter>("SkeletonGraphicFitter");
    registry.Add<CameraMovement>("CameraMovement");
    registry.Add<AspectCommonFrame>("AspectCommonFrame");
}

}  // namespace

// Call this once for a registry, since a second call would add all the classes again. The helpers
// are private to this file, so a new one has no effect until it is called from here.
void RegisterUIComponents(engine::Registry& registry) {
    // This step takes no registry, so it is separate from the registrations below. What it sets up
    // belongs with AlertPopups::ShowWaiting, which UIManager::Init starts once the popups are
    // initialised.
    AlertPopups::Install();
    RegisterScreens(registry);
    RegisterWidgets(registry);
    RegisterLocalisation(registry);
    RegisterEffects(registry);
    RegisterInput(registry);
    RegisterSelection(registry);
    RegisterAudio(registry);
    RegisterCamera(registry);
}
