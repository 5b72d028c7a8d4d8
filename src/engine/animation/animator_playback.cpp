/*
 * Runs one controller on one object. Each `Advance` binds the clips if needed, takes at most one
 * transition per layer, then moves the layers on, writing their properties and gathering the
 * events that fall due, and calls those at the end. Parameters are plain floats, and triggers also
 * wait in a queue that decides which transition goes first. Writing a property can reset or retire
 * this very playback, which `Advance` notices by the reset count.
 */
#include "engine/animation/animator_playback.h"

#include "engine/engine.h"

namespace engine {
namespace {

using Clip = AnimatorController::Clip;

/// Adds the events from `from` up to and including `to`, in order. Those at `from` count only on a state's first step.
void CollectEvents(const Clip& clip, float from, float to, bool firstStep,
                   std::vector<const AnimatorController::ClipEvent*>& due) {
    if (clip.events.empty()) return;
    const bool loops = clip.loop && clip.length > 0;
    // In a looping clip of 2 s with an event at 0.5, a step from 1.5 to 4.5 covers laps 0 to 2.
    // The event falls at 0.5, 2.5 and 4.5, and the last two are due.
    const int firstLap = loops ? FloorToInt(from / clip.length) : 0;
    const int lastLap = loops ? FloorToInt(to / clip.length) : 0;
    for (int lap = firstLap; lap <= lastLap; ++lap) {
        for (const auto& event : clip.events) {
            const float time = lap * clip.length + event.time;
            // Leaving out the start keeps an event on the border of two steps from being called
            // twice. The first step has none before it, so it includes its start, or an event at 0
            // would be lost.
            if ((time > from || (firstStep && time == from)) && time <= to) due.push_back(&event);
        }
    }
}

}  // namespace

AnimatorPlayback::AnimatorPlayback(Asset<AnimatorController> controller, Component& animator)
    : _controller(std::move(controller)), _animator(animator) {
    Reset();
}

// Leaves the bound properties in place. Every layer is fresh and in state 0 again, so the next
// `Advance` writes the first state anew.
void AnimatorPlayback::Reset() {
    ++_resets;
    _values.clear();
    for (const auto& parameter : _controller->parameters) _values.push_back(parameter.initial);
    _pendingTriggers.clear();
    _layers.assign(_controller->layers.size(), {});
}

void AnimatorPlayback::Retire() {
    // Stops the layer loop of an `Advance` under way. Values and layers are kept, as that call may
    // still read them.
    ++_resets;
    _offsets.Clear();
}

void AnimatorPlayback::Bind() {
    // Each controller has a layer, so this is empty only before the first binding.
    if (!_properties.empty()) return;
    for (const auto& layer : _controller->layers) {
        auto& states = _properties.emplace_back();
        for (const auto& state : layer.states) states.push_back(BindClip(state.clip));
    }
}

std::vector<AnimatedProperty> AnimatorPlayback::BindClip(const Clip& clip) {
    Object& root = *_animator.GetObject();
    // Each track and event is tried by itself, so one missing path is reported while the rest of
    // the clip still plays.
    const auto reportingErrors = [&](auto bind) {
        try {
            bind();
        } catch (const ContentError& error) {
            Faults::Report(
                fmt::format("{} (clip \"{}\" on {})", error.In(_controller->File()), clip.name, root.Path()));
        }
    };
    std::vector<AnimatedProperty> properties;
    for (const Track& track : clip.tracks) reportingErrors([&] { properties.emplace_back(root, track, _offsets); });
    for (const ClipEvent& event : clip.events) reportingErrors([&] { CheckEvent(event); });
    return properties;
}

void AnimatorPlayback::CheckEvent(const ClipEvent& event) const {
    // Such a target goes unchecked; `Call` skips an event whose target comes back null.
    if (event.target.starts_with('?')) return;
    for (Component* component : FindAnimationTarget(*_animator.GetObject(), event.target)->GetComponents<Component>()) {
        if (component->FindMethod(event.method)) return;
    }
    throw ContentError("no component has the method \"" + event.method + "\"");
}

bool AnimatorPlayback::IsTrigger(int parameter) const {
    return _controller->parameters[parameter].type == AnimatorController::Parameter::Type::Trigger;
}

void AnimatorPlayback::SetParameter(int index, float value) {
    _values[index] = value;
    if (!IsTrigger(index)) return;
    // Keeps each trigger in the queue at most once and sends a repeated one to the back: setting
    // A, B, A leaves B, A. Setting 0 just takes it out.
    RemoveFirst(_pendingTriggers, index);
    if (value != 0) _pendingTriggers.push_back(index);
}

const AnimatorController::State& AnimatorPlayback::StateOf(int layer) const {
    return _controller->layers[layer].states[_layers[layer].state];
}

void AnimatorPlayback::Enter(int layer, int state, float normalizedTime) {
    // Replaces the whole record, so the layer is fresh, its blend starts over and entering the
    // current state restarts it. At 0.5 a clip of 4 s starts at 2 s, and its earlier events are
    // not called.
    _layers[layer] = {.state = state, .time = normalizedTime * _controller->layers[layer].states[state].clip.length};
}

void AnimatorPlayback::Advance(float seconds) {
    // Must come first, as `TakeTransitions` already writes properties.
    Bind();
    TakeTransitions();
    // Events come last, when nothing is left that their changes to this animator could upset.
    std::vector<const ClipEvent*> due;
    const int resets = _resets;
    // After a reset the remaining layers wait for the next `Advance`. Events gathered until then
    // are still called.
    for (int layer = 0; layer < Count(_layers) && resets == _resets; ++layer) AdvanceLayer(layer, seconds, due);
    for (const ClipEvent* event : due)
        Guarded(&_animator, "the animation event " + event->method, [&] { Call(*event); });
}

bool AnimatorPlayback::IsOpen(const Transition& transition, const Layer& layer) const {
    // `atEnd` was set by the previous `Advance`, so such a transition is taken one step after the
    // clip ends. Without conditions nothing else is required.
    return (!transition.atEnd || layer.atEnd) &&
           std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const auto& condition) { return condition.HoldsFor(_values[condition.parameter]); });
}

const AnimatorController::Transition* AnimatorPlayback::ChooseTransition(int layer) const {
    const Transition* best = nullptr;
    int bestRank = 0;
    for (const Transition& transition : StateOf(layer).transitions) {
        if (!IsOpen(transition, _layers[layer])) continue;
        // Starts behind every pending trigger. With jump and then hit waiting, a transition on
        // jump ranks 0, one on hit 1 and one without a trigger 2, so jump wins.
        int rank = Count(_pendingTriggers);
        for (const auto& condition : transition.conditions) {
            const int waiting = IndexOf(_pendingTriggers, condition.parameter);
            if (waiting >= 0) rank = std::min(rank, waiting);
        }
        // Equal ranks keep the transition that comes first in the list.
        if (best && rank >= bestRank) continue;
        best = &transition;
        bestRank = rank;
    }
    return best;
}

void AnimatorPlayback::TakeTransitions() {
    std::vector<int> takenTriggers;
    for (int layer = 0; layer < Count(_layers); ++layer) {
        const Transition* transition = ChooseTransition(layer);
        if (!transition) continue;
        for (const auto& condition : transition->conditions) {
            if (IsTrigger(condition.parameter)) takenTriggers.push_back(condition.parameter);
        }
        // A first state holds the resting values, so it is written even when it is left at once.
        if (_layers[layer].fresh && _layers[layer].state == 0) {
            for (AnimatedProperty& property : _properties[layer][0]) {
                property.Begin();
                property.Apply(0, 1);
            }
        }
        Enter(layer, transition->to);
    }
    // Cleared only after all layers have chosen, so that one trigger can move several layers in
    // the same frame.
    for (int trigger : takenTriggers) SetParameter(trigger, 0);
}

void AnimatorPlayback::AdvanceLayer(int index, float seconds, std::vector<const ClipEvent*>& due) {
    Layer& layer = _layers[index];
    const AnimatorController::State& state = StateOf(index);
    const Clip& clip = state.clip;
    const float speed = state.speed * (state.speedParameter < 0 ? 1 : _values[state.speedParameter]);
    const float before = layer.time;
    // A negative speed holds the clip where it is instead of running it backwards.
    layer.time += std::max(seconds * speed, 0.f);
    // Not scaled by the state's speed, so a blend takes equally long at any such speed.
    layer.blendTime += seconds;
    // Comes after the time has been counted, so `CurrentState` goes on past 1. `atEnd` stays true,
    // which keeps transitions at the end open.
    if (layer.settled) return;

    const bool firstStep = std::exchange(layer.fresh, false);
    const bool loops = clip.loop && clip.length > 0;
    const float weight = state.blend > 0 ? Clamp01(layer.blendTime / state.blend) : 1;
    const float clipTime = loops ? Repeat(layer.time, clip.length) : std::min(layer.time, clip.length);
    // In a loop of 2 s, the step from 1.9 to 2.1 sets it and the next, to 2.3, clears it. Without
    // a loop it stays set.
    layer.atEnd =
        loops ? FloorToInt(layer.time / clip.length) > FloorToInt(before / clip.length) : layer.time >= clip.length;
    // A clip shorter than its blend must go on writing until the full weight is reached.
    layer.settled = !loops && layer.atEnd && weight == 1;
    CollectEvents(clip, before, layer.time, firstStep, due);

    // The layer's record is complete by now and is not touched inside the loop, since a write may
    // reset it.
    for (AnimatedProperty& property : _properties[index][layer.state]) {
        if (firstStep) property.Begin();
        property.Apply(clipTime, weight);
    }
}

void AnimatorPlayback::Call(const ClipEvent& event) const {
    // Looked up at each call, since the objects may have changed after binding.
    if (Object* target = FindAnimationTarget(*_animator.GetObject(), event.target)) {
        target->CallMethod(event.method, {.value = event.argument});
    }
}

}  // namespace engine
