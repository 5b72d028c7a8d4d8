// Checks all content for the mistakes that the game would meet only while playing, and prints each as
// "file:line: what". Exits with 1 when it finds any.

#include <cstdio>

#include "engine/scene/loading/tree_loader.h"

#include "app/register_components.h"
#include "checks.h"
#include "core/c.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"

namespace {

constexpr const char* kUsage = R"(usage: check-content [CONTENT_FOLDER]
  Checks the tables, scripts, scenes and templates of the content folder, by default the one that the game reads.
)";

/// The editions, as their configurations say; the free-to-play edition first, as it reads every level.
std::vector<Edition> ReadEditions(const Content& content) {
    std::vector<Edition> editions;
    for (const auto& [name, freeToPlay] : {std::pair{"free-to-play", true}, std::pair{"premium", false}}) {
        const std::string path = freeToPlay ? "config/free_to_play" : "config/premium";
        C::IF_ENABLE_FREE_TO_PLAY = freeToPlay;
        const Handle<engine::Object> original = engine::Templates::Load(path);
        const Handle<MainConfig> config = original ? original->GetComponent<MainConfig>() : nullptr;
        if (!config) {
            content.report.Add(content.TemplateFile(path), 0, "holds no MainConfig");
            continue;
        }
        Edition& edition = editions.emplace_back(Edition{.name = name,
                                                         .freeToPlay = freeToPlay,
                                                         .mainDocument = config->MainDocument(),
                                                         .levelsSheet = config->levelsWorksheet,
                                                         .chaptersSheet = config->chaptersWorksheet,
                                                         .configTemplate = path});
        for (const std::string& level : config->LevelsWithoutCombos())
            edition.configuredLevels.emplace_back("levelsWithoutCombos", level);
        if (freeToPlay) edition.configuredLevels.emplace_back("dailyTasksUnlockLevel", config->DailyTasksUnlockLevel());
    }
    return editions;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with('-'))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path folder = argc == 2 ? fs::path(argv[1]) : fs::path(engine::Files::DataFolder()) / "content";
    if (!fs::is_directory(folder / "tables")) {
        std::fprintf(stderr, "%s holds no tables\n", folder.c_str());
        return 2;
    }

    engine::Runtime runtime;
    RegisterGameComponents(engine::Service<engine::Registry>());
    // The game's reports of content land in its debug manager's lists, whence they are taken with their place.
    engine::Object::Create("Debug")->AddComponent<DebugManager>();

    // Each component loaded reports what it would find broken in play, where it is written.
    engine::TreeLoader::ReportBrokenFieldsOnLoad(true);

    Report report;
    const Content content(folder, report);
    CheckTemplates(content);
    CheckMenuScenes(content, runtime);
    Findings findings;
    findings.editions = ReadEditions(content);
    CheckLanguages(content, findings);
    CheckLevelTables(content, findings);
    const bool levelsRead =
        std::ranges::all_of(findings.editions, [](const Edition& edition) { return edition.levels != nullptr; });
    if (levelsRead) {
        CheckLevelColumns(content, findings);
        CheckTutorials(content, findings);
        CheckLocations(content, findings, runtime);
    }
    for (const std::string& message : TakeGameMessages()) report.Add(folder, 0, message);

    for (const std::string& line : report.Lines()) std::puts(line.c_str());
    if (!report.Lines().empty()) {
        std::fprintf(stderr, "%zu content mistake%s\n", report.Lines().size(), report.Lines().size() == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
