#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/track.h"
#include "engine/base/resources.h"

namespace engine {

/// The parameters, layers, states and clips of a file "animators/PATH.json". See docs/animation.md.
class AnimatorController {
public:
    struct Parameter {
        enum class Type { Trigger, Bool, Number };
        std::string name;
        Type type = Type::Trigger;
        float initial = 0;
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
        int parameter = 0;
        Test test = Test::NotEqual;
        float operand = 0;

        bool HoldsFor(float value) const;
    };

    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;
        bool atEnd = false;
    };

    struct ClipEvent {
        float time = 0;
        std::string target, method;
        Json argument;
    };

    struct Clip {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<ClipEvent> events;
    };

    struct State {
        std::string name;
        Clip clip;
        float speed = 1;
        /// The parameter that multiplies the speed, or -1.
        int speedParameter = -1;
        float blend = 0;
        /// Every way out, those that apply from any state included.
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        std::vector<State> states;

        int FindState(std::string_view stateName) const;
    };

    static Asset<AnimatorController> Load(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);

    /// -1 when there is none of that name.
    int FindParameter(std::string_view name) const;
    std::string File() const;

    std::string path;
    std::vector<Parameter> parameters;
    /// The first is the base layer; each has at least one state.
    std::vector<Layer> layers;
};

}  // namespace engine
