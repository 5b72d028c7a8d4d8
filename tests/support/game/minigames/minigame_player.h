#pragma once

#include "support/harness.h"

class Minigame;
class VirtualPad;

/// Wins minigames with the pointer and the keys, at a person's pace. It reads the game's state and never changes it.
///
/// Given a pad, it points with the controller cursor instead: the right bumper held, the stick steering and the
/// bottom face button pressing.
class MinigamePlayer {
public:
    explicit MinigamePlayer(Harness& game) : game(game) {}
    MinigamePlayer(Harness& game, VirtualPad& pad) : game(game), pad(&pad) {}

    /// The minigame that the level is playing; null during the main gameplay.
    static Handle<Minigame> Current();
    /// Makes one move in the current minigame, or waits a moment in one that has nothing to do. False when there is
    /// none.
    bool Step();
    /// Steps until the current minigame has finished, and returns the seconds that it took.
    float PlayToEnd(float timeoutSeconds = 180);

    // For the solvers. Points are in the world that the popup shows.
    static Vec2 ScreenPointOf(Vec2 point);
    /// Holds for a few frames, as a finger does.
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to, float seconds = 0.6f);
    /// A widget, such as a button of the popup.
    void Tap(engine::Object* widget);
    void TapOnScreen(Vec2 screenPoint);
    void DragOnScreen(Vec2 from, Vec2 to, float seconds = 0.3f);

    Harness& game;
    VirtualPad* pad = nullptr;

private:
    void SteerCursorTo(Vec2 screenPoint);
};
