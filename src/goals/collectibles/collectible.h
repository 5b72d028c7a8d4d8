#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// A keepsake that the player buys on the collectibles screen.
class Collectible : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Both are translation keys.
    const std::string& CollectibleName() const { return _collectibleName; }
    const std::string& CollectibleDescription() const { return _collectibleDescription; }

    /// In premium currency.
    int Price() const { return _price; }
    const std::string& RequiredLevel() const { return _requiredLevel; }
    /// True as well when no level is required.
    bool RequiredLevelComplete() const;
    bool IsAffordable() const;
    bool CanBePurchased() const { return IsAffordable() && RequiredLevelComplete(); }

    Asset<engine::Sprite> purchaseImage;

private:
    std::string _collectibleName;
    std::string _collectibleDescription;
    int _price = 0;
    std::string _requiredLevel;
};
