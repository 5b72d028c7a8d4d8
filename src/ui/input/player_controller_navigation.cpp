/*
 * Moves a player's selection from object to object with the stick, and passes face buttons on to
 * what is selected. The stick is offered to the selected object first; if that declines, a row of
 * cones is searched for the nearest object in that direction. The repeat timers are kept between
 * calls and each call adds one frame's time, so TryHandleCurrentSelectableObject belongs in a
 * once-per-frame update. The geometry helpers at the end serve the cone test.
 */
#include "core/m.h"
#include "debug/debug_manager.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/selectable_object.h"

namespace {

/// Degrees off the stick's direction from which an object is never navigated to.
constexpr float kMaxDeadZoneAngle = 70;
/// World units.
constexpr float kConeLength = 20;
constexpr float kShortestRepeatTime = 0.09f;
// Seconds taken off the wait at a step, per second of frame time: at 0.02 s a frame, a step
// shortens the next wait by 0.1 s, until kShortestRepeatTime stops it.
constexpr float kRepeatTimeBoost = 5;

Vec2 DirectionAt(float degrees) { return engine::Rotated({1, 0}, degrees); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// An edge that comes in through the far side either ends inside or leaves through one of the two
// tested sides, so the far side itself needs no test.
bool TouchesCone(const std::vector<Vec2>& corners, Vec2 tip, Vec2 endA, Vec2 endB) {
    Vec2 crossing;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 from = corners[i];
        const Vec2 to = corners[(i + 1) % corners.size()];
        if (PlayerController::PointInTriangle(from, tip, endA, endB) ||
            PlayerController::LineSegmentsIntersection(from, to, tip, endA, crossing) ||
            PlayerController::LineSegmentsIntersection(from, to, tip, endB, crossing)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void PlayerController::SetSelectableObject(SelectableObject* selectable) {
    if (selectable == _curSelectedObject) return;
    const auto view = M::IN()->CurrentView();
    if (!view || !view->HasSelectableObject(selectable)) {
        return DebugManager::Log("***You are trying to select object that is not inluded in current view!");
    }
    ClearCurSelectedObject();
    _curSelectedObject = selectable;
    selectable->OnHover(PlayerId());
    if (const auto frame = M::IN()->SelectionFrame(PlayerId())) frame->SetTarget(selectable);
}

void PlayerController::ClearCurSelectedObject() {
    if (_curSelectedObject) _curSelectedObject->OnDeselect(PlayerId());
    _curSelectedObject = nullptr;
}

bool PlayerController::TryHandleCurrentSelectableObject() {
    if (!IfUseController()) return false;

    bool handled = false;
    if (IfCursorActive()) {
        M::IN()->controllerCursor->Move(_axisVector);
        // The face buttons act at the cursor in the popup, not on what was selected behind it.
        if (PopupTakesInput()) return false;
    } else {
        handled = TryHandleStick();
    }
    // The stick has been dealt with by now, so a button pressed in the same frame goes to the
    // newly selected object, and its result replaces the stick's.
    if (!_curSelectedObject || _buttonType == ActionButtonType::None) return handled;
    return _curSelectedObject->TryHandleButtonEvent(_buttonType, _actionButtonEventType);
}

bool PlayerController::TryHandleStick() {
    if (_axisDirection == AxisDirection::None) {
        _currRepeatTime = 0;
        _nextRepeatTime = kLongestRepeatTime;
        return false;
    }

    const float delta = engine::Time::RealDelta();
    bool handled = _curSelectedObject &&
                   _curSelectedObject->TryHandleDirection(_axisDirection, _previousDirection, _actionButtonEventType);
    const auto view = M::IN()->CurrentView();
    const bool repeats = view && view->SupportHoldingButton() && _currRepeatTime > _nextRepeatTime;
    // A fresh push steps at once. The wait shrinks and restarts even when the step found no
    // object.
    if (!handled && (repeats || _previousDirection == AxisDirection::None)) {
        handled = TryHandleDirection(_axisVector);
        _nextRepeatTime = std::max(_nextRepeatTime - delta * kRepeatTimeBoost, kShortestRepeatTime);
        _currRepeatTime = 0;
    }
    _currRepeatTime += delta;
    return handled;
}

bool PlayerController::CanBeSelected(SelectableObject* selectable) const {
    return selectable && selectable->CanBeSelected() && !M::IN()->CheckIfOccupy(selectable);
}

bool PlayerController::TryHandleDirection(Vec2 axisVector) {
    const auto view = M::IN()->CurrentView();
    // A copy, so the filtering leaves the view's own list alone. Without a view it is empty and
    // the method returns below, which is why view is used unchecked after that.
    Selectables candidates = view ? view->SelectableObjects : Selectables();
    std::erase_if(candidates, [this](SelectableObject* each) { return !CanBeSelected(each); });
    if (candidates.empty()) {
        DebugManager::Log("There are no elements attached to current view!");
        return false;
    }

    Handle<SelectableObject> next;
    if (_curSelectedObject) {
        const float bearing = std::atan2(axisVector.y, axisVector.x) * engine::kRadToDeg;
        // The base angle is tried first, then the view's further angles in their order, until one
        // finds something. Each is a full width: with the stick at 45 degrees, a cone of 30 spans
        // 30 to 60.
        std::vector<int> cones = view->rayiterations;
        cones.insert(cones.begin(), view->baseAngle);
        for (auto cone = cones.begin(); cone != cones.end() && !next; ++cone) {
            const float half = static_cast<float>(*cone) / 2;
            next = GetClosestReachableSelectableObject(bearing - half, bearing + half, candidates);
        }
    } else {
        next = view->GetDefaultSelectableObject();
    }

    if (!next) {
        DebugManager::Log("can't find any selectable object");
        return false;
    }
    SetSelectableObject(next);
    return true;
}

Handle<SelectableObject> PlayerController::GetClosestReachableSelectableObject(float startAngle, float endAngle,
                                                                               Selectables& candidates) const {
    const Vec2 origin = _curSelectedObject->GetCenter();
    const Vec2 middle = DirectionAt((startAngle + endAngle) / 2);
    // This prunes the caller's list. The cones of one search share the same middle, so what goes
    // here would be refused by the later ones too.
    std::erase_if(candidates, [&](const auto& candidate) {
        return engine::Angle(middle, Vec2(candidate->GetCenter()) - origin) >= kMaxDeadZoneAngle;
    });

    const Vec2 endA = origin + DirectionAt(startAngle) * kConeLength;
    const Vec2 endB = origin + DirectionAt(endAngle) * kConeLength;
    Handle<SelectableObject> closest;
    for (const auto& candidate : candidates) {
        if (!TouchesCone(candidate->GetCorners(), origin, endA, endB)) continue;
        if (!closest || GetDistance(candidate->Position(), origin) < GetDistance(closest->Position(), origin)) {
            closest = candidate;
        }
    }
    return closest;
}

// Measured from +y toward +x, since x is passed first: from (0, 0), the point (1, 0) gives 90. The
// bearing in TryHandleDirection starts from +x instead.
float PlayerController::GetAngle(float x1, float y1, float x2, float y2) {
    return std::atan2(x2 - x1, y2 - y1) * engine::kRadToDeg;
}

// Squared, which is enough for comparing: (0, 0) and (3, 4) give 25.
float PlayerController::GetDistance(Vec2 a, Vec2 b) { return glm::dot(a - b, a - b); }

float PlayerController::sign(Vec2 p1, Vec2 p2, Vec2 p3) { return Cross(p1 - p3, p2 - p3); }

// The point is inside when it lies on the same side of all three edges, so either winding works.
// Zero fits both signs, which takes in the border.
bool PlayerController::PointInTriangle(Vec2 point, Vec2 a, Vec2 b, Vec2 c) {
    const auto [lowest, highest] = std::minmax({sign(point, a, c), sign(point, c, b), sign(point, b, a)});
    return lowest >= 0 || highest <= 0;
}

// Parallel segments count as not crossing, even when they overlap; touching at an end counts. For
// (0, 0) to (2, 2) and (0, 2) to (2, 0) the denominator is -8 and both fractions are -4 / -8 =
// 0.5, so the point is (1, 1). On failure it stays (0, 0).
bool PlayerController::LineSegmentsIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& point) {
    point = {0, 0};
    const Vec2 first = p2 - p1;
    const Vec2 second = p4 - p3;
    const float denominator = Cross(first, second);
    if (denominator == 0) return false;

    const float alongFirst = Cross(p3 - p1, second) / denominator;
    const float alongSecond = Cross(p3 - p1, first) / denominator;
    if (alongFirst < 0 || alongFirst > 1 || alongSecond < 0 || alongSecond > 1) return false;
    point = p1 + first * alongFirst;
    return true;
}
