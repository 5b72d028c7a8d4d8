#pragma once

#include "engine/engine.h"

#include "level/world/actors/actor.h"
#include "level/world/spots/order_target.h"

/// A spot with a seat for everybody in the group.
class OrderTargetOccupiable : public OrderTarget {
public:
    OrderTargetOccupiable() { type = Type::Table; }

    void Describe(engine::Fields& fields) override;
    void Init() override;
    bool IsReserved() override;

    Routine Occupy() override;
    Routine Think() override;
    Routine Consume() override;
    void GoToCheckoutPoint() override;

    // Seats. The customer takes the first, its followers the others.
    virtual void SitDown(int chairIndex, PathWalker* walker);
    void FollowerInteract(Follower* follower, FollowerTarget* followerTarget) override;
    void StandUp(PathWalker* walker) override;
    void VirtualStandUp(PathWalker* walker) override;
    static Actor::SkeletonType DirToSkeletonType(Node::Dir direction);

    void DisplayConsumeEffects(bool show) override { ShowDishes(show); }
    void ShowDishes(bool show);

    bool useSitSkeleton = true;
    std::vector<Handle<Chair>> chairs;
    std::vector<Handle<Chair>> occupiedChairs;
    std::vector<Handle<PathWalker>> occupants;

protected:
    void TakeSeat();
    /// A group larger than the spot shares its last chair.
    Handle<Chair> ChairAt(int chairIndex) const;
};

/// The spot that level scripts address as "TABLE" or "VISIT".
class OrderTargetTable : public OrderTargetOccupiable {};
