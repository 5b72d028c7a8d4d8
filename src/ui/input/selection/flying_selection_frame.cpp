/*
 * Glides a selection frame to its target's place, scale and size. SetTarget just notes the target;
 * LateUpdate then starts the glide, a routine that runs over several frames. Targets with a
 * rectangle of their own are followed when that changes and matched exactly at the end, while the
 * others are followed by position and size in every frame.
 */
#include "ui/input/selection/flying_selection_frame.h"

#include "engine/widgets/graphic.h"

#include "core/c.h"
#include "core/extensions.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/selectable_object.h"

namespace {

/// World units per second.
constexpr float kGlideSpeed = 60;

}  // namespace

Handle<engine::RectTransform> FlyingSelectionFrame::Rectangle() const { return engine::RectTransform::Of(GetObject()); }

Vec2 FlyingSelectionFrame::CurrentFrameSize() const { return Rectangle()->Size(); }

// A frame turned on before anything is selected, as at a first start, would stand wherever it was made; it shows
// from its first target on instead. Without the controller switch there is no frame to show at all.
void FlyingSelectionFrame::ChangeFrameVisibility(bool visible) {
    if (const auto image = GetComponentInChildren<engine::Graphic>()) {
        image->SetEnabled(visible && _currTarget && PlayerController::IfUseController());
    }
}

void FlyingSelectionFrame::Color(engine::Color color) {
    if (const auto image = GetComponentInChildren<engine::Graphic>()) image->color = color;
}

void FlyingSelectionFrame::SetTarget(SelectableObject* target) {
    _currTarget = target;
    _hasChangedTarget = true;
    // Comes after the target is stored, because visibility depends on there being one; a null
    // target therefore hides the frame.
    TurnFrameOn();
    // Such a target is placed by position and size alone, so the frame has to grow evenly around
    // its middle.
    if (target && !target->FrameTargetRect) Rectangle()->SetPivot({0.5f, 0.5f});
}

void FlyingSelectionFrame::Match() {
    const auto rectangle = _currTarget ? _currTarget->FrameTargetRect : nullptr;
    if (!rectangle) return;
    Extensions::MatchOther(Rectangle(), rectangle);
    GetObject()->SetLocalScale(ScaleToMatch(*rectangle));
}

// The parent's scale multiplies the local one, so it is divided out: a target at world scale 2
// under a frame parent at 0.5 needs a local scale of 4.
Vec2 FlyingSelectionFrame::ScaleToMatch(const engine::RectTransform& rectangle) const {
    const auto parent = GetObject()->Parent();
    return rectangle.GetObject()->WorldScale() / (parent ? parent->WorldScale() : Vec2(1));
}

void FlyingSelectionFrame::ScaleFrame(SelectableObject* target) { Rectangle()->SetSize(target->GetSize()); }

void FlyingSelectionFrame::LateUpdate() {
    if (!_currTarget) return;
    const auto rectangle = _currTarget->FrameTargetRect;
    if (!rectangle) {
        // Things in the level move without notice, so the glide is aimed anew in every frame.
        const Vec2 size = Extensions::WorldSizeToCanvasSize(_currTarget->GetSize(), C::PIXEL_PER_UNIT);
        StartMoving({Vec3(Vec2(_currTarget->GetPosition()), 0), {1, 1}, size}, {});
    } else if (std::exchange(_hasChangedTarget, false) || rectangle->HasChanged()) {
        StartMoving({rectangle->Position(), ScaleToMatch(*rectangle), rectangle->Size()},
                    {this, &FlyingSelectionFrame::Match});
        // Without this the same change would start the glide anew in the next frame.
        rectangle->ClearChanged();
    }
}

void FlyingSelectionFrame::StartMoving(Placement destination, Action callback) {
    // Two glides at once would both write the frame's place. The new one starts from wherever the
    // old one had got to.
    _moveCoroutine.Stop();
    const Placement source{Position(), GetObject()->LocalScale(), CurrentFrameSize()};
    _moveCoroutine = StartRoutine(MoveToRectCoroutine(source, destination, std::move(callback)));
}

Routine FlyingSelectionFrame::MoveToRectCoroutine(Placement source, Placement destination, Action callback) {
    const float duration = glm::distance(Vec2(source.position), Vec2(destination.position)) / kGlideSpeed;
    float elapsed = 0;
    while (true) {
        // A distance of zero gives a duration of zero, which goes straight to 1 instead of
        // dividing by it. The last step is set to exactly 1, so the test below ends the loop. A
        // path of 30 units takes 0.5 s.
        const float progress = elapsed < duration ? elapsed / duration : 1;
        SetPosition(engine::Lerp(source.position, destination.position, progress));
        GetObject()->SetLocalScale(engine::Lerp(source.scale, destination.scale, progress));
        Rectangle()->SetSize(engine::Lerp(source.size, destination.size, progress));
        if (progress == 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::RealDelta();
    }
    callback();
}
