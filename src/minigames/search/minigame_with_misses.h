#pragma once

#include "level/flow/minigame/minigame.h"

using OnMissEvent = Event<>;

/// A minigame in the popup that marks the place of a tap which hit nothing.
class MinigameWithMisses : public Minigame {
public:
    void Describe(engine::Fields& fields) override;

    /// Sets that trigger on the marker's animator; the scene binds it to `onMiss`.
    void ShowFalseWithAnimationName(const std::string& trigger);
    /// The pointer, in the world that the popup shows.
    Vec2 InterpreterMouseInputPosition() const;

    OnMissEvent onMiss;
    /// The marker.
    Handle<engine::Object> FalseGameobject;
    /// Where the last miss was.
    Vec2 mousePositon{0, 0};

protected:
    void Miss();
};
