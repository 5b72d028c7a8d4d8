#pragma once

#include <limits>

#include "engine/engine.h"

#include "ui/effects/line_drawer.h"
#include "ui/input/input_types.h"

namespace engine {
class InputField;
class PointerInputModule;
}  // namespace engine

class ControllerCursor;
class FlyingSelectionFrame;
class InputView;
class MinigamePopup;
class PlayerController;
class ReticleCursorInputModule;
class SelectableObject;
class TimelineEvent;
class UITutorialSequence;

/// How one player's selection looks.
struct PlayerConfig {
    Handle<FlyingSelectionFrame> selectionFrame;
    Color color{1, 1, 1, 1};

    void Describe(engine::Fields& fields);
};

/// Runs the player controllers each frame, and keeps what they consult: the view stack and the tutorial blocker.
class InputManager : public engine::Component {
public:
    using AxisDirection = ::AxisDirection;
    using PlatfromControllerButton = ::PlatfromControllerButton;
    using Controllers = std::vector<std::shared_ptr<PlayerController>>;

    float axisDeadZone = 0.25f;
    Handle<engine::PointerInputModule> standaloneInputModule;
    Handle<ReticleCursorInputModule> reticleCursorInputModule;
    Handle<ControllerCursor> controllerCursor;
    std::vector<PlayerConfig> playerConfigs;
    LineDrawer lineDrawerA;
    LineDrawer lineDrawerB;

    /// The text field being edited.
    Handle<engine::InputField> activeInputField;
    /// The sequences that play now; they add and remove themselves.
    std::vector<Handle<UITutorialSequence>> UITutorialSequences;
    /// While set, taps on the level reach nothing.
    bool operativeTutorialBlocker = false;
    /// Whether taps may command the level.
    bool controlAllowed = false;

    void Describe(engine::Fields& fields) override;
    void Init();
    bool Initialized() const { return _initialized; }

    /// Keeps this frame's input from the controllers, as a widget has taken it.
    void SetInputServedUI(engine::Object* callerObject);
    bool InputServedUI() const { return _inputServedUI; }
    /// The pointer in world units.
    Vec3 MousePosition() const;
    /// In screen pixels: the controller cursor's while it is on, else the mouse's or the touch's.
    Vec2 PointerScreenPosition() const;
    /// Whether that pointer is down: a face button while the cursor is on.
    bool PointerHeld() const;
    /// A tap has ended: the mouse's or the touch's, or in controller mode a face button's.
    bool TapReleased() const;

    // The view stack.
    Handle<InputView> CurrentView() const { return _currentView; }
    void SetCurrentView(InputView* view);
    void SetView(InputView* view);
    void ReturnToPreviousView();
    /// Takes a screen that has closed off the stack, so that input never goes back to it.
    void ForgetView(InputView* view);

    // Selection.
    void SetSelectableObject(int playerId, SelectableObject* selectable);
    /// For every active player.
    void SetSelectableObject(SelectableObject* selectable);
    void DeselectSelectedObject(int playerId);
    void DeselectSelectedObjects();
    bool CheckIfOccupy(SelectableObject* selectable) const;
    void Hover(SelectableObject*) {}
    /// None for a player without a configuration.
    Handle<FlyingSelectionFrame> SelectionFrame(int playerId) const;
    Color PlayerColor(int playerId) const;
    void RestetFrames();

    // Controllers.
    void SetSingleplayerInput();
    void SetMultiplayerInput();
    void AddPlayerController();
    Controllers GetActiveControllers() const;
    const Controllers& GetAllControllers() const { return _currentPlayerControllers; }
    void ActivateAll();
    void DeactivateAll();
    void ActivatePlayer(int id);
    /// Sends taps into the minigame shown by the popup, until `ReleaseInput`.
    void PassInput(MinigamePopup* minigamePopup);
    void ReleaseInput() { PassInput(nullptr); }

    // The tutorial blocker: only a tap on `go` gets through, and it finishes the event or runs the action.
    bool TutorialBlockActive() const;
    void SetTutorialBlockActive(bool active) { _tutorialBlockActive = active; }
    void SetTutorialBlocker(TimelineEvent* tutorialEvent, engine::Object* go);
    void SetTutorialBlocker(engine::Object* go, Action tutorialAction);
    void GetTutorialBlocker(Handle<TimelineEvent>& te, Handle<engine::Object>& go) const;
    void GetTutorialBlocker(Action& tutorialAction, Handle<engine::Object>& go) const;
    void SetOperativeTutorialBlocker(bool block) { operativeTutorialBlocker = block; }
    void GetOperativeTutorialBlocker(bool& block) const { block = operativeTutorialBlocker; }
    /// Acts as if the player had tapped what the pending tutorial event waits for.
    void ForceTutorialClick();

    // A player busy with the shift, or hurrying through the talk, keeps tapping for a moment after a lesson comes up.
    // The lesson lets those taps go by, so that none of them passes it unseen or acts on what it points at.
    void NoteStoryTap() { _storyTapAt = engine::Time::RealNow(); }
    void NoteStoryLineShown() {
        _lineShownAt = engine::Time::RealNow();
        _lineShownIn = engine::Time::Frame();
    }
    /// The press of this frame cannot answer the line of the talk on show: it was made before the line came up, in
    /// the pause before it, or while the line's bubble was still opening.
    bool PressBeforeStoryLineSeen() const;
    void NoteLessonShown() {
        _lessonShownAt = engine::Time::RealNow();
        _lessonShownIn = engine::Time::Frame();
        _lessonPassedByAnyTap = false;
        _lessonToRead = false;
        _lessonSeenFrom = kNotYet;
        _lessonReadableFrom = kNotYet;
    }
    /// The pointer's latest press was made before the lesson on show came up, though it reaches the game only now,
    /// behind others or after a slow frame: it was aimed at what lay there, and the lesson is not its answer. A lesson
    /// that any tap passes has come up only once it has been in sight long enough to be seen.
    bool PressMadeBeforeLesson() const;
    /// The pointer's latest press was handed over once the frame that brought the lesson up had run, and so was made
    /// while that frame was still on its way to the screen.
    bool PressMadeAsLessonCameUp() const;
    /// Such a press is still down, or lifts this frame.
    bool PressMadeBeforeLessonInHand() const;
    /// The lesson just shown is passed by a tap anywhere, which a tap of the shift going on would be.
    void NoteLessonPassedByAnyTap() { _lessonPassedByAnyTap = true; }
    /// The same for a lesson of the shift whose words tell what it lights: it stands until they can have been read,
    /// and a tap made once it is in sight and before then reaches nothing, neither the room nor the lesson.
    void NoteLessonToReadPassedByAnyTap() {
        _lessonPassedByAnyTap = true;
        _lessonToRead = true;
    }
    /// The lesson on show came up straight after a tap on the talk, or is passed by any tap, and came up too recently
    /// to have been read.
    bool LessonStillUnread() const;
    /// Lifts the blocker at a content switch.
    void Clear();

    // Stick directions.
    AxisDirection GetAxisDirection(Vec2 axisVector) const;
    /// `angle` is in degrees, counter-clockwise from straight up.
    AxisDirection AngleToDirection(float angle) const;
    static AxisDirection GetPreviousDirection(AxisDirection direction);
    static AxisDirection GetNextDirection(AxisDirection direction);

    /// Draws a navigation cone for a moment.
    Routine DebugRay(Vec3 start, Vec3 endA, Vec3 endB);

private:
    void Update() override;
    /// The time that the lesson on show has stood on the screen, in which a slow frame, which leaves the same picture
    /// up, counts for little.
    double LessonInSightFor() const;
    /// The same for what came up at that moment, in that frame.
    static double InSightFor(double shownAt, int shownIn);
    /// The frame from which a press is aimed at the lesson on show.
    int LessonCameUpIn() const;
    /// Notes the frames in which the lesson on show, passed by any tap, came to be seen and to be read, once they come.
    void NoteLessonSeenAndRead() const;

    void OnSetView(Handle<InputView> view);
    void PushCurrentView();
    void ReplaceControllers(int count);
    int ActiveControllerCount() const;

    Controllers _currentPlayerControllers;
    Handle<InputView> _currentView;
    /// Oldest first; an entry may be empty.
    std::vector<Handle<InputView>> _viewStack;
    float _diagonalAxisZoneSize = 45;
    bool _initialized = false;
    bool _inputServedUI = false;

    bool _tutorialBlockActive = false;
    Handle<TimelineEvent> _tutorialTE;
    Handle<engine::Object> _tutorialGO;
    Action _tutorialAction;
    double _storyTapAt = -1e9;
    double _lineShownAt = -1e9;
    int _lineShownIn = 0;
    double _lessonShownAt = -1e9;
    static constexpr int kNotYet = std::numeric_limits<int>::max();
    /// The frame from which a tap is aimed at a lesson that any tap passes, and the one from which such a tap is its
    /// answer, each noted once it is known. They are one frame but for a lesson to read.
    mutable int _lessonSeenFrom = kNotYet;
    mutable int _lessonReadableFrom = kNotYet;
    bool _lessonPassedByAnyTap = false;
    bool _lessonToRead = false;
    int _lessonShownIn = 0;
};
