#pragma once

namespace engine {

/// The state behind Time. Only the Runtime advances it.
struct FrameClock {
    void Advance(float realSeconds);
    /// Takes one fixed step out of the game time that has passed, if there is that much.
    bool TakeFixedStep();

    int frame = 0;
    float scale = 1;
    float delta = 0, realDelta = 0;
    double now = 0, realNow = 0, fixedNow = 0;
    bool inFixedStep = false;
};

}  // namespace engine
