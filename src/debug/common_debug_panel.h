#pragma once

#include "engine/engine.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

/// The developer's control board. It only binds its controls, any of which a scene may leave out, to the DebugManager.
class CommonDebugPanel : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init();
    void ReportBrokenFields() const override;

    /// Completes the levels before that one and shows the map anew.
    void UnlockLevels(const std::string& levelId);

    Handle<engine::Text> contentText, outputText;
    Handle<engine::Object> outputPanel;
    Handle<engine::InputField> targetLevelName, targetDate, assetBundlesInput, resourceToSearchInput;
    Handle<engine::Button> timescaleZeroButton, timescaleHalfButton, timescaleOneButton, timescaleDoubbleButton;
    Handle<engine::Button> mainMenuButton, mapMenuButton, journalButton, introButton, outroButton, creditsButton;
    Handle<engine::Button> toggleOnlineButton, openLogButton, timelineDebugButton;
    Handle<engine::Button> completeLevelsButton, deleteAllUpgradesButton, increaseCoinsByOneThousand;
    Handle<engine::Button> disableAllTutorials, changeDateAndTimeButton;
    Handle<engine::Button> streamingAssetsPathButton, checkIfFileExistsButton, downloadFileOfTag;
    Handle<engine::Button> downloadBundlesForEpisode, testPushNotification;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Bind(engine::Button* button, std::function<void()> action);
    /// Whether the text input that `button` reads is set; reports one that is missing where a button needs it.
    bool Reads(engine::Button* button, bool inputSet, std::string_view input) const;
    void BindNavigation();
    void BindCheats();
    void BindProbes();
    static Routine ComeBackToMapMenu();
};
