#include <cstdlib>

#include "engine/engine.h"
#include "engine/host/desktop_host.h"

#include "app/register_components.h"
#include "core/c.h"

int main() try {
    engine::DesktopHost host("Cloudberry Junction");
    RegisterGameComponents(engine::Service<engine::Registry>());
    if (!engine::Scenes::Load(C::FirstSceneName)) return EXIT_FAILURE;
    host.Run();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::Log::Error(fmt::format("Cloudberry Junction cannot run: {}", error.what()));
    return EXIT_FAILURE;
}
