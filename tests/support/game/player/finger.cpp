/*
 * Finds a point on the screen where a tap would reach an object, and taps there at a set pace.
 * AimAt decides between a widget, which has one point, and a thing of the world, whose collider is
 * searched for the spot with the fewest rivals. Taps of every kind end in TapAt, which counts them
 * and waits out the rest of the tap's time.
 */
#include "support/game/player/finger.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"

#include "core/c.h"
#include "ui/input/player_controller.h"

namespace {

/// Places within a rectangle to try, from the middle outwards.
constexpr std::array kShares = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

// Gives 25 points, row by row, with the exact middle first. Aiming at the middle and the fallback
// of TapAnywhere both rely on that.
std::vector<Vec2> PointsWithin(const engine::Rect& area) {
    std::vector<Vec2> points;
    for (const float y : kShares) {
        for (const float x : kShares) points.push_back(area.min + area.Size() * Vec2(x, y));
    }
    return points;
}

bool IsOpenToTheWorld(Vec2 screenPoint) {
    return engine::Rect{{}, engine::Screen::Size()}.Contains(screenPoint) && !engine::EventSystem::Raycast(screenPoint);
}

/// How many other things a tap there could be taken for.
int RivalsAt(Vec2 point, const engine::Object* object) {
    // The circle has the radius of the game's own input, so neighbours near the point count too.
    // With a null object every hit is a rival.
    const auto hits = engine::Physics::OverlapCircle(point, PlayerController::INPUT_RADIUS,
                                                     ~engine::Layers::Mask(C::RAYCAST_ACCESSOR_LAYER_INDEX));
    return static_cast<int>(std::ranges::count_if(hits, [&](const auto& hit) { return hit->GetObject() != object; }));
}

std::optional<Vec2> AimInWorld(engine::Object& object, bool atMiddle) {
    const auto collider = object.GetComponent<engine::Collider>();
    if (!collider || !collider->IsActiveAndEnabled()) return {};
    std::optional<Vec2> best;
    int fewestRivals = std::numeric_limits<int>::max();
    const std::vector<Vec2> points = PointsWithin(collider->Bounds());
    for (const Vec2& point : atMiddle ? std::span(points).first(1) : std::span(points)) {
        const Vec2 onScreen = engine::Camera::Main()->WorldToScreenPoint({point, 0});
        const int rivals = RivalsAt(point, &object);
        // A later point must beat the best so far, so among equals the one tried first is kept.
        if (rivals >= fewestRivals || !IsOpenToTheWorld(onScreen)) continue;
        best = onScreen;
        fewestRivals = rivals;
        if (rivals == 0) break;
    }
    return best;
}

}  // namespace

std::optional<Vec2> Finger::AimAt(engine::Object* object, bool atMiddle) {
    if (!object || !object->IsActive()) return {};
    const bool isWidget = engine::Canvas::RootOf(object) && !object->GetComponent<engine::Collider>();
    if (!isWidget) return AimInWorld(*object, atMiddle);
    if (!Harness::WhyUntappable(object).empty()) return {};
    return Harness::ScreenPointOf(object);
}

bool Finger::Tap(engine::Object* object) {
    const std::optional<Vec2> point = AimAt(object, _aimsAtMiddle);
    if (point) TapAt(*point);
    return point.has_value();
}

void Finger::TapAnywhere() {
    const std::vector<Vec2> points = PointsWithin({{}, engine::Screen::Size()});
    const auto free = std::ranges::find_if(points, IsOpenToTheWorld);
    // When widgets cover all the points, the middle of the screen is tapped.
    TapAt(free == points.end() ? points.front() : *free);
}

void Finger::Miss() {
    const auto isBare = [](Vec2 point) {
        const Vec2 world(engine::Camera::Main()->ScreenToWorldPoint(point));
        return IsOpenToTheWorld(point) && RivalsAt(world, nullptr) == 0;
    };
    const std::vector<Vec2> points = PointsWithin({{}, engine::Screen::Size()});
    const auto bare = std::ranges::find_if(points, isBare);
    // Without a bare spot it waits half a tap's time and counts no tap.
    if (bare == points.end()) return Hover();
    TapAt(*bare);
}

void Finger::Hover() { _game.RunSeconds(_secondsPerTap / 2); }

void Finger::TapAt(Vec2 point) {
    // Taken before the tap, so the time that the tap itself uses is part of the pace and not added
    // to it.
    const double readyAt = engine::Time::RealNow() + _secondsPerTap;
    ++_taps;
    _game.TapAt(point);
    _game.RunUntil([readyAt] { return engine::Time::RealNow() >= readyAt; });
}
