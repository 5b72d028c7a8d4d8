#pragma once

#include "engine/engine.h"

namespace engine {
class RectTransform;
}

class SelectableObject;

/// One player's frame, which glides to whatever that player selects and takes its size. It belongs on a canvas of
/// 100 pixels to the world unit.
class FlyingSelectionFrame : public engine::Component {
public:
    /// Where the frame stands and how large it is.
    struct Placement {
        Vec3 position;
        Vec2 scale;
        Vec2 size;
    };

    void Init() { SetActive(true); }

    void TurnFrameOn() { ChangeFrameVisibility(true); }
    void TurnFrameOff() { ChangeFrameVisibility(false); }
    /// It stays hidden in a game without gamepad selection, and until it has had something to frame.
    void ChangeFrameVisibility(bool visible);
    void Color(engine::Color color);

    void SetTarget(SelectableObject* target);
    Vec2 CurrentFramePosition() const { return Position(); }
    Vec2 CurrentFrameSize() const;

    /// Takes the target's rectangle at once.
    void Match();
    void ScaleFrame(SelectableObject* target);
    /// Glides there in real time, in place of any glide under way.
    void StartMoving(Placement destination, Action callback);

    // Hooks without behaviour.
    void MoveFrameTo(SelectableObject*) {}
    void Reset() {}

private:
    void OnCreate() override { TurnFrameOff(); }
    void LateUpdate() override;

    Handle<engine::RectTransform> Rectangle() const;
    /// The target may be on a canvas of another scale than the frame's.
    Vec2 ScaleToMatch(const engine::RectTransform& rectangle) const;
    Routine MoveToRectCoroutine(Placement source, Placement destination, Action callback);

    Handle<SelectableObject> _currTarget;
    engine::RoutineHandle _moveCoroutine;
    bool _hasChangedTarget = false;
};
