// The templates and the scenes of the locations: each loads without fault, every target can be reached from every
// node, and the levels played there name only objects that the scene has.

#include <regex>

#include "engine/animation/animator.h"

#include "checks.h"
#include "core/main_manager.h"
#include "level/world/paths/node.h"
#include "level/world/paths/path_target.h"
#include "level/world/spots/order_target_boat.h"
#include "stage.h"

namespace {

/// A fault that names its file, as "templates/world/x.json:12: what", is reported there; any other at `file`.
void ReportFaults(const Content& content, const fs::path& file, const fs::path& folder) {
    static const std::regex kPlace(R"(^((?:scenes|templates)/[^:]+\.json):(\d+):\s*(.*)$)");
    for (const std::string& message : TakeGameMessages()) {
        std::smatch place;
        if (std::regex_match(message, place, kPlace)) {
            content.report.Add(folder / place[1].str(), engine::ParseInt(place[2].str()).value_or(0), place[3].str());
        } else {
            content.report.Add(file, 0, message);
        }
    }
}

/// "Target from Node" for each way that the guides of the loaded graphs lack.
void CheckWays(const Content& content, const fs::path& file) {
    for (const auto& target : engine::FindAllOfType<PathTarget>(engine::Inactive::Include)) {
        const int line = LineOfObject(file, target->Name());
        if (!target->node || !target->guides) {
            content.report.Add(file, line,
                               fmt::format("{} on {} stands on no graph", target->TypeName(), target->Name()));
            continue;
        }
        for (const auto& node : target->node->GetObject()->Parent()->GetComponentsInChildren<Node>()) {
            if (!target->guides->contains(node)) {
                content.report.Add(file, line,
                                   fmt::format("{} cannot be reached from the node {}", target->Name(), node->Name()));
            }
        }
    }
}

}  // namespace

/// A boat without a speed stays where it is, and the game says so only when it is to sail.
void CheckBoats(const Content& content) {
    for (const std::string& path : engine::Files::List("templates", ".json")) {
        const Handle<engine::Object> original = engine::Templates::Load(path);
        if (!original) continue;
        const fs::path file = content.TemplateFile(path);
        for (const auto& boat : original->GetComponentsInChildren<OrderTargetBoat>(engine::Inactive::Include)) {
            // A template that builds on this one is reported only where it writes the speed itself.
            const int line = LineOfObject(file, "speed");
            if (boat->speed <= 0 && line > 0) {
                content.report.Add(file, line,
                                   fmt::format("OrderTargetBoat on {}: \"speed\" is {}, so the boat cannot sail",
                                               boat->Name(), boat->speed));
            }
        }
    }
}

void CheckTemplates(const Content& content) {
    for (const Handle<engine::Object>& original : engine::Templates::LoadAll("")) {
        for (const auto& animator : original->GetComponentsInChildren<engine::Animator>(engine::Inactive::Include)) {
            animator->Bind();
        }
    }
    ReportFaults(content, content.Folder() / "templates", content.Folder());
    CheckBoats(content);
}

void CheckMenuScenes(const Content& content, engine::Runtime& runtime) {
    // The menus' scene comes first, as the first scene's main menu looks in it for the stage of its transition.
    for (const char* scene : {"main", "boot"}) {
        engine::Scenes::LoadAsleep(scene);
        ReportFaults(content, content.SceneFile(scene), content.Folder());
    }
    for (const char* scene : {"main", "boot"}) engine::Scenes::UnloadAsync(scene);
    runtime.Frame(1.f / 60);
    ReportFaults(content, content.Folder() / "scenes", content.Folder());
}

void CheckLocations(const Content& content, const Findings& findings, engine::Runtime& runtime) {
    const fs::path& folder = content.Folder();

    // A location that is opened without a main manager boots the whole game; walking and props need these.
    engine::Object::Create("Main")->AddComponent<MainManager>()->SetEnabled(false);
    engine::Files::Override("scenes/check_managers.json", R"({"objects": [{ "name": "Managers", "components": {
        "EventManager": {}, "BalanceManager": {}, "BoosterManager": {}, "OrderManager": {} } }]})");
    engine::Scenes::Load("check_managers");
    ReportFaults(content, folder, folder);

    std::map<std::string, std::vector<std::pair<std::string, const Edition*>>> levelsOfScene;
    for (const auto& [level, edition] : findings.AllLevels()) {
        const ChapterSheetData* page = edition->chapters->FindLastPageOf(level);
        const bool hasScene = page && !page->mainScene.empty() && fs::exists(content.SceneFile(page->mainScene));
        if (hasScene) {
            levelsOfScene[page->mainScene].emplace_back(level, edition);
        } else {
            CheckLevel(content, findings, level, *edition, nullptr);
        }
    }
    for (const auto& [scene, levels] : levelsOfScene) {
        const fs::path file = content.SceneFile(scene);
        const Handle<engine::Scene> loaded = engine::Scenes::Load(scene);
        ReportFaults(content, file, folder);
        if (!loaded) continue;
        CheckWays(content, file);
        StageObjects sceneObjects;
        for (engine::Object* root : loaded->RootsView()) sceneObjects.Add(root);
        for (const auto& [level, edition] : levels) {
            StageObjects stage = sceneObjects;
            stage.Add(engine::Templates::Load(fmt::format("{}/{}", MainManager::LEVEL_DIRECTORY_PATH, level)).Get());
            ReportFaults(content, content.TemplateFile(fmt::format("{}/{}", MainManager::LEVEL_DIRECTORY_PATH, level)),
                         folder);
            CheckLevel(content, findings, level, *edition, &stage);
        }
        engine::Scenes::UnloadAsync(scene);
        runtime.Frame(1.f / 60);
        ReportFaults(content, file, folder);
    }
}
