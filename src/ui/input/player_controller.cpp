#include "ui/input/player_controller.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/animation_viewer.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/click_callback.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr std::string_view kShowCursor = "Show Cursor";
constexpr std::string_view kShowObjectives = "Activate Map";

ActionButtonEventType EventTypeOf(engine::ButtonState state) {
    if (state.pressed) return ActionButtonEventType::ButtonDown;
    if (state.held) return ActionButtonEventType::ButtonHold;
    return state.released ? ActionButtonEventType::ButtonUp : ActionButtonEventType::None;
}

/// The face buttons that a pad player presses to go on.
bool IsConfirming(ActionButtonType button) {
    return button == ActionButtonType::ButtonDown || button == ActionButtonType::ButtonRight;
}

engine::ButtonState Touch() { return engine::Service<engine::Input>().Mouse(); }

void SwitchCursorOff() {
    if (const auto cursor = M::IN()->controllerCursor) cursor->SetActive(false);
}

bool IsFullyShown(const Handle<ObjectivesUI>& panel) {
    return panel && panel->GetObject()->IsActive() && panel->CanvasGroup()->alpha == 1;
}

bool LevelIsOutOfReach() {
    for (const auto& popup : M::UI()->openPopups) {
        if (popup && popup->blockGameplayControl && popup->GetObject()->IsActive()) return true;
    }
    if (M::LM()->GameplayBlocked()) return true;
    const auto viewer = C::IF_DEBUG_MODE ? M::DM()->animationViewer : nullptr;
    return viewer && viewer->GetObject()->IsActive();
}

/// A line of the talk is on show and this frame's press came too soon to answer it.
bool LineNotYetSeen() { return M::LM()->storyBubble && M::IN()->PressBeforeStoryLineSeen(); }

/// A lesson on show holds the room's taps, for what it lights or for a tap anywhere.
bool LessonHoldsTheRoom() {
    Action action;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(action, awaited);
    return awaited || action || M::IN()->TutorialBlockActive();
}

}  // namespace

void PlayerController::Init(const engine::InputPlayer& player) {
    _inputPlayer = &player;
    EventManager& events = *M::EM();
    events.AutoplayTargetFound.Subscribe(this, &PlayerController::OnAutoplayTargetFound);
    events.TutorialClickForced.Subscribe(this, &PlayerController::OnTutorialClickForced);
    events.TimelineFinished.Subscribe(this, [](TimelineType type, Timeline*, bool) {
        if (type == TimelineType::Gameplay) SwitchCursorOff();
    });
    events.ContentLoaded.Subscribe(this, [](ContentType type, ContentType, const std::string&) {
        if (type != ContentType::GamePlay) SwitchCursorOff();
    });
}

void PlayerController::Clear() {
    EventManager& events = *M::EM();
    events.AutoplayTargetFound.UnsubscribeAll(this);
    events.TutorialClickForced.UnsubscribeAll(this);
    events.TimelineFinished.UnsubscribeAll(this);
    events.ContentLoaded.UnsubscribeAll(this);
}

// A press, since stations take no notice of a release.
void PlayerController::TapOnBehalfOfPlayer(engine::Object* object) {
    CallMouseEvent(object, ActionButtonEventType::ButtonDown, PlayerId());
}

int PlayerController::PlayerId() const { return _inputPlayer->Id(); }

void PlayerController::Activate() {
    _isActive = true;
    const auto frame = M::IN()->SelectionFrame(PlayerId());
    if (!frame || !IfUseController()) return;
    frame->TurnFrameOn();
    frame->Color(M::IN()->PlayerColor(PlayerId()));
}

void PlayerController::Deactivate() {
    _isActive = false;
    const auto frame = M::IN()->SelectionFrame(PlayerId());
    if (frame && IfUseController()) frame->TurnFrameOff();
    ClearCurSelectedObject();
}

bool PlayerController::IsActive() const {
    const auto view = M::IN()->CurrentView();
    if (!_isActive || !view || view->Control == ControlType::None) return false;
    return PlayerId() == 0 || view->Control == ControlType::Multiplayer;
}

void PlayerController::PassInput(MinigamePopup* minigamePopup) {
    _leavingPopup = minigamePopup ? nullptr : _activePopup;
    _activePopup = minigamePopup;
    _pressedInPopup = false;
    if (!minigamePopup) return;
    _popupImageRectTransform = minigamePopup->PictureRect();
    if (!_popupImageRectTransform) {
        _activePopup = nullptr;
        return minigamePopup->ReportBrokenFields();
    }
    _popupCamera = M::UI()->GetMinigamePopupCamera(minigamePopup);
}

// Reading the controls

Vec3 PlayerController::MousePosition() const { return M::IN()->MousePosition(); }

Vec2 PlayerController::GetAxisVector() const {
    return {_inputPlayer->Axis("Move Horizontal"), _inputPlayer->Axis("Move Vertical")};
}

bool PlayerController::GetRightBumperDown() const { return _inputPlayer->Button(kShowCursor).pressed; }
bool PlayerController::GetRightBumperUp() const { return _inputPlayer->Button(kShowCursor).released; }
bool PlayerController::GetLeftBumperDown() const { return _inputPlayer->Button(kShowObjectives).pressed; }
bool PlayerController::GetLeftBumperUp() const { return _inputPlayer->Button(kShowObjectives).released; }
bool PlayerController::GetEscapeInput() const { return _inputPlayer->Button("Escape").pressed; }

std::string_view PlayerController::GetButtonName(ActionButtonType buttonType) {
    switch (buttonType) {
        case ActionButtonType::ButtonDown: return "Action Down";
        case ActionButtonType::ButtonRight: return "Action Right";
        case ActionButtonType::ButtonLeft: return "Action Left";
        case ActionButtonType::ButtonUp: return "Action Up";
        default: return {};
    }
}

bool PlayerController::IfUseController() { return M::CFG()->mainConfig->useController; }

bool PlayerController::IfCursorActive() {
    const auto cursor = M::IN()->controllerCursor;
    return cursor && cursor->IsActive();
}

bool PlayerController::PopupTakesInput() const { return _activePopup && _activePopup->GetObject()->IsActive(); }

bool PlayerController::IfControllerInputValid() const {
    return _curSelectedObject && _buttonType != ActionButtonType::None && _previousButtonType != ActionButtonType::None;
}

void PlayerController::HandleInput(float deltaTime) {
    GetInput();
    InterpreteInput(deltaTime);
}

void PlayerController::GetInput() {
    _axisVector = GetAxisVector();
    _axisDirection = M::IN()->GetAxisDirection(_axisVector);
    _buttonType = GetButton();
}

ActionButtonType PlayerController::GetButton() {
    for (const ActionButtonType button : kFaceButtons) {
        if (GetButtonByType(button) == button) return button;
    }
    return ActionButtonType::None;
}

ActionButtonType PlayerController::GetButtonByType(ActionButtonType buttonType) {
    const ActionButtonEventType own = EventTypeOf(_inputPlayer->Button(GetButtonName(buttonType)));
    const bool isIdle = own == ActionButtonEventType::None;
    _actionButtonEventType = isIdle ? EventTypeOf(Touch()) : own;
    return isIdle ? ActionButtonType::None : buttonType;
}

// Deciding where it goes

void PlayerController::InterpreteInput(float /*deltaTime*/) {
    if (GetEscapeInput()) return C::EscapeContent();
    // While the screen being left darkens, the curtain keeps the pointer off it; the pad's selection, still standing on
    // its controls, must not reach them either. A popup that the switch itself opens stays within reach.
    if (IfUseController() && M::MM()->IsLoadingScene() && !M::IN()->CurrentView().As<Popup>()) {
        return RememberInput();
    }

    if (IfUseController()) {
        if (M::MM()->GameplayType != GameplayType::Multiplayer) HandleCursorVisibility();
        if (Touch().pressed) {
            M::IN()->DeselectSelectedObject(PlayerId());
            SwitchCursorOff();
        }
    }

    const auto blocker = M::UI()->buttonBlocker;
    const bool pressed = _actionButtonEventType == ActionButtonEventType::ButtonDown;
    // A tap made before the lesson on show came up, which reaches the game only now, goes where it was aimed, and the
    // lesson stays for a tap made once it is in sight.
    // In a minigame it goes to the minigame, whose parts take it past the lesson's hooks, whether the lesson waits for
    // one of them or for a tap anywhere.
    const bool lessonHoldsThePopup = PopupTakesInput() && blocker->blockerShown;
    if (pressed && AimedPastTheLesson() && (LessonHoldsTheRoom() || lessonHoldsThePopup)) {
        if (PopupTakesInput()) {
            ProcessInputInPopup(_actionButtonEventType);
        } else if (!_leavingPopup && !LevelIsOutOfReach()) {
            ProcessInputInRoom(_actionButtonEventType);
        }
        return RememberInput();
    }
    if (pressed && M::IN()->LessonStillUnread()) return RememberInput();
    if (blocker->blockerShown && std::ranges::any_of(M::IN()->UITutorialSequences, [](const auto& s) { return s; })) {
        if (pressed && _buttonType == ActionButtonType::ButtonRight) blocker->Button()->onClick.Raise();
        return;
    }
    // A lesson that waits for a tap anywhere takes the pad's confirming press as that tap, since no face button can
    // reach the blocker that the tap would land on.
    if (IfUseController() && blocker->WaitsForAnyTap() && pressed && IsConfirming(_buttonType)) {
        return blocker->Button()->onClick.Raise();
    }
    // An exception that the pad cannot stand on is answered by a press on what stands for it.
    if (IfUseController() && pressed && blocker->AnswerPadPress(_curSelectedObject, _buttonType)) {
        return RememberInput();
    }

    if (TryHandleCurrentSelectableObject()) return RememberInput();

    ProcessInputOnObjectivesUI();
    ProcessInputForUnselectedObjects();
    RememberInput();
    if (_leavingPopup && !_leavingPopup->IsVisible()) _leavingPopup = nullptr;
    if (PopupTakesInput()) {
        ProcessInputInPopup(_actionButtonEventType);
    } else if (_actionButtonEventType != ActionButtonEventType::None && !_leavingPopup && !LevelIsOutOfReach()) {
        ProcessInputInLevel(_actionButtonEventType);
    }
}

// A press made as the frame that brought up a lesson waiting for its object was still on its way to the screen was
// aimed at what lay there: on the thing that the lesson lights it is the lesson's answer, as the player meant that
// thing all the same, and anywhere else it goes where it was aimed, as the table that a busy player taps on.
bool PlayerController::AimedPastTheLesson() {
    if (M::IN()->PressMadeBeforeLesson()) return true;
    if (!M::IN()->PressMadeAsLessonCameUp() || PopupTakesInput()) return false;
    Action action;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(action, awaited);
    return awaited && action && !IsAimedAt(*awaited);
}

void PlayerController::RememberInput() {
    _previousButtonType = _buttonType;
    _previousDirection = _axisDirection;
}

void PlayerController::HandleCursorVisibility() {
    const auto cursor = M::IN()->controllerCursor;
    if (!cursor || M::MM()->IsPaused()) return;

    const auto timeline = M::LM()->currentTimeline;
    const bool inGameplay = timeline && timeline->type == TimelineType::Gameplay;
    if (GetRightBumperDown() && (inGameplay || PopupTakesInput()) && !cursor->IsActive()) {
        cursor->SetActive(true);
        if (PopupTakesInput()) {
            // Whatever was selected lies behind the popup; the cursor starts on the minigame instead.
            cursor->SetScreenPosition(_popupImageRectTransform->ScreenBounds().Center());
        } else if (_curSelectedObject) {
            cursor->SetPosition(_curSelectedObject->GetObject());
        } else {
            cursor->ResetCursorPosition();
        }
    } else if (GetRightBumperUp() && cursor->IsActive()) {
        cursor->SetActive(false);
    }
}

void PlayerController::ProcessInputOnObjectivesUI() {
    const bool open = GetLeftBumperDown();
    if ((!open && !GetLeftBumperUp()) || M::MM()->IsPaused()) return;
    const auto menu = M::UI()->gamePlayMenu;
    if (!menu || !menu->objectives) return;

    const auto toggle = [open](ObjectivesUI& panel) { open ? panel.Open(false) : panel.Close(); };
    if (menu->objectives->Initialized() && IsFullyShown(menu->objectives)) toggle(*menu->objectives);
    if (IsFullyShown(menu->ingameBriefing)) toggle(*menu->ingameBriefing);
}

void PlayerController::ProcessInputForUnselectedObjects() {
    const auto view = M::IN()->CurrentView();
    if (!view) return;
    if (_buttonType != ActionButtonType::None) {
        view->ProcessInputForDontRequireSelectButtons(_buttonType, _actionButtonEventType);
    } else if (_axisDirection != AxisDirection::None) {
        view->ProcessDirectionInputForDontRequireSelectButtons(_axisDirection, _previousDirection,
                                                               _actionButtonEventType);
    }
}

void PlayerController::ProcessInputInPopup(ActionButtonEventType eventType) {
    if (eventType == ActionButtonEventType::None) return;
    // A press that came before the popup, such as the one that closed a line of dialogue, is not the player's answer
    // to it: its hold and its release go nowhere.
    if (eventType == ActionButtonEventType::ButtonDown) _pressedInPopup = true;
    if (!_pressedInPopup) return;
    if (eventType == ActionButtonEventType::ButtonUp) _pressedInPopup = false;

    // The image may be laid out at any size, so the point goes over as a share of it.
    const engine::Rect image = _popupImageRectTransform->GetRect();
    const Vec2 onImage = _popupImageRectTransform->ScreenToLocal(M::IN()->PointerScreenPosition());
    const Vec3 point = _popupCamera->ViewportToWorldPoint((onImage - image.min) / image.Size());
    const Colliders hits = engine::Physics::OverlapPoint(point, engine::Layers::Mask(MINIGAME_MASK));

    Action tutorialAction;
    Handle<engine::Object> tutorialObject;
    M::IN()->GetTutorialBlocker(tutorialAction, tutorialObject);
    tutorialAction();

    const Handle<ClickCallback> callback = hits.empty() ? nullptr : hits.front()->GetComponent<ClickCallback>();
    const Vec2 pointer = M::IN()->PointerScreenPosition();
    if (eventType == ActionButtonEventType::ButtonDown) {
        _pressedCallback = callback;
        _pressedAt = pointer;
    }
    // What the press set going may move its part from under a finger that stays where it was, as the bell swings on
    // its rope: the release is still that part's.
    constexpr float kStillFinger = 12;
    const bool fingerStayed = glm::distance(pointer, _pressedAt) <= kStillFinger;
    if (eventType == ActionButtonEventType::ButtonUp && !callback && fingerStayed && _pressedCallback) {
        const Handle<ClickCallback> pressed = std::exchange(_pressedCallback, nullptr);
        if (pressed->IsActiveAndEnabled()) pressed->Click(eventType, point);
        return;
    }
    if (callback) callback->Click(eventType, point);
}

void PlayerController::ProcessInputInLevel(ActionButtonEventType eventType) {
    const bool pressed = eventType == ActionButtonEventType::ButtonDown;
    if (pressed && !LineNotYetSeen()) {
        M::UI()->clickToContinuePopup->Close();
        M::UI()->clickToContinueTutorialPopup->Close();
    }

    Action tutorialAction;
    Handle<engine::Object> tutorialObject;
    M::IN()->GetTutorialBlocker(tutorialAction, tutorialObject);
    if (tutorialObject || tutorialAction || M::IN()->TutorialBlockActive()) return ProcessInputWhileTutorial(eventType);
    ProcessInputInRoom(eventType);
}

void PlayerController::ProcessInputInRoom(ActionButtonEventType eventType) {
    const bool pressed = eventType == ActionButtonEventType::ButtonDown;
    // A tap made as the line comes up was meant for the pause before it, or for the line before that; the line waits
    // for one made once it can be read, and the room hears neither while it is said.
    if (pressed && LineNotYetSeen()) return;
    if (pressed && std::exchange(M::LM()->storyBubble, false)) {
        M::IN()->NoteStoryTap();
        return M::UI()->bubbleCanvas->HideAllBubbles();
    }

    const auto target = GetTargetGameObject();
    if (M::IN()->operativeTutorialBlocker) return;
    if (target) {
        CallMouseEvent(target, eventType, PlayerId());
    } else if (pressed && M::LM()->ActionOperativeTargeted()) {
        // Floors have no collider, which would win taps that just miss a station.
        M::LM()->OnActionOperativeTargetNotClicked();
    }
}
