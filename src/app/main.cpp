/*
 * Runs the game on a desktop, registering its components before the first scene needs them and
 * turning any standard exception that escapes into a logged error and a failing exit code.
 */
#include <cstdlib>

#include "engine/engine.h"
#include "engine/host/desktop_host.h"

#include "app/register_components.h"
#include "core/c.h"

int main() try {
    engine::RunOnDesktop("Cloudberry Junction", [] {
        RegisterGameComponents(engine::Service<engine::Registry>());
        if (!engine::Scenes::Load(C::FirstSceneName)) throw std::runtime_error("its data is missing or broken");
    });
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::Log::Error(fmt::format("Cloudberry Junction cannot run: {}", error.what()));
    return EXIT_FAILURE;
}
