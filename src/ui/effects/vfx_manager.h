#pragma once

#include "engine/engine.h"

class Operative;
class OperativeTarget;

/// Makes a station, or its items, pulse when the player taps it.
class VFXManager : public engine::Component {
public:
    static constexpr float kPulseAmount = -0.15f;

    void Init();
    void OnAddOperativeTarget(OperativeTarget* ot, Operative* op);

    /// Afterwards calls the described method of that name on the target, or on the object itself without one.
    void DoPulse(engine::Object* go, const std::string& onCompleteMethodName = {},
                 engine::Object* onCompleteTarget = nullptr, float time = 1, float pulseX = kPulseAmount,
                 float pulseY = kPulseAmount);
    /// Restarts from scale 1, so pulses never add up.
    static Routine Pulse(Handle<engine::Object> go, std::string onCompleteMethodName,
                         Handle<engine::Object> onCompleteTarget, float time, float pulseX, float pulseY);
};
