#pragma once

#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup.h"

namespace engine {
class CanvasGroup;
class Scrollbar;
class Slider;
class Sprite;
class Toggle;
}  // namespace engine

class ButtonBlocker;
class HowToPlayPanel;

/// The pause menu and, behind two of its buttons, the settings and the how-to-play list.
///
/// It keeps its own state: `IsHalfOpen` from the first Open on, and `isOpen` only once a sub-screen has been shown.
class SettingsPopup : public Popup {
public:
    Handle<engine::Slider> musicSlider, soundSlider;
    Handle<engine::Scrollbar> howToPlaySlider;
    Handle<engine::Toggle> fullscreenToggle, showHintToggle, showTutorialsToggle;
    /// For these four, on means that the thing is off.
    Handle<engine::Toggle> notificationsToggle, musicToggle, soundToggle, hintToggleF2P;
    /// By difficulty.
    std::vector<Handle<engine::Toggle>> difficultyToggles;
    Handle<engine::Button> continueButton, mapButton, mainMenuButton, restartButton, howToPlayButton, settingsButton;
    Handle<engine::Button> languageButton, supportButton, creditsButton, facebookPageButton, quitButton;
    Handle<engine::Button> moreStoriesButton, cloudButton, saveButton, copyUserIdButton;
    Handle<engine::Text> userIdText, cloudInfoText;
    Handle<engine::Object> PremiumSettingsObject, F2PSettingsObject;
    bool isLanguageButtonAllowed = true;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    // Opening and closing
    /// Shows the pause page or, when that is shown already, the chosen sub-screen.
    void Open() override;
    using Popup::Close;
    void Close() override;
    void OnClose() override;
    bool IsHalfOpen() const { return isHalfOpen; }

    void ShowSettings();
    void HideSettings();
    void ShowHowToPlay();
    void HideHowToPlay();

    // Settings (settings_popup_options.cpp)
    void OnMusicSliderChanged(float value);
    void OnSoundSliderChanged(float value);
    void OnShowHintsChanged(bool value);
    void OnNotificationsToggleChanged(bool value);
    void OnPlayMusicToggleChanged(bool value);
    void OnPlaySoundToggleChanged(bool value);
    void OnShowTutorialToggleChanged(bool value);
    void OnChangeDifficulty(int diff, bool value);
    void OnFullScreenChanged(bool value);
    void OpenLanguagePopup();
    void SaveGame();
    void ManageCloudInfo();

    // Leaving (settings_popup_questions.cpp)
    void OnMapButtonClick();
    void OnRestartButtonClick();
    void OnQuitButtonClick();
    /// Saves and quits without asking.
    void OnQuitTouchEnd();

private:
    /// Init binds the close buttons, so starting must not do it again.
    void Start() override {}
    void LateUpdate() override;

    void BindButtons();
    void OpenSubScreen(bool howToPlay);
    void ShowPage(bool subScreen);
    void ShowPageButtons();
    void ShowUserId();
    void CopyUserId();
    Routine SignCopied();
    void ShowCopyCaption(std::string_view key);
    void AddSelectables(const engine::Object* content);

    void InitOptions();
    void InitPremiumOptions();
    void ShowStoredSwitches();
    void ShowStoredDifficulty();
    Handle<engine::Toggle> HintsToggle() const;
    /// Puts the switch back and asks; only a yes applies the change.
    void ConfirmSwitch(engine::Toggle* toggle, bool value, const std::string& message, Action apply);
    /// Applies it at once or, during gameplay, after asking and with a restart.
    void ChangeRules(const std::string& title, const std::string& message, Action apply, Action onDecline = {});

    enum class Stacking { Below, Last };
    static void Ask(const std::string& title, const std::string& message, Stacking stacking, Action onYes,
                    const Asset<engine::Sprite>& yesPicture = nullptr, Action onNo = {},
                    AnswerSkins skins = kYesGoesOn);
    static bool IsGameplayTimelineRunning();

    Handle<engine::CanvasGroup> _difficultyContent;
    Handle<engine::Text> _versionLabel, _versionLabelOnPopup;
    Handle<engine::Object> _settingsContent, _pauseContent;
    Handle<ButtonBlocker> _buttonBlocker;
    Handle<HowToPlayPanel> _howToPlayPanel;

    bool isHalfOpen = false;
    Handle<engine::Object> _originalParent;
    engine::RoutineHandle _copiedSign;
};
