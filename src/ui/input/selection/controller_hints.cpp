/*
 * Looks up the hint picture for a player's button and lights or greys it, for callers that pass
 * the found picture on to Show.
 */
#include "ui/input/selection/controller_hints.h"

#include "engine/widgets/graphic.h"

#include "core/m.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/ui_manager.h"

Handle<engine::RectTransform> ControllerHints::Find(ActionButtonType button, int playerId) {
    const auto& sets = M::UI()->ControllerHintSets();
    // Guards the indexing below: an id below zero or past the last set ends here.
    if (!engine::IsIndexOf(sets, playerId)) return nullptr;
    const auto& set = sets[playerId];
    switch (button) {
        case ActionButtonType::ButtonDown: return set.controllerHintDown;
        case ActionButtonType::ButtonRight: return set.controllerHintRight;
        case ActionButtonType::ButtonLeft: return set.controllerHintLeft;
        case ActionButtonType::ButtonUp: return set.controllerHintUp;
        default: return set.controllerHintAny;
    }
}

void ControllerHints::Show(engine::RectTransform& hint, int playerId, bool available, float greyAlpha) {
    constexpr Color kGrey{0.5f, 0.5f, 0.5f};
    // They name pad buttons, which a player on touch or mouse has none of.
    if (!PlayerController::IfUseController()) return;
    // Nothing here turns a hint off again, and without a controller it is left as it was, so
    // hiding is up to the caller.
    hint.SetActive(true);
    if (const auto picture = hint.GetComponent<engine::Graphic>()) {
        picture->color = available ? M::IN()->PlayerColor(playerId) : kGrey.WithAlpha(greyAlpha);
    }
}
