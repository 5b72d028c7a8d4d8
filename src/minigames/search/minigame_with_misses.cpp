/*
 * Turns a tap that hit nothing into a marker at that place and an event for the scene.
 */
#include "minigames/search/minigame_with_misses.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "level/flow/minigame/minigame_popup.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

void MinigameWithMisses::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("onMiss", onMiss);
    fields("FalseGameobject", FalseGameobject, engine::optional);
    fields.Method("ShowFalseWithAnimationName", this, &MinigameWithMisses::ShowFalseWithAnimationName);
}

void MinigameWithMisses::ShowFalseWithAnimationName(const std::string& trigger) {
    if (FalseGameobject) FalseGameobject->GetComponent<engine::Animator>()->SetTrigger(trigger);
}

Vec2 MinigameWithMisses::InterpreterMouseInputPosition() const {
    const auto view = minigamePopup()->GetObject()->Child(0)->GetComponent<engine::RectTransform>();
    // Dividing this offset by the view's size gives a viewport position: (100, 150) in a view of
    // 400 by 300 becomes (0.25, 0.5).
    const Vec2 onView = view->ScreenToLocal(M::IN()->PointerScreenPosition()) - view->GetRect().min;
    return M::UI()->GetMinigamePopupCamera(minigamePopup())->ViewportToWorldPoint(onView / view->GetRect().Size());
}

void MinigameWithMisses::Miss() {
    mousePositon = InterpreterMouseInputPosition();
    // The marker moves before the event is raised, so an animation bound to onMiss plays at the
    // new place.
    if (FalseGameobject) FalseGameobject->SetPositionXY(mousePositon);
    onMiss.Raise();
}
