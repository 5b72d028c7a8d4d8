#pragma once

#include "engine/engine.h"

/// Loads and unloads single scenes beside the first one.
class ScenesManager : public engine::Component {
public:
    Routine LoadScene(std::string sceneName);
    Routine UnloadScene(std::string sceneName);

    /// Gathers each scene under one togglable root named after it, so that a script can show and hide it whole.
    void MakeScenesTogglable(const std::vector<std::string>& sceneNames);
};
