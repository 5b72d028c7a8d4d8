#pragma once

#include "engine/engine.h"
#include "engine/widgets/pointer_event.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class ObjectiveSet;
class SideObjective;

/// A panel that shows one objective with its progress, and at the end whether it was met.
class ObjectivesUI : public engine::Component, public engine::PointerHandler {
public:
    void Describe(engine::Fields& fields) override;

    /// With an objective, the panel slides in and opens.
    void Init(SideObjective* objective = nullptr, bool showProgress = true, bool showProgressBar = true);
    bool Initialized() const { return initialized; }

    // Progress
    void SetProgress();
    void SetProgress(float targetProgress);
    /// Picks the frame with that many segments, or a plain one with a counter.
    void HandleProgressFrame(int segments);
    void SetCompleted(bool success);

    // Opening and closing
    void Open(bool allowAutoclose = true);
    void Close();
    void Toggle();
    bool IsOpen() const { return _isOpen; }
    /// Unfolded, as at a shift's start, and about to fold itself away again.
    bool FoldsItselfAway() const { return _isOpen && _allowAutoclose; }
    void OnPointerDown(engine::PointerEvent&) override { Toggle(); }

    // Coming and going
    void ShowObjectives();
    void ShowObjective();
    void HideObjective();
    void Hide();
    void SetObjectiveSlideDestination(Vec3 position) { objectiveSlideDestination = position; }
    bool SlidedOut() const { return _slidedOut; }

    // The crown
    /// An animation event: lets the crown fly.
    void SetHalfRotation() { HalfRotation = true; }
    void SetCrownSkin();

    Handle<engine::RectTransform> RectTransform() const;
    Handle<engine::CanvasGroup> CanvasGroup() const;

    Handle<engine::Text> body;
    Handle<engine::Text> progressText;
    Handle<engine::Object> progressTextContainer;
    Handle<engine::Image> progressBar;
    std::vector<Asset<engine::Sprite>> progressBarCounterFrames;
    Handle<engine::Object> iconSuccess, iconFail, iconObjective;
    Handle<engine::Object> iconBackgroundProgress, iconBackgroundNoProgress;
    Handle<engine::Object> descriptionFrame;
    Handle<engine::Button> arrow;
    Handle<engine::Button> levelModifierButton;
    std::vector<Handle<engine::Object>> objectsToActivateOnSwitch;
    float autocloseDelay = 5;
    Handle<ObjectiveSet> CrownSet;
    Handle<engine::Object> ObjectiveCompleted;

    Handle<engine::Animator> animator;
    Vec3 objectiveSlideDestination;
    bool initialized = false;
    bool HalfRotation = false;

    /// The picture that stands for the goal while the shift runs.
    Asset<engine::Sprite> GoalIcon(const SideObjective& objective) const;

private:
    void OnCreate() override;
    void Update() override;
    void LayOutFor(SideObjective& objective, bool showProgressBar);
    void SetOpen(bool open);
    void Trigger(const std::string& trigger);
    Routine SlideOut();
    Routine FlyCrown();

    /// For an objective that has no picture of its own.
    Asset<engine::Sprite> _defaultIcon;
    float _slideOutOvertime = 0.7f;
    Vec3 _startPositionForAnimation;

    Handle<SideObjective> _objective;
    float _autocloseDelayTimer = 0;
    bool _allowAutoclose = false;
    bool _isOpen = false;
    bool _slidedOut = false;
    /// The width the description's box was given, which each goal's lines are balanced within.
    float _bodyWidest = 0;
    bool _objectiveTutorialShown = false;
};
