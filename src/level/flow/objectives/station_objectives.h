/*
 * Declares side objectives that watch what happens to items, cookers, stockers, tables and
 * progress points. Their public fields are filled from data through `Describe`, `Init` subscribes
 * the private handlers, and these end in `Score` or `Complete`. The base class decides what
 * happens without a deed: an avoidance kind is set to succeed at the end, while a timeout kind
 * fails when its time is up.
 */
#pragma once

#include "engine/engine.h"

#include "level/flow/objectives/side_objective.h"

// The side objectives about items, stations and tables.

class Item;
class ItemCooker;
class Operative;
class OperativeTarget;
class OrderTarget;
class ProgressPoint;
class Stocker;
// Declared without its values, which is enough to pass it by value in a handler's signature.
enum class CookerState;
struct CookerRecipe;

// Pick up one kind of item a number of times.
class SideObjectivePickUpNItems : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    std::string GetObjectivesName() const override { return "_pick_n_items"; }

    std::string itemName;

private:
    void OnItemPicked(Operative* operative, Item* item);

    Handle<Item> _item;
};

// Fails at the first wasted item, whichever it is.
class SideObjectiveDontWasteItems : public AvoidanceSideObjective {
public:
    void Init() override;

private:
    void OnItemWasted() { Complete(false); }
};

// Fails when a cooker burns something, provided that both the cooker and the dish are on their
// lists.
class SideObjectiveDontBurnItems : public AvoidanceSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    // Whole object names; an empty list stands for all cookers, and likewise for all items below.
    std::vector<std::string> cookerNames;
    std::vector<std::string> itemNames;

private:
    void OnCookerChangeState(ItemCooker* cooker, CookerState state, const CookerRecipe* recipe);
};

class SideObjectiveRestockNStockers : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    std::string GetObjectivesName() const override { return "_restock_n_stockers"; }

    std::string stockerName;
    // When set, `stockerName` is ignored.
    bool countAllStockers = false;

private:
    void OnStockerRestocked(Stocker* stocker);
};

/// Keep the stockers from filling above a count.
class SideObjectiveMaximumStockerValue : public AvoidanceSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    // The highest count still allowed.
    int maximumValue = 0;
    std::vector<std::string> stockerNames;

private:
    void OnStockerRestocked(Stocker* stocker);
};

/// Keep the stockers from falling below a count.
class SideObjectiveMinimumStockerValue : public AvoidanceSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    // The lowest count still allowed.
    int minimumValue = 0;
    std::vector<std::string> stockerNames;

private:
    void OnStockerDecrement(Stocker* stocker);
};

// Clean certain tables a number of times, where a table may need some cleanings before it begins
// to count.
class SideObjectiveCleanNOrderTargets : public SideObjective {
public:
    struct OrderTargetAndGoal {
        void Describe(engine::Fields& fields);

        std::string orderTargetName;
        /// The target counts from this cleaning on; a negative number never lets it count.
        int specificGoal = 0;
    };

    void Describe(engine::Fields& fields) override;
    void Init() override;

    std::vector<OrderTargetAndGoal> objectsToClean;

private:
    void OnGameplayActivated() { gameplayStarted = true; }
    void OnOrderTargetSetDirty(OrderTarget* target, bool dirty);

    // The working copy of `objectsToClean`, whose goals are counted down during play.
    std::vector<OrderTargetAndGoal> _remaining;
    bool gameplayStarted = false;  // the tables are also set clean as the day begins
};

/// Attend to each dirty table before the countdown runs out.
class SideObjectiveCleanTableBeforeTimeout : public TimeoutSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    std::vector<std::string> tableNames;

private:
    void OnOrderTargetSetDirty(OrderTarget* target, bool dirty);
    void OnOperativeTargetAdded(OperativeTarget* target, Operative* operative);

    // The accepted table that got dirty last, and the only one that can stop the countdown. It
    // keeps its name after the cleaning.
    std::string _currentTableName;
};

/// Fill a number of progress points, which the objective shows.
class SideObjectiveFillNProgressBars : public SideObjective {
public:
    // Whether the panel moves by completed points or follows the mean progress of all the chosen
    // points.
    enum class ProgressDisplayType { Discrete, Continous };

    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Complete(bool success) override;
    std::string GetObjectivesName() const override { return "_fill_n_progress_bars"; }

    ProgressDisplayType progressDisplayType = ProgressDisplayType::Discrete;
    // Hides the points again after a failure; after a success they stay visible.
    bool hideOnFail = true;
    std::vector<std::string> progressBarNames;

private:
    void OnProgressPointComplete();
    void OnProgressPointValueChange();
    float MeanProgress() const;

    // The points found by name in `Init`, which are shown, averaged and hidden together.
    std::vector<Handle<ProgressPoint>> _progressPoints;
};
