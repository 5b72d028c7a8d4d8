#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/resources.h"
#include "engine/scene/component.h"

namespace engine {

class AnimatorController;
class AnimatorPlayback;

/// Plays a controller's state machines on its object and those below it. See docs/animation.md.
///
/// Disabling it holds it where it is; deactivating its object resets it. A name that the controller does not know is a
/// reported fault. Without a controller every operation does nothing.
class Animator final : public Component {
public:
    static constexpr int kAnyLayer = -1;

    struct StateInfo {
        std::string name;
        std::string clip;
        /// The clip's length in seconds.
        float length = 0;
        /// 1 at the end of the clip; it goes on counting after that.
        float normalizedTime = 0;
    };

    void Describe(Fields& fields) override;

    const Asset<AnimatorController>& Controller() const { return _controller; }
    /// Starts afresh, unless it is the controller in use.
    void SetController(Asset<AnimatorController> controller);
    /// Puts every layer in its first state and every parameter at its initial value.
    void Rebind();
    /// Looks up every path, field and method now and reports those that are missing. Playing does it by itself.
    void Bind();

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Parameters. Pending triggers are taken in the order they were set, one per layer and frame.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// For a trigger, whether it is still pending.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    bool HasTrigger(std::string_view name) const;

    // States
    /// Starts the state at once, in the given layer or the first that has it.
    void Play(std::string_view state, int layer = kAnyLayer, float normalizedTime = 0);
    bool HasState(std::string_view state) const;
    /// -1 when there is no such layer. The base layer is 0.
    int LayerIndex(std::string_view name) const;
    /// Empty when there is no such layer.
    StateInfo CurrentState(int layer = 0) const;
    std::vector<std::string> ClipNames() const;

    /// Moves time on by hand, as the engine does once per frame.
    void Advance(float seconds);

private:
    void OnEnable() override;
    void OnDisable() override;
    void PlayFromStart(const std::string& state) { Play(state); }
    /// Null without a controller.
    AnimatorPlayback* Playback() const;
    /// These two report a name that the controller does not know.
    int RequireParameter(std::string_view name) const;
    void ReportUnknown(std::string_view kind, std::string_view name) const;

    Asset<AnimatorController> _controller;
    float _speed = 1;
    bool _unscaledTime = false;
    mutable std::shared_ptr<AnimatorPlayback> _playback;
};

}  // namespace engine
