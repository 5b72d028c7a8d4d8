#pragma once

#include "engine/engine.h"

/// A component for engine tests: it has fields of most kinds, notes each call it gets, and runs a hook if one is set.
class Probe : public engine::Component {
public:
    enum class Mood { Grim = -2, Calm = 0, Merry = 7 };

    struct Pair {
        void Describe(engine::Fields& fields) {
            fields("count", count);
            fields("place", place);
        }
        int count = 0;
        Handle<engine::Object> place;
    };

    /// "Name.Call" for every call to any probe in this run, since it was last taken.
    static std::vector<std::string> TakeCalls() { return std::exchange(engine::Service<Journal>().calls, {}); }

    void Describe(engine::Fields& fields) override {
        fields("number", number);
        fields("text", text);
        fields("mood", mood);
        fields("tint", tint);
        fields("other", other, engine::optional);
        fields("pairs", pairs);
        fields("onPoke", onPoke);
        fields.Method("SetNumber", this, &Probe::SetNumber);
    }
    void SetNumber(float value) { number = value; }

    float number = 1;
    std::string text;
    Mood mood = Mood::Calm;
    Color tint;
    Handle<Probe> other;
    std::vector<Pair> pairs;
    Event<float> onPoke;

    std::map<std::string, std::function<void()>> hooks;

private:
    struct Journal {
        std::vector<std::string> calls;
    };

    void Note(const std::string& call) {
        engine::Service<Journal>().calls.push_back(Name() + '.' + call);
        if (hooks.contains(call)) hooks[call]();
    }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnQuit() override { Note("Quit"); }
};
