/*
 * Shows a translated message on a panel that grows from nothing, and later shrinks it away, flying
 * to the exit target if one is set. Show and Hide each stop the tweens under way before starting
 * their own, so one can interrupt the other, and the end of a hide puts the panel back and
 * switches it off.
 */
#include "tutorials/tutorial_dynamic_object.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "ui/localisation/lang_manager.h"

void TutorialDynamicObject::Describe(engine::Fields& fields) {
    fields("exitTarget", exitTarget, engine::optional);
    fields("startPosition", startPosition);
    fields("targetExitScale", targetExitScale);
    fields("messageText", messageText);
    fields("animationsTime", animationsTime);
    fields("showAnimationTriggers", showAnimationTriggers);
    fields("animator", animator, engine::optional);
    fields.Method("Hide", this, &TutorialDynamicObject::Hide);
}

void TutorialDynamicObject::Show(const std::string& message) {
    SetActive(true);
    messageText->SetText(M::LANG()->Item(message));
    engine::Tween::Stop(GetObject());
    // A hide cut short may not reach OnHideEnd, and with the flag left true the next Hide would
    // return at once.
    isHiding = false;
    engine::RectTransform::Of(GetObject())->SetAnchoredPosition(startPosition);
    GetObject()->SetLocalScale({0, 0});
    engine::Tween::ScaleTo(this, GetObject(), {1, 1}, animationsTime)
        .InRealTime()
        .OnComplete(&TutorialDynamicObject::OnShowEnd);
}

void TutorialDynamicObject::OnShowEnd() {
    if (!animator) return;
    for (const std::string& trigger : showAnimationTriggers) animator->SetTrigger(trigger);
}

void TutorialDynamicObject::Hide() {
    // Sets the flag and reads its old value in one step, so a second call while the panel is
    // leaving does not restart its exit.
    if (std::exchange(isHiding, true)) return;
    engine::Tween::Stop(GetObject());
    if (exitTarget) engine::Tween::MoveTo(this, GetObject(), exitTarget->Position(), animationsTime);
    engine::Tween::ScaleTo(this, GetObject(), targetExitScale, animationsTime)
        .InRealTime()
        .OnComplete(&TutorialDynamicObject::OnHideEnd);
}

// OnNextHide is emptied before it is raised, so whatever a subscriber adds during the call waits
// for the following hide.
void TutorialDynamicObject::OnHideEnd() {
    GetObject()->SetLocalPosition(startPosition);
    SetActive(false);
    isHiding = false;
    // Last, as a subscriber may show the panel again.
    std::exchange(OnNextHide, {}).Raise();
}
