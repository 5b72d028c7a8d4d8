#pragma once

#include "engine/engine.h"
#include "engine/input/controls.h"

class AnimationViewer;
class AspectCommonFrame;
class CommonDebugPanel;
class ConfirmationPopup;
class Timeline;
class TimelineDebugPanel;
enum class ContentType;
enum class TimelineType;

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

/// The game's logging, and the developer's shortcuts, panels and cheats, which act in debug mode only.
/// The logging operations are static and also work while no debug manager exists.
class DebugManager : public engine::Component {
public:
    enum class LogType { Default, Root, Gameplay, Warning, Error, Services };
    enum class User { ALL, Art, Audio, Design, Engine, Gameplay, Interface, Testing };

    void Describe(engine::Fields& fields) override;
    void Init();

    // The console, in debug mode only
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // The console, in every build
    static void LogByUser(const std::string& message, User user = User::ALL);
    static void LogByUser(const engine::Component* message, User user = User::ALL);

    // Problems in the content: kept for the log screen and written to the diagnostic log
    static void PromptWarning(const std::string& message);
    static void PromptError(const std::string& message);
    /// `file` is the CSV file of the table, when it is known.
    static void LogSheetError(const std::string& sheet, const std::string& error, const std::string& value = {},
                              const std::string& file = {});
    static void LogTimelineWarning(const std::string& name, const std::string& value = {});
    /// Only for the log screen, and only in debug mode.
    static void LogTimelineError(const std::string& name, const std::string& value = {});

    /// The message with the running timeline and its table line in front; empty when none runs.
    static std::string CurrentTimelineMessage(const std::string& msg, const std::string& arg = {});
    /// `file` is that of the script, when it is known.
    static std::string TimelineMessage(TimelineType timeline, int row, const std::string& msg,
                                       const std::string& arg = {}, const std::string& file = {});

    /// Appends a record to the diagnostic log. One that cannot be written is dropped.
    static void SaveLogFile(LogType logType, const std::string& msg, const std::string& paramsNames = {},
                            const std::vector<std::string>& values = {});

    // The log screen
    void ShowDebugScreen(bool force = false);
    void OnDebugPopupClose();
    /// Empties the kept messages.
    void Clean();

    // Reloading
    void ReloadMainSheets();
    /// Loads the level again and, in debug mode, skips to the block at which its timeline stood.
    void Reload();
    void Reload(Timeline* timeline, int offset, bool restart, TimelineType timelineType, bool forceComplete);
    /// Starts the running level again at that timeline; at the outro, as won.
    void RestartAt(TimelineType timelineType);
    void MultiSkip(int steps, Timeline* timeline, bool pause);
    void SkipToEnd(Timeline* timeline);
    void Rewind(int steps, Timeline* timeline);
    void SwitchContinueOnRestart();

    // Completing
    void ForceSummary();
    void ForceComplete();
    void CompleteLevel();
    bool ForceCompleted() const { return _forceComplete; }
    void UnlockLevelEpisode(const std::string& levelName);
    void ToggleAutoplay();

    // Panels and overlays
    void TurnDebugControll();
    void TurnTimelineControll();
    void ToggleAnimationViewer();
    void ToggleSceneFrame();
    void ToggleAspectCommonFrame();

    // Cheats
    /// Completes all levels before that one, or all of them for an empty name. An unknown name changes nothing.
    void CompleteLevels(const std::string& nextLevelName);
    void SkipToLevel(const std::string& nextLevelName);
    void DeleteAllUpgrades();
    void IncreaseCoinsByValue(int value);
    void DisableAllTutorials();
    /// Sets the clock to the day typed into the common panel, or back to the real one for no text.
    void ChangeDate();
    void ToggleOnlineMode(engine::Button* button);
    void UpdateOnlineToggleLabel(engine::Button* button);

    // Probes
    void UnlockAchievementTest();
    void ShowTestCloudSaveChoosePopup();
    void CheckIfFileExists(const std::string& path, engine::Text* outputText);
    std::string LogStreamingAssetsPath();
    Routine DownloadOnDemandResourceOfTag(Handle<engine::InputField> tag, Handle<engine::Text> outputText,
                                          Handle<engine::InputField> resourceToSearch);
    void TestPushNotification(engine::Text* outputText);

    std::vector<std::string> timelineErrorLog;
    std::vector<std::string> warningLog;
    std::vector<std::string> errorLog;

    int autoSkip = -1;  // blocks to skip after a reload
    bool isReloading = false;
    bool autoplay = false;

    Handle<engine::Object> debugScreen;
    Handle<engine::Text> debugText;
    Handle<ConfirmationPopup> debugPopup;
    Handle<TimelineDebugPanel> timelineControll;
    Handle<CommonDebugPanel> debugControll;
    Handle<engine::Object> minSceneFrame;
    Handle<AnimationViewer> animationViewer;
    Handle<AspectCommonFrame> aspectCommonFrame;

private:
    void Update() override;
    void InitShortcuts();
    void RunShortcuts();
    void GrantInfiniteLivesMinute();
    void CompleteRecord(const std::string& level);

    void OnContentLoaded(ContentType content, ContentType source, const std::string& level);
    void OnTimelineStarted(TimelineType type, Timeline* timeline);
    void OnTimelineSkipped(TimelineType type, Timeline* timeline, int currentStepNumber, bool levelWithCutscenes);

    TimelineType _reloadTargetTimelineType{};
    bool _forceComplete = false;
    bool _reloading = false;
    bool _pauseAfterReload = false;
    bool _debugMode = false;
    int _previousTouchCount = 0;
    engine::OrderedMap<engine::Key, Action> debug_shortcuts;
};
