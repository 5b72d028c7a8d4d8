#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame_element.h"

namespace engine {
class Animator;
}

enum class SliderDirection { Up, Down, Left, Right };

using OnSliderMove = Event<engine::Object*>;
using OnSliderBump = Event<engine::Object*>;
using OnCrushableCrush = Event<engine::Object*>;

/// The piece that the player pushes about. Its art faces right, and it has no collider.
class SliderScript : public MinigameElement {
public:
    using MinigameElement::Init;
    /// `endAction` runs when the lost piece has left the view, `bump` when it stops anywhere but on the target.
    void Init(float pieceSpeed, Action endAction, Callback<engine::Object*> bump, Vec3 target);
    /// One frame of movement. For a lost piece, `destination` is a heading in its own axes.
    void OnUpdate(Vec3 destination, SliderDirection direction);
    void SetAnimationDirection(SliderDirection direction);
    void ChangeSpeed(float value) { speed = value; }
    bool IsAt(Vec2 place) const;

    float speed = 5;
    bool Moving = false;
    /// It has just stopped.
    bool CanCrush = false;
    /// Nothing will stop it.
    bool Lost = false;
    bool Won = false;

private:
    void OnCreate() override;

    Action _endAction;
    Callback<engine::Object*> _bump;
    Vec3 targetPosition;
};

/// An obstacle that takes a number of hits. Its animator shows them, and switches its collider off if it is to break.
class CrushableObject : public engine::Component {
public:
    void Init(int crushes);
    void Crush();
    void ResetObject();

    int ammountOfCrushes = 0;
    /// Hits left.
    int currentStageOfCrush = 0;
    bool hasCrushed = false;

private:
    Handle<engine::Animator> _animator;
};
