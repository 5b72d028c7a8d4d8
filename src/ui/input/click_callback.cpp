/*
 * Keeps a list of actions for each event type and runs the matching list on a click, after the
 * listeners that hear every click.
 */
#include "ui/input/click_callback.h"

void ClickCallback::Describe(engine::Fields& fields) {
    fields("gameplayOnly", gameplayOnly);
    fields("callback", callback);
}

void ClickCallback::AddAction(ActionButtonEventType mouseEventType, Action action) {
    if (mouseEventType != ActionButtonEventType::None) _actions[mouseEventType].push_back(std::move(action));
}

void ClickCallback::RemoveAction(ActionButtonEventType mouseEventType, const Action& action) {
    engine::RemoveFirst(_actions[mouseEventType], action);
}

std::vector<Action> ClickCallback::GetActions(ActionButtonEventType mouseEventType) const {
    const auto found = _actions.find(mouseEventType);
    // The caller gets a copy, so later changes to the registered actions do not reach it.
    return found == _actions.end() ? std::vector<Action>() : found->second;
}

void ClickCallback::Click(ActionButtonEventType mouseEventType, Vec3 evPos) {
    // Stored first, so that listeners and actions can read where the click was.
    eventPosition = evPos;
    callback.Raise();
    // By index and looked up anew each time, as actions add and remove actions.
    for (size_t i = 0; i < _actions[mouseEventType].size(); ++i) _actions[mouseEventType][i]();
}
