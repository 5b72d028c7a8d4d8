#pragma once

#include "engine/engine.h"

#include "ui/input/input_types.h"

namespace engine {
class Camera;
class Collider;
class InputPlayer;
class RectTransform;
}  // namespace engine

class ClickCallback;
class MinigamePopup;
class SelectableObject;

/// Reads one player's input each frame and decides where it goes: to the back key, the selection, the cursor, a
/// minigame popup, the tutorial blocker, or the object under the finger.
class PlayerController : public engine::Tracked {
public:
    using Colliders = std::vector<Handle<engine::Collider>>;
    using Selectables = std::vector<Handle<SelectableObject>>;

    /// The layer of the colliders inside minigame popups.
    static constexpr int MINIGAME_MASK = 9;
    /// How far from the finger a tap reaches, in world units.
    static constexpr float INPUT_RADIUS = 0.3f;
    // What makes a collider win when a tap reaches several.
    static constexpr float DISTANCE_PRIORITY_FACTOR = 1;
    static constexpr float TOP_PRIORITY_FACTOR = 100;
    static constexpr float HINT_PRIORITY_FACTOR = 1;
    static constexpr float ORDERED_PRIORITY_FACTOR = 1;

    /// Whether the next tutorial event blocks the input, as last told.
    bool hasBock = false;

    void Init(const engine::InputPlayer& player);
    /// Stops listening to the event hub.
    void Clear();
    void Activate();
    void Deactivate();
    /// Activated, and the current view takes this player's input.
    bool IsActive() const;

    void HandleInput(float deltaTime);
    /// Sends taps into the minigame that the popup shows.
    void PassInput(MinigamePopup* minigamePopup);
    void ReleaseInput() { PassInput(nullptr); }
    void GetNextEventTutorialBlock(bool block) { hasBock = block; }

    // Reading the controls.
    Vec3 MousePosition() const;
    Vec2 GetAxisVector() const;
    bool GetRightBumperDown() const;
    bool GetRightBumperUp() const;
    bool GetLeftBumperDown() const;
    bool GetLeftBumperUp() const;
    bool GetEscapeInput() const;
    /// The face button in use, if any. Both note what it does in this frame, or else what the finger does.
    ActionButtonType GetButton();
    ActionButtonType GetButtonByType(ActionButtonType buttonType);
    static std::string_view GetButtonName(ActionButtonType buttonType);
    static bool IfUseController();
    static bool IfCursorActive();
    bool IfControllerInputValid() const;
    /// A minigame popup is showing and takes the taps.
    bool PopupTakesInput() const;

    // The selection (player_controller_navigation.cpp).
    Handle<SelectableObject> CurSelectedObject() const { return _curSelectedObject; }
    /// Refuses an object that is not in the current view.
    void SetSelectableObject(SelectableObject* selectable);
    void ClearCurSelectedObject();
    void DeselectSelectedObject() { ClearCurSelectedObject(); }
    /// Moves the selection to the nearest object in that direction, and tells whether there was one.
    bool TryHandleDirection(Vec2 axisVector);
    /// Also drops from `candidates` those that lie too far to the side for any cone.
    Handle<SelectableObject> GetClosestReachableSelectableObject(float startAngle, float endAngle,
                                                                 Selectables& candidates) const;

    // Geometry.
    /// Degrees, clockwise from straight up.
    static float GetAngle(float x1, float y1, float x2, float y2);
    /// Squared.
    static float GetDistance(Vec2 a, Vec2 b);
    static float sign(Vec2 p1, Vec2 p2, Vec2 p3);
    /// A point on an edge is inside.
    static bool PointInTriangle(Vec2 point, Vec2 a, Vec2 b, Vec2 c);
    static bool LineSegmentsIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& point);

    // Taps on the level (player_controller_taps.cpp).
    /// What this frame's tap or face button is aimed at.
    Handle<engine::Object> GetTargetGameObject();
    /// Whether this frame's tap is on that object, also where something else stands in front of it.
    bool IsAimedAt(const engine::Object& awaited);
    /// The press, though it comes with a lesson up, was aimed at what lay there before the lesson.
    bool AimedPastTheLesson();
    /// Catches the critter that this frame's press lands on, if one is out; returns whether it did.
    bool CatchCritterUnderPointer();
    /// Asks the hints which stations the active orders need next.
    void PrepareHintPriorities();
    Handle<engine::Collider> GetBestTarget(Vec2 pointer, const Colliders& colliders) const;
    /// Hands a tap to the level: a station is scheduled, a critter caught, a callback run.
    static void CallMouseEvent(engine::Object* object, ActionButtonEventType mouseEventType, int playerIndex);
    void OnAutoplayTargetFound(engine::Object* object) { TapOnBehalfOfPlayer(object); }
    void OnTutorialClickForced(engine::Object* object) { TapOnBehalfOfPlayer(object); }
    /// Delivers the event unless the button blocker holds it back.
    static void ClickOnCallback(ClickCallback* callback, ActionButtonEventType eventType);

protected:
    virtual void GetInput();
    virtual void InterpreteInput(float deltaTime);

private:
    struct ClickPriority {
        bool topPrority = false;
        int priorityCounter = 0;
    };

    static constexpr float kLongestRepeatTime = 0.4f;

    int PlayerId() const;
    void RememberInput();
    void HandleCursorVisibility();
    void ProcessInputOnObjectivesUI();
    void ProcessInputForUnselectedObjects();
    void ProcessInputInPopup(ActionButtonEventType eventType);
    void ProcessInputInLevel(ActionButtonEventType eventType);
    /// What a tap does in the room when no lesson holds it.
    void ProcessInputInRoom(ActionButtonEventType eventType);
    void ProcessInputWhileTutorial(ActionButtonEventType eventType);

    bool TryHandleCurrentSelectableObject();
    bool TryHandleStick();
    bool CanBeSelected(SelectableObject* selectable) const;

    void TapOnBehalfOfPlayer(engine::Object* object);

    const engine::InputPlayer* _inputPlayer = nullptr;
    bool _isActive = false;
    Handle<SelectableObject> _curSelectedObject;
    /// Seconds of real time since the last step of a held stick, and until the next.
    float _currRepeatTime = 0;
    float _nextRepeatTime = kLongestRepeatTime;

    Handle<MinigamePopup> _activePopup;
    Handle<engine::RectTransform> _popupImageRectTransform;
    Handle<engine::Camera> _popupCamera;
    /// The pointer or the button went down while the minigame's popup was showing, and is not yet up.
    bool _pressedInPopup = false;
    /// What took the press in the popup, and where the pointer pressed it.
    Handle<ClickCallback> _pressedCallback;
    Vec2 _pressedAt{0};
    /// The minigame's popup that gave its input back, while it still shows as it goes: taps on it, like the one that
    /// ended the minigame, are not meant for the room behind it.
    Handle<MinigamePopup> _leavingPopup;
    /// By the station's instance id.
    std::map<int, ClickPriority> _operativeTargetPriorities;

    Vec2 _axisVector{0, 0};
    AxisDirection _axisDirection = AxisDirection::None;
    AxisDirection _previousDirection = AxisDirection::None;
    ActionButtonType _buttonType = ActionButtonType::None;
    ActionButtonType _previousButtonType = ActionButtonType::None;
    ActionButtonEventType _actionButtonEventType = ActionButtonEventType::None;
};
