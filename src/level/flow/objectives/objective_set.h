#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
}

namespace Root {
class SkinableImage;
}

/// A mark that pops up and then flies to its place on the HUD: the side objective's crown, or the critter.
class ObjectiveSet : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the mark at its start; it flies once `StartMoving` is set.
    void Init(Vec3 target, float speed, Action onFlyEnd = {});
    void Show();
    void Rotate();

    bool StartMoving = false;
    /// World units per second.
    float MoveSpeed = 0;
    Vec3 Target;
    Handle<engine::Animator> animator;
    Handle<engine::Object> ObjectiveCompleted;
    Handle<Root::SkinableImage> SkinableImage;
    Handle<engine::Object> ObjectivesUI;
    std::string SHOW_ANIMATION = "IngameMenu_ObjectiveCompleted_Crown";
    std::string ROTATE_TRIGGER = "Rotate";

private:
    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;

    Vec3 startPosition;
    Action _onFlyEnd;
};
