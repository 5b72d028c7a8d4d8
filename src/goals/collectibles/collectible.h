#pragma once

#include "engine/engine.h"

/// A keepsake that the player buys on the collectibles screen.
class Collectible : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("collectibleName", _collectibleName); }

    /// A translation key.
    const std::string& CollectibleName() const { return _collectibleName; }

private:
    std::string _collectibleName;
};
