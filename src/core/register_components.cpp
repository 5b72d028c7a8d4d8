#include "app/register_components.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/main_manager.h"
#include "core/main_thread_actions.h"
#include "core/scenes_manager.h"

namespace {

/// Lives as long as one run of the game, and leaves the static values as it should find them.
struct StaticsOfTheRun {
    ~StaticsOfTheRun() {
        C::ResetToDefaults();
        MainManager::ResetToDefaults();
    }
};

}  // namespace

void RegisterCoreComponents(engine::Registry& registry) {
    engine::Service<StaticsOfTheRun>();
    registry.Add<EventManager>("EventManager");
    registry.Add<MainManager>("MainManager");
    registry.Add<MainThreadActions>("MainThreadActions");
    registry.Add<ScenesManager>("ScenesManager");
}
