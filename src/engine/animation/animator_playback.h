#pragma once

#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/animator_controller.h"

namespace engine {

/// One controller running on one object: where each layer is and what the parameters hold.
class AnimatorPlayback {
public:
    struct Layer {
        int state = 0;
        /// Seconds into the clip; it goes on counting past the end.
        float time = 0;
        float blendTime = 0;
        /// Nothing of the state has been written or called yet.
        bool fresh = true;
        /// The clip, or a lap of it, has ended.
        bool atEnd = false;
        /// There is nothing more to write.
        bool settled = false;
    };

    AnimatorPlayback(Asset<AnimatorController> controller, Component& animator);
    AnimatorPlayback(const AnimatorPlayback&) = delete;

    const Asset<AnimatorController>& Controller() const { return _controller; }
    void Bind();
    void Reset();
    /// Ends this playback, also from within one of its own events.
    void Retire();

    float Parameter(int index) const { return _values[index]; }
    void SetParameter(int index, float value);

    const Layer& LayerAt(int layer) const { return _layers[layer]; }
    const AnimatorController::State& StateOf(int layer) const;
    void Enter(int layer, int state, float normalizedTime = 0);
    void Advance(float seconds);

private:
    using Transition = AnimatorController::Transition;
    using ClipEvent = AnimatorController::ClipEvent;

    std::vector<AnimatedProperty> BindClip(const AnimatorController::Clip& clip);
    void CheckEvent(const ClipEvent& event) const;
    bool IsTrigger(int parameter) const;
    bool IsOpen(const Transition& transition, const Layer& layer) const;
    /// Of the open transitions, the one whose trigger has waited longest, or else the first.
    const Transition* ChooseTransition(int layer) const;
    void TakeTransitions();
    void AdvanceLayer(int layer, float seconds, std::vector<const ClipEvent*>& due);
    void Call(const ClipEvent& event) const;

    Asset<AnimatorController> _controller;
    Component& _animator;
    std::vector<float> _values;
    /// Oldest first.
    std::vector<int> _pendingTriggers;
    std::vector<Layer> _layers;
    /// By layer and state; empty until bound.
    std::vector<std::vector<std::vector<AnimatedProperty>>> _properties;
    AnimatedOffsets _offsets;
    /// Counts resets, to notice one that a written property caused.
    int _resets = 0;
};

}  // namespace engine
