/*
 * Turns the hub's events about items, cookers, stockers, tables and progress points into progress
 * or failure of a side objective. The counting kinds call `Score`, and the avoidance kinds call
 * `Complete(false)` when a limit is broken or a mishap occurs. The table countdown is started,
 * stopped and reset by its two handlers, which share the name of the table last made dirty. The
 * progress point objective also reports a percentage of its own beside the plain count.
 */
#include "level/flow/objectives/station_objectives.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/progress_point.h"

void SideObjectivePickUpNItems::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("itemName", itemName);
}

void SideObjectivePickUpNItems::Init() {
    _item = M::LM()->GetOrderItem(itemName);
    // A found item replaces the icon from the data; otherwise that icon stays. This is done before
    // the base `Init` hands the objective to the panel.
    if (_item) icon = _item->GetInventorySprite();
    Listen(this, M::EM()->ItemPicked, &SideObjectivePickUpNItems::OnItemPicked);
    SideObjective::Init();
}

void SideObjectivePickUpNItems::OnItemPicked(Operative*, Item* item) {
    // Compares the object and not its name, so a pick counts only if the event carries the very
    // item that was looked up in `Init`.
    if (item == _item) Score();
}

void SideObjectiveDontWasteItems::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->ItemWasted, &SideObjectiveDontWasteItems::OnItemWasted);
}

void SideObjectiveDontBurnItems::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("cookerNames", cookerNames);
    fields("itemNames", itemNames);
}

void SideObjectiveDontBurnItems::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->CookerChangeState, &SideObjectiveDontBurnItems::OnCookerChangeState);
}

void SideObjectiveDontBurnItems::OnCookerChangeState(ItemCooker* cooker, CookerState state,
                                                     const CookerRecipe* recipe) {
    if (state != CookerState::Burned) return;
    // Both filters must accept. Without a recipe there is no output to name, so the burning then
    // counts only if `itemNames` is empty.
    if (Accepts(cookerNames, cooker) && Accepts(itemNames, recipe ? recipe->output.Get() : nullptr)) Complete(false);
}

void SideObjectiveRestockNStockers::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("stockerName", stockerName);
    fields("countAllStockers", countAllStockers);
}

void SideObjectiveRestockNStockers::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->StockerRestocked, &SideObjectiveRestockNStockers::OnStockerRestocked);
}

void SideObjectiveRestockNStockers::OnStockerRestocked(Stocker* stocker) {
    // One restock is one point, however much was filled in. `countAllStockers` makes the name
    // irrelevant.
    if (countAllStockers || stocker->Name() == stockerName) Score();
}

void SideObjectiveMaximumStockerValue::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("maximumValue", maximumValue);
    fields("stockerNames", stockerNames);
}

void SideObjectiveMaximumStockerValue::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->StockerRestocked, &SideObjectiveMaximumStockerValue::OnStockerRestocked);
}

void SideObjectiveMaximumStockerValue::OnStockerRestocked(Stocker* stocker) {
    // The maximum itself is allowed: with 5, a restock to 5 passes and one to 6 fails.
    if (!IsComplete() && Accepts(stockerNames, stocker) && stocker->Count() > maximumValue) Complete(false);
}

void SideObjectiveMinimumStockerValue::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("minimumValue", minimumValue);
    fields("stockerNames", stockerNames);
}

void SideObjectiveMinimumStockerValue::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->StockerDecrement, &SideObjectiveMinimumStockerValue::OnStockerDecrement);
}

void SideObjectiveMinimumStockerValue::OnStockerDecrement(Stocker* stocker) {
    // The minimum itself is allowed: with 2, a drop to 1 fails. Only a decrement is tested, so a
    // stocker that starts below the minimum does no harm until something is taken from it.
    if (Accepts(stockerNames, stocker) && stocker->Count() < minimumValue) Complete(false);
}

void SideObjectiveCleanNOrderTargets::OrderTargetAndGoal::Describe(engine::Fields& fields) {
    fields("orderTargetName", orderTargetName);
    fields("specificGoal", specificGoal);
}

void SideObjectiveCleanNOrderTargets::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("objectsToClean", objectsToClean);
}

void SideObjectiveCleanNOrderTargets::Init() {
    SideObjective::Init();
    // The handler counts down in this copy, so `objectsToClean` keeps its numbers for the next
    // `Init`.
    _remaining = objectsToClean;
    gameplayStarted = false;
    Listen(this, M::EM()->TimeManagementGameplayActivated, &SideObjectiveCleanNOrderTargets::OnGameplayActivated);
    Listen(this, M::EM()->OrderTargetSetDirty, &SideObjectiveCleanNOrderTargets::OnOrderTargetSetDirty);
}

void SideObjectiveCleanNOrderTargets::OnOrderTargetSetDirty(OrderTarget* target, bool dirty) {
    // Only cleanings during play count, and only those of targets that have a `bubbleSpeaker`.
    if (dirty || !gameplayStarted || !target->bubbleSpeaker) return;
    for (OrderTargetAndGoal& entry : _remaining) {
        if (entry.orderTargetName != target->Name()) continue;
        // The countdown stops at 0, and from then on each cleaning scores. With 2, the first
        // cleaning leaves 1 and scores nothing, while the second and third both score. With 0 or
        // 1, the first already scores. A negative number passes both tests by.
        if (entry.specificGoal > 0) --entry.specificGoal;
        if (entry.specificGoal == 0) Score();
    }
}

void SideObjectiveCleanTableBeforeTimeout::Describe(engine::Fields& fields) {
    TimeoutSideObjective::Describe(fields);
    fields("tableNames", tableNames);
}

void SideObjectiveCleanTableBeforeTimeout::Init() {
    TimeoutSideObjective::Init();
    Listen(this, M::EM()->OrderTargetSetDirty, &SideObjectiveCleanTableBeforeTimeout::OnOrderTargetSetDirty);
    Listen(this, M::EM()->OperativeTargetAdded, &SideObjectiveCleanTableBeforeTimeout::OnOperativeTargetAdded);
}

void SideObjectiveCleanTableBeforeTimeout::OnOrderTargetSetDirty(OrderTarget* target, bool dirty) {
    if (!Accepts(tableNames, target)) return;
    if (dirty) {
        // The latest dirty table takes over the name, but the countdown is not refilled: it
        // starts, or runs on, with the time it has.
        _currentTableName = target->Name();
        StartTimer();
        return;
    }
    // A booster cleans tables without anybody being sent there.
    if (target->Name() == _currentTableName) StopTimer();
    // Any accepted table that is cleaned refills the time, even if it is not the current one. If A
    // and then B get dirty, cleaning A gives the full `timeout` back while the countdown runs on
    // for B.
    ResetTimer();
}

void SideObjectiveCleanTableBeforeTimeout::OnOperativeTargetAdded(OperativeTarget* target, Operative*) {
    // Sending somebody is enough; the countdown does not wait for the cleaning. The filter needs
    // no test here, because only accepted tables get into `_currentTableName`.
    if (target->Name() == _currentTableName) StopTimer();
}

void SideObjectiveFillNProgressBars::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("progressDisplayType", progressDisplayType);
    fields("hideOnFail", hideOnFail);
    fields("progressBarNames", progressBarNames);
}

void SideObjectiveFillNProgressBars::Init() {
    SideObjective::Init();
    _progressPoints.clear();
    for (const Handle<ProgressPoint>& point : M::LM()->progressPoints) {
        // Unlike the filters of `Accepts`, an empty `progressBarNames` selects no point at all.
        if (!point || !engine::Contains(progressBarNames, point->Name())) continue;
        _progressPoints.push_back(point);
        point->Show(true);
    }
    Listen(this, M::EM()->ProgressPointComplete, &SideObjectiveFillNProgressBars::OnProgressPointComplete);
    Listen(this, M::EM()->ProgressPointValueChange, &SideObjectiveFillNProgressBars::OnProgressPointValueChange);
}

void SideObjectiveFillNProgressBars::Complete(bool success) {
    // The base settles the outcome first; hiding the points is only an addition for a failure.
    SideObjective::Complete(success);
    if (success || !hideOnFail) return;
    for (const Handle<ProgressPoint>& point : _progressPoints) {
        // The handles are kept for the whole objective, and a point may be gone by now.
        if (point) point->Show(false);
    }
}

void SideObjectiveFillNProgressBars::OnProgressPointComplete() {
    Score();
    // `Score` has just reported the count against the goal. Reporting the mean afterwards makes
    // the percentage the last value sent.
    OnProgressPointValueChange();
}

void SideObjectiveFillNProgressBars::OnProgressPointValueChange() {
    constexpr int kPercent = 100;
    const float progress = MeanProgress();
    // In the discrete mode the panel moves only when `Score` tells it to, but the event below is
    // sent in both modes.
    if (progressDisplayType == ProgressDisplayType::Continous) Panel()->SetProgress(progress);
    // Points at 0.5 and 1 have a mean of 0.75 and are reported as 75 of 100. The cast cuts
    // fractions off.
    M::EM()->OnSideObjectiveProgress(this, static_cast<int>(progress * kPercent), kPercent);
}

float SideObjectiveFillNProgressBars::MeanProgress() const {
    float sum = 0;
    // A point that is gone adds 0 but still counts in the divisor, so it pulls the mean down.
    for (const Handle<ProgressPoint>& point : _progressPoints) sum += point ? point->progress : 0;
    // Without any points the mean is 0, which avoids a division by zero.
    return _progressPoints.empty() ? 0 : sum / static_cast<float>(_progressPoints.size());
}
