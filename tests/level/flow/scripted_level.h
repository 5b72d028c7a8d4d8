#pragma once

#include "core/event_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "support/game/game.h"

/// A level of the test's own making, played by the real game in the sampler location.
class ScriptedLevel : public testing::Test, public engine::Tracked {
protected:
    /// Rows of "event|delay|actor|place|arg|text|duration|textModifier|cond"; trailing cells may be left out.
    using Script = std::vector<std::string>;
    using Texts = std::vector<std::string>;

    struct Plan {
        Edition edition = Edition::Premium;
        std::string type = "TM";
        std::string flags = "SU";
        Script intro = {};
        Script gameplay = {};
        Script outro = {};
        /// The children of the level object, as the elements of a JSON list.
        std::string objects = {};
        /// Changes to the sampler's objects, as the members of a JSON object.
        std::string overrides = {};
        /// Rows of "modifier|value".
        Texts modifiers = {};
        /// Overrides further files before the game boots.
        std::function<void()> beforeBoot = {};
    };

    static constexpr const char* kLevel = "1_1";
    /// Keeps a script running for longer than any test.
    static constexpr const char* kLongWait = "STOCKER|900";

    /// Runs until the level has been set up; its first script begins with the next frame. Stars come at 100, 200, 300.
    void Load(const Plan& plan);
    /// Loads the level and runs until its first script has been built.
    void Start(const Plan& plan);
    void RunUntilStep(TimelineType step);
    /// The errors that the scripts have reported since the last call.
    static Texts TakeScriptErrors();

    static Handle<Timeline> Running() { return M::LM()->currentTimeline; }
    static Handle<MinigameTimeManagement> Gameplay() { return M::LM()->MainGameplay(); }
    template <class T>
    static Handle<T> Find(const std::string& name) {
        return M::LM()->FindObject(name)->GetComponent<T>();
    }

    std::optional<Game> game;
    /// The row and the game time of each event started, in order.
    std::vector<int> startedRows;
    std::vector<double> startTimes;
};
