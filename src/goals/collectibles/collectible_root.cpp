/*
 * Prepares the collectibles tree when its object is created, and settles it when the object is
 * disabled or the scene quits. The list of top nodes is refreshed before their state is updated,
 * because the update walks that list. Each state update ends by storing the cheapest available
 * price in the profile.
 */
#include "goals/collectibles/collectible_root.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "goals/collectibles/collectible.h"
#include "profile/player_profile.h"
#include "ui/camera/camera_manager.h"

void CollectibleRoot::OnCreate() {
    M::CM()->InitMenuCalculation(true);
    RefreshCollectiblesChildren();
    UpdateState();
}

void CollectibleRoot::OnDisable() {
    // After OnQuit the closing work is already done, so the flag keeps it from running a second
    // time.
    if (!_quitting && M::MM()) Close();
}

void CollectibleRoot::OnQuit() {
    // By the time the scene is taken down, the managers may be gone.
    _quitting = true;
    Close();
}

void CollectibleRoot::Close() {
    // Purchases still waiting for their animation are announced first, before the refresh sets the
    // nodes up anew.
    for (const auto& top : _childrenCollectibles) top->AnnouncePendingPurchases();
    RefreshCollectiblesChildren();
    UpdateState();
}

void CollectibleRoot::RefreshCollectiblesChildren() {
    _childrenCollectibles.clear();
    for (const auto& child : GetObject()->Children()) {
        const auto top = child->GetComponent<Collectible>();
        if (!top) continue;
        _childrenCollectibles.push_back(top);
        top->Init();
    }
}

void CollectibleRoot::UpdateState() {
    // The top nodes have no parent collectible, so they are treated as if theirs were purchased
    // and can be bought from the start.
    for (const auto& top : _childrenCollectibles) top->UpdateState(Collectible::State::Purchased, true);
    UpdateCheapestUnlockedPrice();
}

void CollectibleRoot::UpdateCheapestUnlockedPrice() {
    if (!_childrenCollectibles.empty()) M::PP()->SetCheapestCollectiblePrice(CheapestOf(_childrenCollectibles));
}

int CollectibleRoot::CheapestOf(const std::vector<Handle<Collectible>>& branches) {
    int cheapest = Collectible::kNoPrice;
    for (const auto& branch : branches) {
        const int price = branch->GetCheapestUnlockedInBranch();
        // A negative price is ignored, while zero counts: 30, -1 and 20 give 20, and an empty list
        // gives kNoPrice.
        if (price >= 0) cheapest = std::min(cheapest, price);
    }
    return cheapest;
}

void CollectibleRoot::UpdatePriceLabels() {
    for (const auto& top : _childrenCollectibles) top->UpdatePriceLabel();
}

bool CollectibleRoot::AreAllCollectiblesPurchased() const {
    return std::ranges::all_of(_childrenCollectibles, [](const auto& top) { return top->IsBranchPurchased(); });
}
