#pragma once

#include "ui/menu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Root {
class SkinableImage;
}  // namespace Root

/// The title screen. Its play button leads through the opening and, once that is done, to the map.
class MainMenu : public Menu {
public:
    Handle<engine::Text> welcomeText, playerName;
    Handle<engine::Object> logo;
    Handle<Root::SkinableImage> logoPic;
    /// Where there is one, it is hidden together with the two-player button.
    Handle<engine::Object> plusMinusSwitchIcon;
    Handle<engine::Button> changeProfileButton, playButton, cloudSaveButton, settingsButton, multiplayerButton;
    Handle<engine::Button> languageButton, publisherServicesButton, otherGamesButton;
    Handle<engine::Object> profileRect;
    std::string FirstLevelEpisodeZero = "9_1";

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;
    void Init() override;
    void Enable() override;
    /// Shows the selected profile's name.
    void UpdateProfile();

    void OnClickOpenProfile();
    void OnClickNewProfile();
    void OnClickOpenSettings();
    void OnClickPlay();
    void OnClickMultiplayer();
    /// Steps to the map within the loaded scene, without a content switch.
    Routine PlayTransition();

private:
    void Start() override;
    void ShowProfileControls(bool shown);
    void ShowLogo();
    void HideControls();
    bool IsOpeningDone() const;
    void OnPlayButton();
};

/// Gives the canvas on its object the main camera.
class MainMenuCanvasSetter : public engine::Component {
private:
    void Start() override;
};
