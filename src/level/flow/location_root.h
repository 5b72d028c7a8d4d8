#pragma once

#include "engine/engine.h"

class CustomerTarget;
class VisualUpgrades;

namespace Root {

/// The root of a location scene: where customers come and go, and what upgrades may change. Its object bears the
/// location's name, such as "1_cafe".
class Root : public engine::Component {
public:
    enum class Difficulty { Easy, Medium, Hard, Replayable };

    void Describe(engine::Fields& fields) override;

    Handle<CustomerTarget> CustomerGlobalSpawnPoint() const { return _customerGlobalSpawnPoint; }
    Handle<CustomerTarget> CustomerGlobalDespawnPoint() const { return _customerGlobalDespawnPoint; }
    Handle<CustomerTarget> CustomerGlobalForceDepawnPoint() const { return _customerGlobalForceDepawnPoint; }

    // The level that starts when this scene is opened on its own
    int debugPlayLevelNumber = 0;
    std::string debugPlayLevelLetter;
    Difficulty debugPlayLevelDifficulty = Difficulty::Easy;

    std::vector<Handle<engine::Object>> objectsWithUpgrades;
    std::vector<Handle<VisualUpgrades>> objectsWithVisualUpgrades;

private:
    void OnCreate() override;
    void OnEnable() override;

    Handle<CustomerTarget> _customerGlobalSpawnPoint;
    Handle<CustomerTarget> _customerGlobalDespawnPoint;
    Handle<CustomerTarget> _customerGlobalForceDepawnPoint;
};

}  // namespace Root
