/*
 * Starts the real game inside the test harness and drives it from content to content. Boot runs at
 * each start and writes the options into overridden files and static flags before the first scene
 * loads. The waiting methods poll the main manager until no scene is loading, and those that
 * switch content or start a level wait both before and after. The rest reads back what the game
 * has logged or shows.
 */
#include "support/game/game.h"

#include "engine/platform/device_clock.h"
#include "engine/widgets/rect_transform.h"

#include "app/register_components.h"
#include "core/c.h"
#include "debug/debug_manager.h"
#include "frontend/map/map_manager.h"
#include "tutorials/tutorial_manager.h"

namespace {

// Run after the switch, because the conditions waited for say nothing about the curtain.
constexpr float kCurtainSeconds = 0.6f;

void Boot(const GameOptions& options) {
    RegisterGameComponents(engine::Service<engine::Registry>());
    // Doubled braces are literal ones to fmt. The config goes in bare between the component's
    // braces, so it must be JSON members without braces of their own: "debugMode": true gives
    // {"MainConfig": {"debugMode": true}}, and an empty config gives {}.
    engine::Files::Override(
        "templates/config/edition.json",
        fmt::format(R"({{"name": "MainConfig", "template": "config/{}", "components": {{"MainConfig": {{{}}}}}}})",
                    options.edition == Edition::Premium ? "premium" : "free_to_play", options.config));
    if (!options.showSplash) {
        engine::Files::Override("scenes/splash.json", R"({"objects": []})");
        MainManager::splashAssetsReady = MainManager::splashScreensDone = true;
    }
    // Comes after the overrides above, so a test can replace them, and before the first scene,
    // which would otherwise load without its changes.
    if (options.beforeBoot) options.beforeBoot();
    if (!options.askConsent) C::SetPrivacyPolicyAccepted(true);
    engine::Scenes::Load(C::FirstSceneName);
}

}  // namespace

void SetDeviceClockToAnAfternoon() { engine::DeviceClock::Set({2026, 6, 10, 14, 0, 0}); }

// The options are captured by copy, so they outlive the constructor's argument and serve each
// later start as well.
Game::Game(GameOptions options) : Harness([options] { Boot(options); }) {}

void Game::RunUntilContent(ContentType content, float timeoutSeconds) {
    // Both halves are needed: the content type alone does not tell that its scene has finished
    // loading.
    RunUntil([content] { return M::MM()->GetContentType() == content && !M::MM()->IsLoadingScene(); }, timeoutSeconds,
             "the content " + engine::EnumName(content));
    RunSeconds(kCurtainSeconds);
}

void Game::RunUntilIdle() {
    RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen && !M::MM()->IsLoadingScene(); }, 60,
             "a loaded content");
}

void Game::GoTo(ContentType content) {
    RunUntilIdle();
    M::MM()->PlayContent(content, M::MM()->GetContentType());
    RunUntilContent(content);
}

void Game::StartLevel(const std::string& level, int difficulty, TimelineType firstTimeline) {
    RunUntilIdle();
    // The last argument is false only for a level that starts with its intro.
    MapManager::OnPlayClick(level, difficulty, firstTimeline, firstTimeline != TimelineType::Intro);
    RunUntilIdle();
}

std::vector<std::string> Game::DiagnosticLog() const {
    std::vector<std::string> lines = C::ReadLinesFromFile(C::LOG_FILE_DIRECTORY() + "/" + C::LOG_FILE_NAME);
    lines.pop_back();  // what follows the last line feed
    return lines;
}

std::vector<std::string> Game::TakeProblems() {
    std::vector<std::string> problems;
    for (auto* log : {&M::DM()->errorLog, &M::DM()->warningLog, &M::DM()->timelineErrorLog}) {
        // The exchange leaves each log empty, so the next call returns only newer entries. They
        // come grouped by log, not in order of time.
        std::ranges::move(std::exchange(*log, {}), std::back_inserter(problems));
    }
    return problems;
}

std::vector<engine::Rect> Game::LessonLights() {
    std::vector<engine::Rect> lights;
    for (const Handle<engine::Object>& spot : M::TutorialManager()->GetAvailableSpotLights()) {
        if (spot->IsActive()) lights.push_back(engine::RectTransform::Of(spot)->ScreenBounds());
    }
    return lights;
}
