#pragma once

#include <string>
#include <vector>

#include "engine/host/headless_host.h"
#include "engine/platform/platform.h"

#include "support/game/game.h"

/// A game that keeps its saves in a folder of the test's own and hands the messages it would show to the test, so
/// that a test can start it again and again on the same store.
struct GameInFolder {
    GameInFolder() = default;
    GameInFolder(const GameInFolder&) = delete;
    GameInFolder& operator=(const GameInFolder&) = delete;

    const engine::TemporaryFolder folder;
    std::vector<std::string> alerts;
    const GameOptions options{.beforeBoot = [this] {
        engine::Platform::SetPersistentDataFolder(folder.Path());
        engine::Platform::SetAlertPresenter(
            [this](const engine::Platform::Alert& alert) { alerts.push_back(alert.message); });
    }};
};
