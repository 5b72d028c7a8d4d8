/*
 * Keeps enabled animators in one system that advances them in the animation phase, and gives each
 * component a playback object that does the actual work. Methods that need it call `Playback()`
 * first, which builds it on demand and replaces it once the controller has changed. Names are
 * turned into indices here, and the playback works with indices alone. The setters all end in
 * `SetFloat`, the getters in `GetFloat`.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_playback.h"
#include "engine/engine.h"

namespace engine {
namespace {

/// Advances the enabled animators after the routines, so that what those set shows in the same frame.
class AnimatorSystem final : public System {
public:
    void Add(Animator* animator) {
        // An animator that is disabled and enabled again before the next sweep is still listed; a
        // second entry would advance it twice per frame.
        if (!Contains(_animators, animator)) _animators.push_back(animator);
    }

    void OnPhase(Phase phase) override {
        if (phase != Phase::Animation) return;
        // By index, since a clip or its events may enable more animators.
        for (size_t i = 0; i < _animators.size(); ++i) {
            Animator* animator = _animators[i];
            // Checked again for each entry, since an animator advanced earlier in this loop may
            // have disabled this one.
            if (IsIdle(animator)) continue;
            Guarded(animator, "animation",
                    [=] { animator->Advance(animator->UsesUnscaledTime() ? Time::RealDelta() : Time::Delta()); });
        }
        // Swept after the loop so that no index shifts during it. This is also why `OnDisable`
        // does not have to unregister.
        std::erase_if(_animators, IsIdle);
    }

private:
    static bool IsIdle(const Animator* animator) { return !animator || !animator->IsActiveAndEnabled(); }

    std::vector<Handle<Animator>> _animators;
};

}  // namespace

void Animator::Describe(Fields& fields) {
    fields("controller", _controller);
    fields("speed", _speed);
    fields("unscaledTime", _unscaledTime);
    fields.Method("SetTrigger", this, &Animator::SetTrigger);
    fields.Method("ResetTrigger", this, &Animator::ResetTrigger);
    // `PlayFromStart` takes the state alone; a pointer to `Play` would not carry its default
    // arguments.
    fields.Method("Play", this, &Animator::PlayFromStart);
    fields.Method("Rebind", this, &Animator::Rebind);
}

void Animator::OnEnable() { Service<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
    // Uses the member rather than `Playback()`, so that switching off never builds a playback.
    if (_playback && !GetObject()->IsActive()) _playback->Reset();
}

AnimatorPlayback* Animator::Playback() const {
    // Retiring also stops an `Advance` of the old playback that is still under way from going on
    // to its next layer.
    if (_playback && _playback->Controller() != _controller) std::exchange(_playback, nullptr)->Retire();
    // A separate test, so that a controller changed to null leaves no playback.
    if (!_playback && _controller)
        _playback = std::make_shared<AnimatorPlayback>(_controller, const_cast<Animator&>(*this));
    return _playback.get();
}

void Animator::SetController(Asset<AnimatorController> controller) {
    _controller = std::move(controller);
    // Retires the old playback now instead of at the next use.
    Playback();
}

void Animator::Rebind() {
    if (Playback()) _playback->Reset();
}

void Animator::Bind() {
    if (Playback()) _playback->Bind();
}

void Animator::Advance(float seconds) {
    // The copy outlives an event that changes the controller.
    if (Playback()) std::shared_ptr(_playback)->Advance(seconds * _speed);
}

// Reads the controller unchecked, so callers must have got a playback first.
void Animator::ReportUnknown(std::string_view kind, std::string_view name) const {
    Faults::Report(fmt::format("{} has no {} \"{}\" (on {})", _controller->File(), kind, name, GetObject()->Path()));
}

// Gives -1 silently without a controller and with a report for an unknown name. An index of 0 or
// more guarantees that `_playback` is set, which the callers rely on.
int Animator::RequireParameter(std::string_view name) const {
    if (!Playback()) return -1;
    const int index = _controller->FindParameter(name);
    if (index < 0) ReportUnknown("trigger or parameter", name);
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int index = RequireParameter(name); index >= 0) _playback->SetParameter(index, value);
}

float Animator::GetFloat(std::string_view name) const {
    const int index = RequireParameter(name);
    return index < 0 ? 0 : _playback->Parameter(index);
}

void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }

void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }

// Floats hold whole numbers exactly up to 16777216; 16777217 is stored as 16777216.
void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }

int Animator::GetInteger(std::string_view name) const { return RoundToInt(GetFloat(name)); }

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

bool Animator::HasTrigger(std::string_view name) const {
    // `HasParameter` must come first, as it rules out an index of -1.
    return HasParameter(name) && _controller->parameters[_controller->FindParameter(name)].type ==
                                     AnimatorController::Parameter::Type::Trigger;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Playback()) return;
    for (int each = 0; each < Count(_controller->layers); ++each) {
        // With "wave" only in layer 1, any layer skips 0 and enters 1, while asking for layer 0
        // finds nothing and is reported.
        const int index = layer == kAnyLayer || layer == each ? _controller->layers[each].FindState(state) : -1;
        if (index >= 0) return _playback->Enter(each, index, normalizedTime);
    }
    ReportUnknown("state", state);
}

bool Animator::HasState(std::string_view state) const {
    return _controller && std::any_of(_controller->layers.begin(), _controller->layers.end(),
                                      [=](const auto& layer) { return layer.FindState(state) >= 0; });
}

int Animator::LayerIndex(std::string_view name) const {
    return _controller ? IndexOfName(_controller->layers, name) : -1;
}

Animator::StateInfo Animator::CurrentState(int layer) const {
    if (!Playback() || !IsIndexOf(_controller->layers, layer)) return {};
    const AnimatorController::State& state = _playback->StateOf(layer);
    const float length = state.clip.length;
    // 3 s into a clip of 2 s gives 1.5. A clip without length counts as finished, which avoids
    // dividing by zero.
    return {state.name, state.clip.name, length, length > 0 ? _playback->LayerAt(layer).time / length : 1};
}

std::vector<std::string> Animator::ClipNames() const {
    std::vector<std::string> names;
    if (!_controller) return names;
    for (const auto& layer : _controller->layers) {
        // One entry per state, so a name that several states share is repeated.
        for (const auto& state : layer.states) names.push_back(state.clip.name);
    }
    return names;
}

}  // namespace engine
