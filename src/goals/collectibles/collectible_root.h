#pragma once

#include "engine/engine.h"

class Collectible;

/// Stands above the tree of collectibles, and shows it as the profile has it when the room opens.
class CollectibleRoot : public engine::Component {
public:
    virtual void RefreshCollectiblesChildren();
    void UpdateState();
    /// Stores it for the badge on the map.
    void UpdateCheapestUnlockedPrice();
    void UpdatePriceLabels();
    bool AreAllCollectiblesPurchased() const;

    /// The least price of what is on sale in these branches.
    static int CheapestOf(const std::vector<Handle<Collectible>>& branches);

    /// The names of the random objects that this visit already shows.
    std::vector<std::string> rolledRandomObjects;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnQuit() override;
    void Close();

    std::vector<Handle<Collectible>> _childrenCollectibles;
    bool _quitting = false;
};
