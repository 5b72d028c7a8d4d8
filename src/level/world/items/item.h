#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// One kind of thing that can be ordered, made or carried. Each kind is one object of the level, known by its name.
class Item : public engine::Component {
public:
    enum class Type {
        Service = -3,  ///< Ordered, and served by being there.
        AutoServe,     ///< Flies from its station straight to the customer.
        Virtual,       ///< An intermediate result between two stations.
        Default,
        Food,
        Drink,
        Text,
        Minigame,  ///< Ordered, and served by playing the minigame on its object.
    };

    void Describe(engine::Fields& fields) override;

    bool IsReal() const { return type >= Type::Default; }
    bool IsVirtual() const { return type == Type::Virtual; }
    /// Served without being carried.
    bool NeedsNoTray() const { return type == Type::Service || type == Type::Minigame; }
    /// Its picture in the tray and in bubbles.
    Asset<engine::Sprite> GetInventorySprite() const;

    Type type = Type::Default;
    Asset<engine::Sprite> inventorySprite;
    std::string consumeAnimation;
};

/// The sprite that the component's object shows, or none.
Asset<engine::Sprite> OwnSprite(const engine::Component& component);
