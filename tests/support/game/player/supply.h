#pragma once

#include "engine/engine.h"

class Item;
class ItemCooker;
class ItemMaker;
class OperativeTarget;
class Stocker;
struct MakerRecipe;
struct Tactics;

/// Knows the recipes: works backwards from an item to the station that has to be visited next for it.
class Supply {
public:
    struct Step {
        explicit operator bool() const { return station != nullptr; }

        Handle<OperativeTarget> station;
        /// The visit puts one more thing on the tray.
        bool needsRoom = false;
        /// The visit only sets a cooker going, so it pays to make it early.
        bool startsCooking = false;
    };

    explicit Supply(const Tactics& tactics) : _tactics(tactics) {}

    /// Nothing while the item is cooking, or when the level has no way to make it.
    Step TowardsOneMore(Item* item) const { return Make(item, 0); }
    /// Towards refilling a stock or clearing a pile.
    Step TowardsRestocking(const Stocker& stocker) const { return Restock(stocker, 0); }
    /// Whether `part` goes into `item` at any stage.
    static bool GoesInto(const Item* part, const Item* item, int depth = 0);

private:
    Step Make(Item* item, int depth) const;
    Step Cook(ItemCooker& cooker, const MakerRecipe& recipe, int depth) const;
    Step Follow(ItemMaker& maker, const MakerRecipe& recipe, int depth) const;
    Step Restock(const Stocker& stocker, int depth) const;
    bool IsRunningOut(const Stocker* stocker) const;

    const Tactics& _tactics;
};
