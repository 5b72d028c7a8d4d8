#include "level/flow/objectives/objective_set.h"

#include "engine/animation/animator.h"

#include "ui/widgets/skinable_widgets.h"

void ObjectiveSet::Describe(engine::Fields& fields) {
    fields("MoveSpeed", MoveSpeed);
    fields("animator", animator);
    fields("ObjectiveCompleted", ObjectiveCompleted, engine::optional);
    fields("SkinableImage", SkinableImage);
    fields("ObjectivesUI", ObjectivesUI, engine::optional);
    fields("SHOW_ANIMATION", SHOW_ANIMATION);
    fields("ROTATE_TRIGGER", ROTATE_TRIGGER);
}

void ObjectiveSet::Init(Vec3 target, float speed, Action onFlyEnd) {
    Target = target;
    MoveSpeed = speed;
    _onFlyEnd = std::move(onFlyEnd);
    SetActive(true);
    if (ObjectiveCompleted) ObjectiveCompleted->SetActive(true);
}

void ObjectiveSet::Show() { animator->Play(SHOW_ANIMATION); }

void ObjectiveSet::Rotate() { animator->SetTrigger(ROTATE_TRIGGER); }

// The start is kept relative to the parent, as the canvas moves with the camera and changes with the window.
void ObjectiveSet::OnCreate() { startPosition = GetObject()->LocalPosition(); }

void ObjectiveSet::OnEnable() {
    StartMoving = false;
    GetObject()->SetLocalPosition(startPosition);
}

void ObjectiveSet::FixedUpdate() {
    if (!StartMoving) return;
    // The step is compared rather than the position read back, which a scaled parent would round.
    const Vec3 next = engine::MoveTowards(Position(), Target, MoveSpeed * engine::Time::Delta());
    SetPosition(next);
    if (next != Target) return;

    SetActive(false);
    animator->ResetTrigger(ROTATE_TRIGGER);
    _onFlyEnd();
}
