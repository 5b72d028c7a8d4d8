/*
 * Turns animator files into controllers in two stages. `Declarations` first merges a file with
 * those it extends, still as JSON, so that overriding is settled before any name is resolved.
 * `Load` then builds the parameters, and after them the layers, whose states and transitions refer
 * to parameters and states by index. That order is required, because each lookup searches what has
 * been built so far. Bad content ends the load through `Fail`, which the code relies on not to
 * return.
 */
#include "engine/animation/animator_controller.h"

#include "engine/engine.h"

namespace engine {
namespace {

using Controller = AnimatorController;
using ParameterType = Controller::Parameter::Type;
using Test = Controller::Condition::Test;

constexpr const char* kFolder = "animators/";
constexpr const char* kBaseLayer = "Base";
// This depth is what ends a cycle of files: eight bases in a row pass, a ninth is reported.
constexpr int kMaxExtendsDepth = 8;
// Compared as whole words, so "<" cannot be mistaken for the start of "<=".
constexpr std::pair<std::string_view, Test> kTests[] = {{"==", Test::Equal},  {"!=", Test::NotEqual},
                                                        {"<", Test::Less},    {"<=", Test::LessOrEqual},
                                                        {">", Test::Greater}, {">=", Test::GreaterOrEqual}};

std::string FileOf(const std::string& path) { return kFolder + path + ".json"; }

/// What a file and those it extends declare, before any name is looked up.
struct Declarations {
    OrderedMap<std::string, Json> parameters;
    std::vector<std::string> triggers;
    // Seeded with the base layer, so that it comes first whatever layers the files name and exists
    // even when they declare no state.
    OrderedMap<std::string, OrderedMap<std::string, Json>> layers{{kBaseLayer, {}}};

    void Add(const Json& file, int depth = 0) {
        file.AllowOnly({"extends", "parameters", "triggers", "states", "layers"});
        // Bases go in before the file's own entries, so the file overrides them, and a later base
        // overrides an earlier one. If a base sets a parameter to 1 and this file sets it to 2,
        // the result is 2.
        for (const std::string& base : ReadNames(file, "extends")) {
            const std::optional<Json> baseFile = Files::ReadJson(FileOf(base));
            if (!baseFile) file.At("extends").Fail("there is no animator \"" + base + "\"");
            if (depth == kMaxExtendsDepth) file.At("extends").Fail("\"" + base + "\" extends itself");
            Add(*baseFile, depth + 1);
        }
        if (const Json* json = file.Find("parameters")) {
            for (const auto& [name, initial] : json->Members()) parameters[name] = initial;
        }
        AddTriggers(file, "triggers");
        if (const Json* states = file.Find("states")) AddStates(kBaseLayer, *states);
        if (const Json* json = file.Find("layers")) {
            for (const auto& [name, states] : json->Members()) AddStates(name, states);
        }
    }

    void AddStates(const std::string& layer, const Json& states) {
        for (const auto& [name, state] : states.Members()) {
            // Replaces the whole state, without merging: a file that repeats a base's state only
            // to change "loop" loses its tracks unless it lists them again.
            layers[layer][name] = state;
            // Naming a trigger in "on" is enough to declare it, which lets `ReadWaysIn` look it up
            // without a check. It stays declared when another file replaces the state.
            AddTriggers(state, "on");
        }
    }

    void AddTriggers(const Json& json, std::string_view key) {
        for (const std::string& name : ReadNames(json, key)) {
            if (!Contains(triggers, name)) triggers.push_back(name);
        }
    }
};

int RequireParameter(const Controller& controller, const std::string& name, const Json& place) {
    const int index = controller.FindParameter(name);
    if (index < 0) place.Fail("there is no parameter \"" + name + "\"");
    return index;
}

int RequireState(const Controller::Layer& layer, const std::string& name, const Json& place) {
    const int index = layer.FindState(name);
    if (index < 0) place.Fail("there is no state \"" + name + "\"");
    return index;
}

Controller::Condition ReadCondition(const Controller& controller, const std::string& text, const Json& place) {
    const std::vector<std::string> words = SplitNonEmpty(text, " ");
    if (words.size() == 1) {
        // "grounded" becomes "not equal to 0" and "!grounded" becomes "equal to 0", with the
        // operand left at 0. As an offset, `negated` is 1 or 0 and so cuts off just the "!".
        const bool negated = words[0].starts_with('!');
        return {RequireParameter(controller, words[0].substr(negated), place), negated ? Test::Equal : Test::NotEqual};
    }
    // Stays empty unless there are three words and the last is a number. The loop tests it before
    // it reads `words[1]`, so an empty text or "speed > fast" ends in the failure below.
    const std::optional<float> operand = words.size() == 3 ? ParseFloat(words[2]) : std::nullopt;
    for (const auto& [sign, test] : kTests) {
        if (operand && sign == words[1]) return {RequireParameter(controller, words[0], place), test, *operand};
    }
    place.Fail("\"" + text + "\" is no condition");
}

std::vector<Controller::Condition> ReadConditions(const Controller& controller, const Json& json) {
    std::vector<Controller::Condition> conditions;
    for (const std::string& text : ReadNames(json, "when")) conditions.push_back(ReadCondition(controller, text, json));
    return conditions;
}

Controller::ClipEvent ReadEvent(const Json& json) {
    const std::vector<Json>& items = json.Items();
    if (items.size() != 2 && items.size() != 3)
        json.Fail("an event is [seconds, method] or [seconds, method, argument]");
    const std::string& call = items[1].AsString();
    // Split at the last colon: "Body/Arm:Swing" calls "Swing" on "Body/Arm", and a plain "Swing"
    // has an empty target.
    const size_t colon = call.rfind(':');
    const bool hasTarget = colon != std::string::npos;
    return {items[0].AsFloat(), hasTarget ? call.substr(0, colon) : "", hasTarget ? call.substr(colon + 1) : call,
            items.size() == 3 ? items[2] : Json()};
}

// The clip may already hold what "like" copied: events are added to those, and length and loop
// keep their values unless something here raises or replaces them.
void ReadClip(const Json& json, Controller::Clip& clip) {
    ReadTracks(json, clip.tracks);
    if (const Json* events = json.Find("events")) {
        for (const Json& event : events->Items()) clip.events.push_back(ReadEvent(event));
    }
    // Both the last event's time below and the order of calls during playback depend on this.
    // Being stable, it keeps events of equal time in the order they were read.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });

    for (const Track& track : clip.tracks) clip.length = std::max(clip.length, track.End());
    const float lastEvent = clip.events.empty() ? 0 : clip.events.back().time;
    // With tracks ending at 0.8 and an event at 1.2, the length is 1.2. A "length" of 1 would then
    // fail and one of 2 would pass; it may cut tracks short, but not events.
    clip.length = std::max(clip.length, lastEvent);
    if (const Json* length = json.Find("length")) {
        clip.length = length->AsFloat();
        if (clip.length < lastEvent) length->Fail("the clip ends before its last event");
    }
    if (const Json* loop = json.Find("loop")) clip.loop = loop->AsBool();
}

Controller::State ReadState(const Controller& controller, const Controller::Layer& layer, const std::string& name,
                            const Json& json) {
    // "on", "when", "from", "next" and "transitions" are accepted here but read only once all
    // states of the layer exist.
    json.AllowOnly({"on", "when", "from", "next", "transitions", "blend", "loop", "speed", "clip", "like", "length",
                    "ease", "tracks", "events"});
    Controller::State state{.name = name};
    // Copies the clip only, not blend, speed or transitions. The layer holds just the states read
    // so far, so "like" must name an earlier one.
    if (const Json* like = json.Find("like"))
        state.clip = layer.states[RequireState(layer, like->AsString(), *like)].clip;
    ReadClip(json, state.clip);
    // Set after the copy, so that a state made with "like" does not keep the other clip's name.
    state.clip.name = json.Find("clip") ? json.At("clip").AsString() : name;
    if (const Json* blend = json.Find("blend")) state.blend = blend->AsFloat();
    if (const Json* speed = json.Find("speed")) {
        if (speed->IsString()) {
            // `speed` stays 1 here, so the parameter alone sets the pace.
            state.speedParameter = RequireParameter(controller, speed->AsString(), *speed);
        } else {
            state.speed = speed->AsFloat();
        }
    }
    return state;
}

/// Turns "on", "when" and "from" into ways out of the states that they apply to.
void ReadWaysIn(const Controller& controller, Controller::Layer& layer, int to, const Json& json) {
    std::vector<Controller::Transition> ways;
    const std::vector<Controller::Condition> conditions = ReadConditions(controller, json);
    // One way per trigger, each with all the conditions: "on" with jump and hop and "when" with
    // grounded gives grounded and jump, or grounded and hop.
    for (const std::string& trigger : ReadNames(json, "on")) {
        ways.push_back({to, conditions});
        // The default test, "not equal to 0", holds while the trigger is pending.
        ways.back().conditions.push_back({controller.FindParameter(trigger)});
    }
    const bool triggered = !ways.empty();
    // With neither "on" nor "when" there is no way in from here; the state is then reached by
    // "next", "transitions", `Play` or by being first.
    if (!triggered && !conditions.empty()) ways.push_back({to, conditions});

    const std::vector<std::string> sources = ReadNames(json, "from");
    // Checked beforehand, since a misspelt name would otherwise just match no state below.
    for (const std::string& source : sources) RequireState(layer, source, json);
    for (Controller::State& state : layer.states) {
        // A condition that goes on holding must not restart its own state every frame.
        const bool applies = sources.empty() ? triggered || &state != &layer.states[to] : Contains(sources, state.name);
        if (applies) state.transitions.insert(state.transitions.end(), ways.begin(), ways.end());
    }
}

// Runs after all ways in have been added. Order counts, because `ChooseTransition` prefers the
// earlier of two equals.
void ReadWaysOut(const Controller& controller, Controller::Layer& layer, int from, const Json& json) {
    std::vector<Controller::Transition>& ways = layer.states[from].transitions;
    if (const Json* transitions = json.Find("transitions")) {
        for (const Json& way : transitions->Items()) {
            way.AllowOnly({"to", "when", "atEnd"});
            ways.push_back({RequireState(layer, way.At("to").AsString(), way), ReadConditions(controller, way),
                            way.Find("atEnd") && way.At("atEnd").AsBool()});
        }
    }
    // Needs nothing but the end of the clip, and comes last so that an equally ranked transition
    // goes before it.
    if (const Json* next = json.Find("next")) ways.push_back({RequireState(layer, next->AsString(), *next), {}, true});
}

Controller::Layer ReadLayer(const Controller& controller, const std::string& name,
                            const OrderedMap<std::string, Json>& states) {
    Controller::Layer layer{.name = name};
    // Three passes: transitions store state indices and may point to later states, so every state
    // must exist before the first is read.
    for (const auto& [stateName, json] : states) layer.states.push_back(ReadState(controller, layer, stateName, json));
    for (const auto& [stateName, json] : states) ReadWaysIn(controller, layer, layer.FindState(stateName), json);
    for (const auto& [stateName, json] : states) ReadWaysOut(controller, layer, layer.FindState(stateName), json);
    // Playback starts each layer in state 0, so a layer without states gets an empty one.
    if (layer.states.empty()) layer.states.emplace_back();
    return layer;
}

}  // namespace

bool AnimatorController::Condition::HoldsFor(float value) const {
    switch (test) {
        case Test::Equal: return value == operand;
        case Test::NotEqual: return value != operand;
        case Test::Less: return value < operand;
        case Test::LessOrEqual: return value <= operand;
        case Test::Greater: return value > operand;
        case Test::GreaterOrEqual: return value >= operand;
    }
    return false;
}

int AnimatorController::Layer::FindState(std::string_view stateName) const { return IndexOfName(states, stateName); }

int AnimatorController::FindParameter(std::string_view name) const { return IndexOfName(parameters, name); }

std::string AnimatorController::File() const { return FileOf(path); }

Asset<AnimatorController> AnimatorController::Load(const std::string& path) {
    const std::optional<Json> file = Files::ReadJson(FileOf(path));
    // A missing file gives null, whereas a missing base is a failure.
    if (!file) return nullptr;
    Declarations declared;
    declared.Add(*file);

    auto controller = std::make_shared<AnimatorController>();
    controller->path = path;
    for (const auto& [name, initial] : declared.parameters) {
        // Both kinds share one list that is searched by name, so a name can mean only one of them.
        if (Contains(declared.triggers, name)) initial.Fail("\"" + name + "\" is also a trigger");
        controller->parameters.push_back(initial.IsBool()
                                             ? Parameter{name, ParameterType::Bool, float(initial.AsBool())}
                                             : Parameter{name, ParameterType::Number, initial.AsFloat()});
    }
    // The defaults make it a trigger with an initial 0, that is, not pending.
    for (const std::string& name : declared.triggers) controller->parameters.push_back({name});
    // The controller is passed while still incomplete; `ReadLayer` needs only its parameters,
    // which are all there by now.
    for (const auto& [name, states] : declared.layers)
        controller->layers.push_back(ReadLayer(*controller, name, states));
    return controller;
}

std::vector<std::string> AnimatorController::List(const std::string& folder) {
    const std::string prefix = folder.empty() ? "" : folder + "/";
    std::vector<std::string> paths = Files::List(kFolder + folder, ".json");
    // Puts the folder back in front, as `Load` expects: in "npc", "guard" becomes "npc/guard".
    for (std::string& each : paths) each.insert(0, prefix);
    return paths;
}

}  // namespace engine
