/*
 * Fills the settings page from stored values and carries out what the player changes there.
 * InitOptions wires the handlers once, ShowStoredSwitches and ShowStoredDifficulty write the
 * profile's values into the toggles, and the handlers take changes back the other way. Most
 * switches go through ConfirmSwitch, which asks first; tutorials and difficulty go through
 * ChangeRules, which restarts a running level. The free-to-play flag decides which group of
 * controls is shown and what the hints switch means.
 */
#include "engine/platform/key_value_store.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

#include "core/c.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "frontend/screen_helpers.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/input/toggle_helper.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kDefaultDifficulty = 1, kHighestDifficulty = 3;
/// A window's size as a part of the screen's.
constexpr float kWindowedSize = 0.8f;

}  // namespace

void SettingsPopup::InitOptions() {
    frontend::SetShown(languageButton, isLanguageButtonAllowed);
    if (fullscreenToggle) {
        fullscreenToggle->SetActive(false);
        // In debug mode the toggle follows the real screen, otherwise the stored choice, where a
        // missing key counts as full screen.
        ToggleHelper::SetIsOnValue(fullscreenToggle, C::IF_DEBUG_MODE
                                                         ? engine::Screen::IsFullScreen()
                                                         : engine::Store().GetInt(C::FULLSCREEN_KEY, 1) == 1);
    }
    // Both hints toggles share one handler, which works on the one that HintsToggle picks for the
    // current mode.
    showHintToggle->onValueChanged.Subscribe(this, &SettingsPopup::OnShowHintsChanged);
    hintToggleF2P->onValueChanged.Subscribe(this, &SettingsPopup::OnShowHintsChanged);
    notificationsToggle->onValueChanged.Subscribe(this, &SettingsPopup::OnNotificationsToggleChanged);
    musicToggle->onValueChanged.Subscribe(this, &SettingsPopup::OnPlayMusicToggleChanged);
    soundToggle->onValueChanged.Subscribe(this, &SettingsPopup::OnPlaySoundToggleChanged);
    showTutorialsToggle->onValueChanged.Subscribe(this, &SettingsPopup::OnShowTutorialToggleChanged);
    notificationsToggle->SetActive(true);

    // Exactly one of the two groups is active. Sliders and difficulty toggles are set up for
    // premium alone.
    PremiumSettingsObject->SetActive(!C::IF_ENABLE_FREE_TO_PLAY);
    F2PSettingsObject->SetActive(C::IF_ENABLE_FREE_TO_PLAY);
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        Extensions::Hide(_difficultyContent);
    } else {
        InitPremiumOptions();
    }
}

void SettingsPopup::InitPremiumOptions() {
    // The stored volumes go in before the handlers are subscribed, so filling the sliders does not
    // run the change handlers.
    Extensions::SetValue(musicSlider, engine::Store().GetFloat(C::MUSIC_VOLUME_KEY, C::DEFAULT_MUSIC_VOLUME));
    Extensions::SetValue(soundSlider, engine::Store().GetFloat(C::SOUND_VOLUME_KEY, C::DEFAULT_SOUND_VOLUME));
    musicSlider->onValueChanged.Subscribe(this, &SettingsPopup::OnMusicSliderChanged);
    soundSlider->onValueChanged.Subscribe(this, &SettingsPopup::OnSoundSliderChanged);

    // The shared group makes the difficulties exclude one another. Each handler copies its own
    // `i`, which is the difficulty that toggle stands for.
    const auto group = GetObject()->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < engine::Count(difficultyToggles); ++i) {
        difficultyToggles[i]->SetGroup(group);
        difficultyToggles[i]->onValueChanged.Subscribe(this, [this, i](bool value) { OnChangeDifficulty(i, value); });
    }
}

void SettingsPopup::ShowStoredDifficulty() {
    // A stored value outside 0 to 3, such as 4 or -1, is logged and replaced by 1 in the profile
    // itself, so the read below gets a usable number.
    if (const int stored = M::PP()->GetCurrentDifficulty(); stored < 0 || stored > kHighestDifficulty) {
        DebugManager::Log(fmt::format("Difficulty is {}. This shouldn't happen!", stored));
        M::PP()->SetCurrentDifficulty(kDefaultDifficulty);
    }
    // On first: a group does not let its last toggle go off.
    const int difficulty = M::PP()->GetCurrentDifficulty();
    // The range check above does not look at how many toggles there are: with three of them a
    // stored 3 is valid but has no toggle to index.
    if (engine::IsIndexOf(difficultyToggles, difficulty))
        ToggleHelper::SetIsOnValue(difficultyToggles[difficulty], true);
    for (int i = 0; i < engine::Count(difficultyToggles); ++i)
        ToggleHelper::SetIsOnValue(difficultyToggles[i], i == difficulty);
}

// The one place that picks the hints switch, so that showing, asking and applying all work on the
// same toggle.
Handle<engine::Toggle> SettingsPopup::HintsToggle() const {
    return C::IF_ENABLE_FREE_TO_PLAY ? hintToggleF2P : showHintToggle;
}

// Notifications, music and sound are negated because their switches mean "off"; tutorials are
// shown as stored.
void SettingsPopup::ShowStoredSwitches() {
    const PlayerProfile& profile = *M::PP();
    // With hints enabled, premium gives true != false, so on; free-to-play gives true != true, so
    // off.
    ToggleHelper::SetIsOnValue(HintsToggle(), profile.GetCurrentShowHints() != C::IF_ENABLE_FREE_TO_PLAY);
    ToggleHelper::SetIsOnValue(notificationsToggle, !profile.GetCurrentShowNotifications());
    ToggleHelper::SetIsOnValue(musicToggle, !profile.GetCurrentPlayMusic());
    ToggleHelper::SetIsOnValue(soundToggle, !profile.GetCurrentPlaySound());
    ToggleHelper::SetIsOnValue(showTutorialsToggle, profile.GetCurrentShowEventTutorials());
}

void SettingsPopup::OnMusicSliderChanged(float value) { M::AM()->SetMusicVolume(value); }

void SettingsPopup::OnSoundSliderChanged(float value) { M::AM()->SetSoundVolume(value); }

// By the time this runs the toggle has already moved to `value`. Setting it to `!value` restores
// the old look, so a "no" needs no action. This relies on SetIsOnValue not raising onValueChanged,
// or the handler would call itself and ask again.
void SettingsPopup::ConfirmSwitch(engine::Toggle* toggle, bool value, const std::string& message, Action apply) {
    ToggleHelper::SetIsOnValue(toggle, !value);
    // The lambda copies what it needs, since the answer can come after this method has returned.
    // Turning the music switch on, for example, shows it off, asks, and on "yes" applies
    // ToggleMusic(false) and shows it on.
    Ask("escape_gameplay_title", message, Stacking::Last, {toggle, [toggle, value, apply] {
                                                               M::AM()->OnPlayUISoundDelegate(
                                                                   UISoundMarker::buttonClick, toggle->GetObject());
                                                               apply();
                                                               ToggleHelper::SetIsOnValue(toggle, value);
                                                           }});
}

// Reverses the mapping of ShowStoredSwitches with the same comparison: on gives `show` = false in
// free-to-play and true in premium. The two must change together.
void SettingsPopup::OnShowHintsChanged(bool value) {
    // The free-to-play switch hides the hints when on, the premium one shows them.
    const bool show = value != C::IF_ENABLE_FREE_TO_PLAY;
    ConfirmSwitch(HintsToggle(), value, show ? "ui_turn_on_hints" : "ui_turn_off_hints",
                  {this, [show] { M::HM()->ToggleHints(show); }});
}

// On means off here, so a `value` of true asks to turn notifications off and stores false.
void SettingsPopup::OnNotificationsToggleChanged(bool value) {
    ConfirmSwitch(notificationsToggle, value, value ? "ui_turn_off_notifications" : "ui_turn_on_notifications",
                  {this, [value] { M::PP()->SetCurrentShowNotifications(!value); }});
}

void SettingsPopup::OnPlayMusicToggleChanged(bool value) {
    ConfirmSwitch(musicToggle, value, value ? "ui_turn_off_music" : "ui_turn_on_music",
                  {this, [value] { M::AM()->ToggleMusic(!value); }});
}

void SettingsPopup::OnPlaySoundToggleChanged(bool value) {
    ConfirmSwitch(soundToggle, value, value ? "ui_turn_off_sound" : "ui_turn_on_sound",
                  {this, [value] { M::AM()->ToggleSound(!value); }});
}

void SettingsPopup::ChangeRules(const std::string& title, const std::string& message, Action apply, Action onDecline) {
    // With no gameplay timeline running there is nothing to restart: the change is made without a
    // question, the popup stays open and `onDecline` is not used.
    if (!IsGameplayTimelineRunning()) return apply();
    Close();
    // The change comes before the restart, so that the level starts again under the new rules.
    const auto applyAndRestart = [apply] {
        apply();
        M::LM()->Restart(true);
    };
    Ask(title, message, Stacking::Below, {this, applyAndRestart}, nullptr, std::move(onDecline), kYesGivesUp);
}

void SettingsPopup::OnShowTutorialToggleChanged(bool value) {
    // The tutorial manager gets the change for the running game, the profile for
    // ShowStoredSwitches to read later.
    const auto apply = [value] {
        M::TutorialManager()->ToggleTutorials(value);
        M::PP()->SetCurrentShowEventTutorials(value);
    };
    ChangeRules(value ? "ui_tutorial_toggle_on_title" : "ui_tutorial_toggle_off_title", "ui_restart_level_message",
                {this, apply});
}

void SettingsPopup::OnChangeDifficulty(int diff, bool value) {
    DebugManager::Log("<color=red>OnChangeDifficulty</color>");
    // Moving from difficulty 1 to 2 also reports false for toggle 1. Only the toggle that went on
    // counts, otherwise one choice would be handled twice.
    if (!value) return;
    // The profile is written only inside the apply action, so after a "no" it still holds the
    // previous difficulty.
    ChangeRules("ui_difficulty_change_title", "ui_difficulty_change_message",
                {this, [diff] { M::PP()->SetCurrentDifficulty(diff); }},
                {this, [] { DebugManager::Log("return with previous value of the toggle "); }});
}

void SettingsPopup::OnFullScreenChanged(bool value) {
    // A 1920 by 1080 original gives a window of 1536 by 864. The casts below drop any fraction, so
    // a width of 1366 becomes 1092.
    const Vec2 size = M::MM()->OriginalResolution() * (value ? 1 : kWindowedSize);
    engine::Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y), value);
    // InitOptions reads this number back, outside debug mode, to set the toggle.
    engine::Store().SetInt(C::FULLSCREEN_KEY, value ? 1 : 0);
}

void SettingsPopup::OpenLanguagePopup() { M::UI()->languagePopup->Open(); }

void SettingsPopup::SaveGame() {
    M::PP()->Save();
    M::UI()->confirmationPopup->Open(Action(), "Save successful", "Progress has been saved.", "ui_ok");
}

// Sets text and button in both directions, so a popup used in a level and later outside it gets
// its cloud button back.
void SettingsPopup::ManageCloudInfo() {
    const bool inLevel = M::MM()->GetContentType() == ContentType::GamePlay;
    cloudInfoText->SetActive(inLevel);
    if (inLevel) cloudInfoText->SetText(frontend::Translate("ui_cloud_button_unavailable"));
    cloudButton->SetInteractable(!inLevel);
}
