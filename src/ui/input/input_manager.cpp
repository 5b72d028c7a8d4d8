#include "ui/input/input_manager.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/input_field.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/timeline/timeline_event.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/cursor/reticle_cursor_input_module.h"
#include "ui/input/input_view.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/selectable_object.h"

namespace {

constexpr size_t kViewStackLimit = 4;
constexpr int kDirectionCount = 8;
constexpr float kDebugRayTime = 0.1f;

AxisDirection Turn(AxisDirection direction, int clockwiseSteps) {
    if (direction == AxisDirection::None) return direction;
    const int north = static_cast<int>(AxisDirection::N);
    const int fromNorth = static_cast<int>(direction) - north;
    return static_cast<AxisDirection>(north + (fromNorth + clockwiseSteps + kDirectionCount) % kDirectionCount);
}

}  // namespace

void PlayerConfig::Describe(engine::Fields& fields) {
    fields("selectionFrame", selectionFrame, engine::optional);
    fields("color", color);
}

void InputManager::Describe(engine::Fields& fields) {
    fields("diagonalAxisZoneSize", _diagonalAxisZoneSize);
    fields("axisDeadZone", axisDeadZone);
    fields("standaloneInputModule", standaloneInputModule, engine::optional);
    fields("reticleCursorInputModule", reticleCursorInputModule, engine::optional);
    fields("controllerCursor", controllerCursor, engine::optional);
    fields("playerConfigs", playerConfigs);
}

void InputManager::Init() {
    SetSingleplayerInput();
    for (const PlayerConfig& config : playerConfigs) {
        if (config.selectionFrame) config.selectionFrame->Init();
    }
    if (controllerCursor) controllerCursor->SetActive(false);
    _initialized = true;
}

void InputManager::Update() {
    LessonCameUpIn();  // notes the frame that a lesson on show became readable in
    if (!_initialized) return;
    if (activeInputField && !activeInputField->IsActiveAndEnabled()) activeInputField = nullptr;
    // A touch that the interface took goes no further, but the back key is no touch: pressed in the same frame, as
    // when a tap on a lesson and the key come close together on a busy device, it is answered all the same.
    if (std::exchange(_inputServedUI, false)) {
        for (int i = 0; i < ActiveControllerCount(); ++i) {
            if (_currentPlayerControllers[i]->GetEscapeInput()) return C::EscapeContent();
        }
        return;
    }
    for (int i = 0; i < ActiveControllerCount(); ++i) {
        // What the controller sets off may replace the list, and with it the controller itself.
        const auto controller = _currentPlayerControllers[i];
        controller->HandleInput(engine::Time::Delta());
    }
}

void InputManager::SetInputServedUI(engine::Object* /*callerObject*/) { _inputServedUI = true; }

Vec3 InputManager::MousePosition() const {
    return M::CM()->MainCamera()->ScreenToWorldPoint(engine::Service<engine::Input>().PointerPosition());
}

Vec2 InputManager::PointerScreenPosition() const {
    if (controllerCursor && controllerCursor->IsActive()) return controllerCursor->ScreenPosition();
    return engine::Service<engine::Input>().PointerPosition();
}

bool InputManager::PointerHeld() const {
    const engine::Input& input = engine::Service<engine::Input>();
    if (!controllerCursor || !controllerCursor->IsActive()) return input.Mouse().held;
    return std::ranges::any_of(kFaceButtons, [&](ActionButtonType button) {
        return input.Player(0).Button(PlayerController::GetButtonName(button)).held;
    });
}

bool InputManager::TapReleased() const {
    const engine::Input& input = engine::Service<engine::Input>();
    if (input.Mouse().released) return true;
    return PlayerController::IfUseController() && std::ranges::any_of(kFaceButtons, [&](ActionButtonType button) {
               return input.Player(0).Button(PlayerController::GetButtonName(button)).released;
           });
}

// The view stack

void InputManager::SetCurrentView(InputView* view) { _currentView = view; }

void InputManager::SetView(InputView* view) {
    if (view == _currentView) return;
    const bool goesBack = !_viewStack.empty() && _viewStack.back() == view;
    if (!goesBack && (!_currentView || _currentView->IsStackable())) PushCurrentView();
    OnSetView(view);
}

void InputManager::PushCurrentView() {
    _viewStack.push_back(_currentView);
    for (int i = 0; i < ActiveControllerCount(); ++i) {
        _currentView->SaveLastSeenSelectableObject(i, _currentPlayerControllers[i]->CurSelectedObject());
    }
    DeselectSelectedObjects();
    if (_viewStack.size() > kViewStackLimit) {
        if (_viewStack.front()) _viewStack.front()->Reset();
        _viewStack.erase(_viewStack.begin());
    }
}

void InputManager::ReturnToPreviousView() {
    if (_viewStack.empty()) return;
    // Off the stack first, as the view may open or close another one when it hears that it is back.
    const Handle<InputView> view = _viewStack.back();
    _viewStack.pop_back();
    OnSetView(view);
    if (view) view->OnViewReturn();
}

void InputManager::ForgetView(InputView* view) { std::erase(_viewStack, view); }

void InputManager::OnSetView(Handle<InputView> view) {
    _currentView = view;
    if (!view) return;
    view->OnViewActivate();
    for (int i = 0; i < ActiveControllerCount(); ++i) {
        const auto remembered = view->LastSelectableObjects[i];
        if (const auto start = remembered ? remembered : view->StartSlot) {
            SetSelectableObject(i, start);
        } else {
            DeselectSelectedObject(i);
        }
    }
}

// Selection

void InputManager::SetSelectableObject(int playerId, SelectableObject* selectable) {
    if (!engine::IsIndexOf(_currentPlayerControllers, playerId)) return;
    if (const auto frame = SelectionFrame(playerId)) frame->TurnFrameOn();
    _currentPlayerControllers[playerId]->SetSelectableObject(selectable);
}

void InputManager::SetSelectableObject(SelectableObject* selectable) {
    for (int i = 0; i < ActiveControllerCount(); ++i) SetSelectableObject(i, selectable);
}

void InputManager::DeselectSelectedObject(int playerId) {
    if (!engine::IsIndexOf(_currentPlayerControllers, playerId)) return;
    if (const auto frame = SelectionFrame(playerId)) frame->TurnFrameOff();
    _currentPlayerControllers[playerId]->DeselectSelectedObject();
}

void InputManager::DeselectSelectedObjects() {
    for (int i = 0; i < engine::Count(_currentPlayerControllers); ++i) DeselectSelectedObject(i);
}

bool InputManager::CheckIfOccupy(SelectableObject* selectable) const {
    return std::ranges::any_of(_currentPlayerControllers,
                               [=](const auto& controller) { return controller->CurSelectedObject() == selectable; });
}

Handle<FlyingSelectionFrame> InputManager::SelectionFrame(int playerId) const {
    return engine::IsIndexOf(playerConfigs, playerId) ? playerConfigs[playerId].selectionFrame : nullptr;
}

Color InputManager::PlayerColor(int playerId) const {
    return engine::IsIndexOf(playerConfigs, playerId) ? playerConfigs[playerId].color : Color::White();
}

void InputManager::RestetFrames() {
    for (int i = 0; i < ActiveControllerCount(); ++i) {
        if (const auto frame = SelectionFrame(i)) frame->Reset();
    }
}

// Controllers

void InputManager::SetSingleplayerInput() { ReplaceControllers(1); }

void InputManager::SetMultiplayerInput() { ReplaceControllers(engine::Input::kMaxPlayers); }

void InputManager::ReplaceControllers(int count) {
    for (const auto& controller : std::exchange(_currentPlayerControllers, {})) controller->Clear();
    for (int i = 0; i < count; ++i) AddPlayerController();
}

void InputManager::AddPlayerController() {
    const int number = engine::Count(_currentPlayerControllers);
    const engine::InputPlayer& player = engine::Service<engine::Input>().Player(number);
    PlayerController& controller = *_currentPlayerControllers.emplace_back(std::make_shared<PlayerController>());
    controller.Init(player);
    controller.Activate();
    const auto frame = SelectionFrame(number);
    if (frame && !PlayerController::IfUseController()) frame->TurnFrameOff();
}

InputManager::Controllers InputManager::GetActiveControllers() const {
    Controllers active = _currentPlayerControllers;
    std::erase_if(active, [](const auto& controller) { return !controller->IsActive(); });
    return active;
}

int InputManager::ActiveControllerCount() const {
    return static_cast<int>(std::ranges::count_if(_currentPlayerControllers, &PlayerController::IsActive));
}

void InputManager::ActivateAll() {
    for (const auto& controller : _currentPlayerControllers) controller->Activate();
}

void InputManager::DeactivateAll() {
    for (const auto& controller : _currentPlayerControllers) controller->Deactivate();
}

void InputManager::ActivatePlayer(int id) {
    if (engine::IsIndexOf(_currentPlayerControllers, id)) _currentPlayerControllers[id]->Activate();
}

void InputManager::PassInput(MinigamePopup* minigamePopup) {
    for (const auto& controller : _currentPlayerControllers) controller->PassInput(minigamePopup);
}

// The tutorial blocker

bool InputManager::TutorialBlockActive() const { return _tutorialBlockActive || _tutorialTE; }

void InputManager::SetTutorialBlocker(TimelineEvent* tutorialEvent, engine::Object* go) {
    _tutorialTE = tutorialEvent;
    _tutorialGO = go;
}

void InputManager::SetTutorialBlocker(engine::Object* go, Action tutorialAction) {
    _tutorialGO = go;
    _tutorialAction = std::move(tutorialAction);
}

void InputManager::GetTutorialBlocker(Handle<TimelineEvent>& te, Handle<engine::Object>& go) const {
    te = _tutorialTE;
    go = _tutorialGO;
}

void InputManager::GetTutorialBlocker(Action& tutorialAction, Handle<engine::Object>& go) const {
    tutorialAction = _tutorialAction;
    go = _tutorialGO;
}

void InputManager::ForceTutorialClick() {
    if (!_tutorialTE) return;
    const auto object = std::exchange(_tutorialGO, nullptr);
    std::exchange(_tutorialTE, nullptr)->Finish();
    if (object) M::EM()->OnTutorialClickForced(object);
}

namespace {

// A tap anywhere while the lesson's bubble is still opening, or a moment after, was aimed at the shift going on;
// a tap on what the lesson lights is the one it asks for.
constexpr double kUnseenFor = 0.45;
// A lesson of the shift that any tap passes can be read once its bubble has opened and settled, which takes most of a
// second, and its words have been in sight a moment more. A player who taps on at a steady pace would otherwise pass it
// unread with her next tap: the taps made with it in sight before then are taken by it, as every tap is while it
// shows, and pass nothing.
constexpr double kReadIn = 1.5;
// A tap on the talk that comes this soon before a lesson was meant for the talk, and so are those that follow it
// within the time that it takes to see that the talk is over.
constexpr double kTalkToLesson = 1;
constexpr double kUnreadAfterTalkFor = 0.6;
// A line of the talk can be read once its bubble has opened.
constexpr double kLineOpensIn = 0.35;
// The most that one frame adds to the time a lesson has been in sight: a frame that took longer showed nothing new.
constexpr double kLongestFrameSeen = 0.05;

}  // namespace

// The frames since it came up drew it, each for at most so long: a slow one showed nothing new.
double InputManager::InSightFor(double shownAt, int shownIn) {
    const int framesDrawn = std::max(0, engine::Time::Frame() - shownIn);
    return std::min(engine::Time::RealNow() - shownAt, framesDrawn * kLongestFrameSeen);
}

double InputManager::LessonInSightFor() const { return InSightFor(_lessonShownAt, _lessonShownIn); }

bool InputManager::PressBeforeStoryLineSeen() const {
    const engine::Input& input = engine::Service<engine::Input>();
    const bool aimedEarlier = input.Mouse().pressed && input.PressPostedAfter() < _lineShownIn;
    return aimedEarlier || InSightFor(_lineShownAt, _lineShownIn) < kLineOpensIn;
}

int InputManager::LessonCameUpIn() const {
    const bool afterTalk = _lessonShownAt - _storyTapAt < kTalkToLesson;
    // Taps of the shift going on pass over the lesson that any tap passes, to what they were aimed at, until it can
    // have been seen; those on the talk were aimed at nothing that is still there.
    if (!_lessonPassedByAnyTap || afterTalk) return _lessonShownIn;
    NoteLessonSeenAndRead();
    return _lessonSeenFrom;
}

void InputManager::NoteLessonSeenAndRead() const {
    const double inSight = LessonInSightFor();
    if (_lessonSeenFrom == kNotYet && inSight >= kUnseenFor) _lessonSeenFrom = engine::Time::Frame();
    if (_lessonReadableFrom == kNotYet && inSight >= (_lessonToRead ? kReadIn : kUnseenFor)) {
        _lessonReadableFrom = engine::Time::Frame();
    }
}

// Only the pointer's taps are aimed at a place; a pad's press goes to what is selected, the lesson's own button too.
bool InputManager::PressMadeBeforeLesson() const {
    const engine::Input& input = engine::Service<engine::Input>();
    return input.Mouse().pressed && input.PressPostedAfter() < LessonCameUpIn();
}

bool InputManager::PressMadeAsLessonCameUp() const {
    const engine::Input& input = engine::Service<engine::Input>();
    return input.Mouse().pressed && input.PressPostedAfter() == _lessonShownIn;
}

bool InputManager::PressMadeBeforeLessonInHand() const {
    const engine::ButtonState pointer = engine::Service<engine::Input>().Mouse();
    // The lesson's own blocker keeps off such a press from the first: one of the lesson's first moments is kept off
    // it while the lesson is unread, and its release once it is read is the lesson's.
    return (pointer.held || pointer.released) && engine::Service<engine::Input>().PressPostedAfter() < _lessonShownIn;
}

bool InputManager::LessonStillUnread() const {
    const bool afterTalk = _lessonShownAt - _storyTapAt < kTalkToLesson;
    if (afterTalk) return LessonInSightFor() < kUnreadAfterTalkFor;
    if (!_lessonPassedByAnyTap) return false;
    // Noted here too, as the blocker asks in every frame, so that the frames it was seen and read from are known.
    NoteLessonSeenAndRead();
    return _lessonReadableFrom == kNotYet;
}

void InputManager::Clear() {
    _tutorialBlockActive = false;
    _tutorialGO = nullptr;
    _tutorialTE = nullptr;
}

// Stick directions

AxisDirection InputManager::GetAxisDirection(Vec2 axisVector) const {
    if (glm::length(axisVector) <= axisDeadZone) return AxisDirection::None;
    return AngleToDirection(std::atan2(-axisVector.x, axisVector.y) * engine::kRadToDeg);
}

AxisDirection InputManager::AngleToDirection(float angle) const {
    const float straightZoneSize = 90 - _diagonalAxisZoneSize;
    float sectorStart = 180 - straightZoneSize / 2;
    AxisDirection direction = AxisDirection::S;
    for (int sector = 0; sector < kDirectionCount && angle <= sectorStart; ++sector) {
        sectorStart -= sector % 2 == 0 ? _diagonalAxisZoneSize : straightZoneSize;
        direction = GetNextDirection(direction);
    }
    return direction;
}

AxisDirection InputManager::GetPreviousDirection(AxisDirection direction) { return Turn(direction, -1); }

AxisDirection InputManager::GetNextDirection(AxisDirection direction) { return Turn(direction, 1); }

Routine InputManager::DebugRay(Vec3 start, Vec3 endA, Vec3 endB) {
    constexpr Color kRed{1, 0, 0, 1};
    const double end = engine::Time::RealNow() + kDebugRayTime;
    while (engine::Time::RealNow() < end) {
        lineDrawerA.DrawLineInGameView(start, endA, kRed);
        lineDrawerB.DrawLineInGameView(start, endB, kRed);
        co_await engine::NextFrame();
    }
}
