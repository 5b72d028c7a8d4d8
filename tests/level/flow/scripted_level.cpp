/*
 * Builds a small level out of overridden tables and JSON files and boots the real game into it.
 * Load hands the game a callback that writes the files before the boot, then records the script
 * events and runs until the level is set up; Start goes on until a script exists. A test may call
 * either more than once, and each call replaces the game and empties the records.
 */
#include "scripted_level.h"

#include "debug/debug_manager.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/hud/ingame_menu.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "ui/ui_manager.h"

namespace {

// The rows of the main tables spell this name out, so it has to change there as well.
constexpr const char* kDocument = "Scripted";

// Takes the rows by value because the header is inserted in front of them; without rows, the sheet
// consists of its header alone.
void OverrideWithHeader(const std::string& worksheet, const std::string& header, std::vector<std::string> rows) {
    rows.insert(rows.begin(), header);
    OverrideSheet(kDocument, worksheet, rows);
}

void OverrideScript(const std::string& worksheet, const std::vector<std::string>& rows) {
    OverrideWithHeader(worksheet, "#event|#delay|#actor|#place|#arg|#text|#duration|#textModifier|#cond", rows);
}

// Cells are matched to the header by position. The flags fill #E and the limits 100, 200 and 300
// fill #S1E to #S3E, while the #M and #H columns get only an X and zeros.
void OverrideMainTables(const std::string& type, const std::string& flags) {
    const auto level = [&](std::string_view id, std::string_view unlockedBy) {
        return fmt::format("{}|1|{}|{}|Scripted|Scripted||||{}|X|X|100|200|300|0|0|0|0|0|0|0|1|1|1|||", id, unlockedBy,
                           type, flags);
    };
    // Both levels use the same document. Load writes scripts for 1_1 only, so a test that plays
    // 1_2 has to add its sheets through beforeBoot.
    OverrideSheet("MainDocument", "Levels",
                  {"#level|#number|#unlockedBy|#type|#storyDocument|#gameplayDocument|#enviroLabel|#enviroBefore|"
                   "#enviroAfter|#E|#M|#H|#S1E|#S2E|#S3E|#S1M|#S2M|#S3M|#S1H|#S2H|#S3H|#SR|#DE|#DM|#DH|#replayable|"
                   "#navbarButtonColor|#debug",
                   level("1_1", ""), level("1_2", "1_1")});
    OverrideSheet("MainDocument", "Chapters",
                  {"#id|#navbar|#episode|#chapter|#map|#levels|#flags|#mainScene|#locationGroup|#gameplayDocument|"
                   "#storyDocument",
                   "page|nb1|episode_0|season_0|1_sampler|1_1 1_2||sampler|group|Scripted|Scripted"});
    OverrideSheet("MainDocument", "Tutorials", {});
}

}  // namespace

void ScriptedLevel::Load(const Plan& plan) {
    // Holds its own copy of the plan, so it does not depend on how long the caller's plan lives.
    const auto writeLevel = [plan] {
        OverrideMainTables(plan.type, plan.flags);
        OverrideScript("Intro 1", plan.intro);
        OverrideScript("1", plan.gameplay);
        OverrideScript("Outro 1", plan.outro);
        // ScoringTest counts on these 10 and 20 points.
        OverrideWithHeader("Orders", "#object|#1|#points", {"Tea|drinks|10", "Tart|cakes|20"});
        OverrideWithHeader("Customers", "#object|#1", {"Otter|guests"});
        OverrideWithHeader("OrderTargets", "#object|#1", {});
        OverrideWithHeader("Critter", "#object|#1", {"Snail|x"});
        OverrideWithHeader("LevelModifiers", "#modifier|#1", plan.modifiers);
        engine::Files::Override("templates/Level/1_1.json",
                                R"({"template": "level/base", "children": [)" + plan.objects + "]}");
        engine::Files::Override("scenes/sampler.json", R"({"objects": [{"template": "world_sampler", "overrides": {)" +
                                                           plan.overrides + "}}]}");
        // Comes after the fixture's own overrides, so a test adds its files on top of a complete
        // level.
        if (plan.beforeBoot) plan.beforeBoot();
        MainManager::SetSceneName(kLevel);
    };
    // The old game goes before the records are cleared, so nothing it does while closing down can
    // end up in the new ones.
    game.reset();
    startedRows.clear();
    startTimes.clear();
    game.emplace(GameOptions{
        .edition = plan.edition,
        .config = R"("debugMode": true, "firstLevel": "1_1", "levelsWithoutMap": 0, "chaptersWorksheet": "Chapters",
                     "levelsWorksheet": "Levels", "loadingScreenMinTime": 0.1, "outroDelay": 1)",
        .beforeBoot = writeLevel});
    M::DM()->debugPopup = nullptr;  // it would pause the level at every warning
    // Subscribed before the first script begins, so its first row is recorded too. The two lists
    // grow together: the same index means the same event. Rows count from 0 below the header.
    M::EM()->TimelineEventStarted.Subscribe(this, [this](TimelineEvent* event) {
        startedRows.push_back(event->sourceRow);
        startTimes.push_back(engine::Time::Now());
    });
    game->RunUntil([] { return M::LM()->LevelID() == kLevel; }, 10, "the level");
    // Like the tutorials table, the lessons of the level's menu belong to the shipped levels.
    for (const Handle<UITutorialSequence>& lesson :
         M::UI()->gamePlayMenu->GetObject()->GetComponentsInChildren<UITutorialSequence>(engine::Inactive::Include)) {
        // Disabling keeps a lesson from starting; stopping the routines ends what it has already
        // begun.
        lesson->SetEnabled(false);
        lesson->StopAllRoutines();
    }
}

void ScriptedLevel::Start(const Plan& plan) {
    Load(plan);
    game->RunUntil([] { return Running() != nullptr; }, 10, "a script");
}

void ScriptedLevel::RunUntilStep(TimelineType step) {
    // No script runs between two steps, so Running() has to be tested before its type is read.
    game->RunUntil([step] { return Running() && Running()->type == step; }, 30, engine::EnumName(step));
}

ScriptedLevel::Texts ScriptedLevel::TakeScriptErrors() { return std::exchange(M::DM()->timelineErrorLog, {}); }
