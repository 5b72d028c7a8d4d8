#pragma once

#include "engine/engine.h"

#include "ui/input/input_types.h"

/// Receives taps on its object's collider and runs the actions registered for that kind of event.
class ClickCallback : public engine::Component {
public:
    /// A tap on the level reaches it only while the level allows control.
    bool gameplayOnly = false;
    /// Listeners bound in the scene; they run on every click of any kind.
    Event<> callback;
    /// Where the last click was: screen pixels in the level, world units inside a minigame popup.
    Vec3 eventPosition{0, 0, 0};

    void Describe(engine::Fields& fields) override;

    void AddAction(ActionButtonEventType mouseEventType, Action action);
    /// Removes the first equal action.
    void RemoveAction(ActionButtonEventType mouseEventType, const Action& action);
    std::vector<Action> GetActions(ActionButtonEventType mouseEventType) const;
    void ClearAllActions() { _actions.clear(); }

    void Click(ActionButtonEventType mouseEventType, Vec3 evPos);

private:
    std::map<ActionButtonEventType, std::vector<Action>> _actions;
};
