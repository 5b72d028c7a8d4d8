#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// A piece of scenery that shows the bought level of an upgrade.
class VisualUpgrades : public engine::Component {
public:
    enum class VisualUpgradeMethod { OverrideSprite, AddNewSprites };
    using Sprites = std::vector<Asset<engine::Sprite>>;

    void Describe(engine::Fields& fields) override;

    const std::string& UpgradeUniqueId() const { return _upgradeUniqueId; }
    /// Counted from 1, unlike the levels below.
    int LevelToShowOnPremium() const { return _levelToShowOnPremium; }
    /// Empty for a level other than 0, 1 and 2.
    Sprites GetSpritesForLevel(int level) const;

    void Apply(int level);
    void OverrideSprite(Asset<engine::Sprite> newSprite);
    void AddNewSprites(const Sprites& newSprites);

private:
    std::string _upgradeUniqueId;
    int _levelToShowOnPremium = 3;
    VisualUpgradeMethod _visualUpgradeMethod = VisualUpgradeMethod::OverrideSprite;
    std::array<Sprites, 3> _spritesByLevel;
};
