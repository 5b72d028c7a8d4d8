/*
 * Moves the pushed piece frame by frame and counts the hits that an obstacle can still take. Init
 * hands over the speed, the target and two callbacks before any movement. A piece that stops off
 * the target reports through the bump callback, while a lost one flies on until its renderer goes
 * out of view, which runs the end action.
 */
#include "minigames/slider/slider_pieces.h"

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"

#include "core/m.h"
#include "ui/audio/audio_manager.h"

namespace {

constexpr float kSamePlaceDistance = 1e-5f;

}  // namespace

void SliderScript::OnCreate() {
    GetComponentInChildren<engine::Renderer>()->VisibilityChanged().Subscribe(this, [this](bool seen) {
        if (!seen && Lost) _endAction();
    });
}

void SliderScript::Init(float pieceSpeed, Action endAction, Callback<engine::Object*> bump, Vec3 target) {
    Moving = CanCrush = Lost = Won = false;
    speed = pieceSpeed;
    _endAction = std::move(endAction);
    _bump = std::move(bump);
    targetPosition = target;
    if (const auto animator = GetComponentInChildren<engine::Animator>()) animator->SetBool("onStart", true);
    GetObject()->SetLocalScale(Vec2(1));
}

bool SliderScript::IsAt(Vec2 place) const { return glm::distance(Vec2(Position()), place) < kSamePlaceDistance; }

void SliderScript::OnUpdate(Vec3 destination, SliderDirection /*direction*/) {
    const float step = speed * engine::Time::Delta();
    const Vec2 position = Position();
    // The heading turns with the piece: (1, 0) at a rotation of 90 leads up the board.
    if (Lost)
        return GetObject()->SetPositionXY(position + engine::Rotated(destination, GetObject()->Rotation()) * step);
    if (!IsAt(destination)) return GetObject()->SetPositionXY(engine::MoveTowards(position, Vec2(destination), step));

    // Reached on a call that finds the piece already in place; the call that brings it there
    // returns above. CanCrush is set before the bump, so the callback already sees it.
    Moving = false;
    CanCrush = true;
    if (IsAt(targetPosition)) return;
    M::AM()->PlaySound(MinigameSoundMarker::sliderObstacleHit, GetObject());
    _bump(GetObject());
}

void SliderScript::SetAnimationDirection(SliderDirection direction) {
    switch (direction) {
        case SliderDirection::Up: return GetObject()->SetRotation(90);
        case SliderDirection::Down: return GetObject()->SetRotation(270);
        case SliderDirection::Left: return GetObject()->SetRotation(180);
        case SliderDirection::Right: return GetObject()->SetRotation(0);
    }
}

void CrushableObject::Init(int crushes) {
    ammountOfCrushes = currentStageOfCrush = crushes;
    hasCrushed = false;
    _animator = GetComponent<engine::Animator>();
}

void CrushableObject::Crush() {
    // With three crushes, a fourth hit brings neither animation nor sound.
    if (currentStageOfCrush <= 0) return;
    _animator->SetTrigger("crush");
    M::AM()->PlaySound(MinigameSoundMarker::sliderCrushableObjectHit, GetObject());
    hasCrushed = true;
    --currentStageOfCrush;
}

void CrushableObject::ResetObject() {
    // An obstacle without a hit since the last reset gets no trigger.
    if (!std::exchange(hasCrushed, false)) return;
    _animator->SetTrigger("reset");
    currentStageOfCrush = ammountOfCrushes;
}
