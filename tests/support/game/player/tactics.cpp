/*
 * Turns the current side objective into settings that Planner and Supply consult.
 * ForCurrentObjective starts from the defaults and runs the adapters in turn; each tests the
 * objective for the types it knows, and a failed cast leaves its setting neutral. The adapters
 * fill the lists of urgent taps and errands in the order in which the planner will offer them. The
 * methods at the end answer questions about a single stock or customer.
 */
#include "support/game/player/tactics.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/operative_objectives.h"
#include "level/flow/objectives/prop_objectives.h"
#include "level/flow/objectives/service_objectives.h"
#include "level/flow/objectives/station_objectives.h"
#include "level/world/customers/customer.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/hidden_object.h"
#include "level/world/props/stageable.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/progress_point.h"

namespace {

bool IsLimited(const Tactics& tactics, const Stocker& stocker) {
    // An empty list of names puts the limits on every stock.
    return tactics.limitedStocks.empty() || engine::Contains(tactics.limitedStocks, stocker.Name());
}

void AdaptToOrders(Tactics& tactics, const Handle<SideObjective>& objective) {
    // These two are permissions, granted unless the objective forbids them, while sending helpers
    // is asked for only by its own objective.
    tactics.mayServeInParts = !objective.As<SideObjectiveFullOrdersOnly>();
    tactics.mayThrowAway = !objective.As<SideObjectiveDontWasteItems>();
    tactics.sendsActionOperatives = objective.As<SideObjectiveUseCharacterNTimes>() != nullptr;
    if (const auto refusal = objective.As<DontServeCustomersSideObjective>()) {
        tactics.shunnedCustomers =
            refusal->customerNames.empty() ? std::vector<std::string>{""} : refusal->customerNames;
    }
    if (const auto pickUp = objective.As<SideObjectivePickUpNItems>()) {
        tactics.itemToCollect = M::LM()->GetOrderItem(pickUp->itemName);
    }
}

void AdaptToSeries(Tactics& tactics, const Handle<SideObjective>& objective) {
    tactics.cleansAtOnce = objective.As<SideObjectiveCleanTableBeforeTimeout>() != nullptr;
    if (const auto bonuses = objective.As<SideObjectivesEarnNBonusesOfType>()) {
        // One payment or service alone makes no series, so the planner is told to gather two
        // before it acts.
        if (bonuses->bonusType == BonusType::Combo) tactics.paymentsAtOnce = 2;
        if (bonuses->bonusType == BonusType::InARow) tactics.servicesAtOnce = 2;
    }
    if (const auto series = objective.As<SideObjectiveDoNInteractionsInARow>()) {
        // The objective's own length goes to whichever kind of work it counts: a cleaning series
        // of 3 sets cleaningsAtOnce to 3 and leaves servicesAtOnce alone.
        const bool cleaning = series->interactionType == InteractionType::Cleaning;
        (cleaning ? tactics.cleaningsAtOnce : tactics.servicesAtOnce) = series->minimumSeriesLength;
    }
}

void AdaptToStocks(Tactics& tactics, const Handle<SideObjective>& objective) {
    tactics.restocksEagerly = objective.As<SideObjectiveRestockNStockers>() != nullptr;
    // Sets the lower limit, which makes Supply refill before the stock is used further. The upper
    // limit below works the other way and makes it refuse a refill that would go beyond.
    if (const auto floor = objective.As<SideObjectiveMinimumStockerValue>()) {
        tactics.limitedStocks = floor->stockerNames;
        tactics.fewestInStock = floor->minimumValue;
    }
    if (const auto ceiling = objective.As<SideObjectiveMaximumStockerValue>()) {
        tactics.limitedStocks = ceiling->stockerNames;
        tactics.mostInStock = ceiling->maximumValue;
    }
}

void AdaptToWalks(Tactics& tactics, const Handle<SideObjective>& objective) {
    // The count begins when an operative comes to rest, so it needs one job behind it.
    const Handle<Operative> worker = M::LM()->GetMainOperative();
    // With no target behind it the operative has not come to rest from a job, so the planner is
    // left free to give it one.
    tactics.standsStill = objective.As<StandStillSideObjective>() && worker && worker->GetInitTarget();
    if (const auto reach = objective.As<SideObjectiveReachTarget>()) {
        // The main target goes before its sub-targets, and the planner taps in that order. A
        // lookup that finds nothing is dropped by Planner::Add.
        tactics.urgentTaps.push_back(M::LM()->FindObject(reach->targetName));
        for (const std::string& name : reach->subTargetNames) tactics.urgentTaps.push_back(M::LM()->FindObject(name));
    }
    tactics.keepsMoving = objective.As<SideObjectiveMoveBeforeTimeout>() != nullptr;
    // This does not depend on the kind of objective: unfinished points become errands under any
    // that is still open.
    for (const auto& point : M::LM()->progressPoints) {
        if (point && point->progress < 1) tactics.errands.push_back(point->GetObject());
    }
}

void AttendTo(Tactics& tactics, const SideObjectiveChangeStageBeforeTimeout& chore) {
    for (const auto& stageable : M::LM()->stageables) {
        if (!stageable || stageable->Name() != chore.stageableName) continue;
        // With a trigger stage of 2, a prop at stage 1 is left alone and one at 2 or 3 is tapped.
        if (stageable->CurrentStageIndex() < chore.triggerStageIndex) continue;
        tactics.urgentTaps.push_back(stageable->GetObject());
        // The props tied to this one are tapped along with it, without a look at their own stage.
        for (const auto& slave : stageable->slaveStageables) tactics.urgentTaps.push_back(slave->GetObject());
    }
}

void AdaptToProps(Tactics& tactics, const Handle<SideObjective>& objective) {
    if (const auto chore = objective.As<SideObjectiveChangeStageBeforeTimeout>()) AttendTo(tactics, *chore);
    if (objective.As<SideObjectiveHOPA>()) {
        for (const auto& hidden : engine::FindAllOfType<HiddenObject>()) tactics.errands.push_back(hidden->GetObject());
    }
    if (const auto guard = objective.As<SideObjectiveStopActorFromReachingTarget>()) {
        const auto actor = M::LM()->GetSpawned<ClickableActor>(guard->actorName);
        // An actor that neither walks nor has got past its first target is no threat yet and gets
        // no tap.
        if (actor && (actor->walks || actor->currentTargetIndex > 0)) tactics.urgentTaps.push_back(actor->GetObject());
    }
}

}  // namespace

Tactics Tactics::ForCurrentObjective() {
    Tactics tactics;
    const Handle<SideObjective> objective = M::LM()->MainGameplay()->currentSideObjective;
    // Once the objective is complete its restrictions no longer matter, and play goes on with the
    // defaults.
    if (!objective || objective->IsComplete()) return tactics;
    for (const auto adapt : {AdaptToOrders, AdaptToSeries, AdaptToStocks, AdaptToWalks, AdaptToProps}) {
        adapt(tactics, objective);
    }
    return tactics;
}

// A stock outside the limits may run down to nothing before it is refilled.
int Tactics::FewestIn(const Stocker& stocker) const { return IsLimited(*this, stocker) ? fewestInStock : 0; }

int Tactics::MostIn(const Stocker& stocker) const {
    // The limit can't exceed what the stock holds: with a limit of 3 and room for 5 the answer is
    // 3, with room for 2 it is 2.
    return IsLimited(*this, stocker) ? std::min(mostInStock, stocker.MaxCount()) : stocker.MaxCount();
}

bool Tactics::Shuns(const Customer& customer) const {
    // Names are compared by their beginning, so "Guest" also covers "Guest2". With no names
    // listed, nobody is shunned.
    return std::ranges::any_of(shunnedCustomers, [&](const auto& name) { return customer.Name().starts_with(name); });
}
