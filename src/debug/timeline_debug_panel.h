#pragma once

#include "engine/engine.h"

class Timeline;

namespace engine {
class Button;
class Text;
}  // namespace engine

/// Lets a developer steer the running level script. A line is one of its blocks.
class TimelineDebugPanel : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init();

    void SetButtonsState(bool enabled);
    void UpdateContinueAfterRestartButton();

    Handle<engine::Text> lineText, commentText, timelineLabel, playPauseText;
    std::string playText, pauseText;
    Color playColor, pauseColor;
    Handle<engine::Button> startIntroButton, startGameplayButton, startOutroButton, restartLevelButton;
    Handle<engine::Button> reloadLineButton, reloadLineDec3Button;
    Handle<engine::Button> undoToBeginButton, undo3LinesButton, undoLineButton, playPauseButton;
    Handle<engine::Button> skipLineButton, skip3LinesButton, skipToEndButton, skipToNextLevelButton;
    Handle<engine::Button> toggleFrameButton, toggleAspectCommonFrameButton, completeLevelButton;
    Handle<engine::Button> debugPanelButton, continueAfterRestartButton;

private:
    void Update() override;

    /// The action runs only while there is a timeline, and gets it.
    void Bind(engine::Button* button, void (*action)(Timeline*));

    bool _initialized = false;
    std::vector<Handle<engine::Button>> _buttons;
};
