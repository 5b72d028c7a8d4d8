#pragma once

#include "engine/engine.h"

class AnimationViewer;
class AspectCommonFrame;
class CommonDebugPanel;
class ConfirmationPopup;
class Timeline;
class TimelineDebugPanel;
enum class ContentType;
enum class TimelineType;

namespace engine {
class Text;
}

/// The game's logging, and the developer's way to reload, skip and complete a level.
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
    static void LogSheetError(const std::string& sheet, const std::string& error, const std::string& value = {});
    static void LogTimelineWarning(const std::string& name, const std::string& value = {});
    /// Only for the log screen, and only in debug mode.
    static void LogTimelineError(const std::string& name, const std::string& value = {});

    /// The message with the running timeline and its table line in front; empty when none runs.
    static std::string CurrentTimelineMessage(const std::string& msg, const std::string& arg = {});
    static std::string TimelineMessage(TimelineType timeline, int row, const std::string& msg,
                                       const std::string& arg = {});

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
    void MultiSkip(int steps, Timeline* timeline, bool pause);

    // Completing
    void ForceSummary();
    void ForceComplete();
    void CompleteLevel();
    bool ForceCompleted() const { return _forceComplete; }
    void UnlockLevelEpisode(const std::string& levelName);
    void ToggleAutoplay();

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
    void OnContentLoaded(ContentType content, ContentType source, const std::string& level);
    void OnTimelineStarted(TimelineType type, Timeline* timeline);
    void OnTimelineSkipped(TimelineType type, Timeline* timeline, int currentStepNumber, bool levelWithCutscenes);

    TimelineType _reloadTargetTimelineType{};
    bool _forceComplete = false;
    bool _reloading = false;
    bool _pauseAfterReload = false;
    bool _debugMode = false;
};
