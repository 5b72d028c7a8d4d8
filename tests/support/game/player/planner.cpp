/*
 * Builds the whole list of taps inside the constructor of Planner, from the level as it stands at
 * that moment. The order of the calls there is the order of priority, since the steps append to
 * _taps and nothing sorts it afterwards. ReadWants has to come before the steps about orders,
 * because they read _wants and _spare. Add drops a station whose operative is busy, while some
 * steps push straight into _taps to get past that check. An object may be listed more than once.
 */
#include "support/game/player/planner.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/key_setter.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/progress_point.h"
#include "level/world/stations/service_point.h"

namespace {

// Stands for a customer whose satisfaction does not fall. It is also where the search for the
// least patience starts and, as the limit given to TakePayments, lets such customers through.
constexpr float kEndlessPatience = 1000;
/// With fewer seconds left than this, a customer comes before everything that can wait.
constexpr float kShortPatience = 15;
/// With more than this, the side objective comes first.
constexpr float kLongPatience = 35;
constexpr int kCrowdAtTill = 3;
constexpr float kHeartsWorthCheering = 4;

/// Such work goes on until the next job.
bool IsFillingBar(const Operative& worker) {
    const auto bar = worker.currentInteractiontarget.As<ProgressPoint>();
    return bar && bar->IsWorking() && !worker.HasyAnyTargetInSchedule();
}

// The role comes from the service point's order if that names one, and otherwise from the station.
// When nobody has the role, the main operative is asked instead; the constructor returns before
// any Add if there is none, so the worker is not null here. Filling a bar counts as free, because
// that work can be broken off.
bool IsFreeFor(const OperativeTarget& station) {
    const auto* point = dynamic_cast<const ServicePoint*>(&station);
    const auto customRole = point ? point->CustomRoleForOrder() : std::nullopt;
    Handle<Operative> worker = M::LM()->GetOperativeByRole(customRole.value_or(station.OperativeRole()));
    if (!worker) worker = M::LM()->GetMainOperative();
    return !station.IsWorking() && (!worker->IsBusy() || IsFillingBar(*worker));
}

// The customer is already marked as served while the service point still animates, so the tray is
// in between two states. The constructor plans no jobs at such a moment.
bool IsTrayBeingEmptied() {
    return std::ranges::any_of(M::OM()->orderPoints, [](const Handle<OrderTarget>& spot) {
        return spot && spot->customer && spot->customer->Served && spot->servicePoint &&
               spot->servicePoint->ServiceAnimating();
    });
}

// Looks for guests who are on their way to occupy a spot but have none yet. Cleaning becomes more
// pressing for their sake.
bool IsSomebodyQueueing() {
    return std::ranges::any_of(M::OM()->customers, [](const Handle<Customer>& guest) {
        return guest && guest->currentTarget && !guest->orderTarget() && !guest->paid &&
               guest->nextAction == Customer::Action::Occupy;
    });
}

// Guests who ask for a spot with this key, less the free and clean spots that already have it.
// With three such guests and one such spot the result is 2; zero or less means that no further
// spot has to be opened.
int UnmetKeyRequests(const Item* key) {
    const auto asks = [key](const Handle<Customer>& guest) {
        return guest && guest->key == key && guest->order && guest->order->Active() && !guest->orderTarget();
    };
    const auto isOpening = [key](const Handle<OrderTarget>& spot) {
        return spot && spot->key == key && !spot->IsReserved() && !spot->NeedsCleaning();
    };
    return static_cast<int>(std::ranges::count_if(M::OM()->customers, asks) -
                            std::ranges::count_if(M::OM()->orderPoints, isOpening));
}

}  // namespace

float PatienceOf(const Customer& customer) {
    // The check on the speed also keeps the division below from dividing by zero.
    if (!customer.SatisfactionDropAllowed() || customer.satisfactionDropSpeed <= 0) return kEndlessPatience;
    // A satisfaction of 4 that drops by 0.2 a second leaves 20 seconds.
    return customer.satisfaction / customer.satisfactionDropSpeed;
}

Planner::Planner(bool delivering, StockWatch seesLowStock, CheerWatch wouldCheer)
    : _seesLowStock(std::move(seesLowStock)),
      _wouldCheer(std::move(wouldCheer)),
      _carrier(M::LM()->GetMainOperative()),
      _patience(kEndlessPatience) {
    SpotCritter();
    if (!_carrier || IsTrayBeingEmptied()) return;
    for (const auto& guest : M::OM()->customers) {
        // Guests who have paid or are shunned must not count, or their falling patience would make
        // everything else look urgent.
        if (guest && !guest->paid && !_tactics.Shuns(*guest)) _patience = std::min(_patience, PatienceOf(*guest));
    }
    // Any job would make the operative walk and end its rest, so only a customer down to 15
    // seconds or less is worth it.
    if (_tactics.standsStill && _patience > kShortPatience) return;
    ReadWants();

    if (M::LM()->ActionOperativeTargeted()) SendActionOperatives();
    FinishCompound();
    for (const auto& object : _tactics.urgentTaps) Add(object);
    SaveCookingItems();
    // Whatever is added below could call the carrier away from the bar, so with more than 35
    // seconds in hand the list ends here.
    if (IsFillingBar(*_carrier) && _patience > kLongPatience) return;
    MindStocks(false);
    if (_tactics.cleansAtOnce) Clean();
    if (delivering || _patience < kShortPatience) Deliver();
    TakePayments(kShortPatience);
    AnswerTerminals();
    OpenSpots();
    // Errands come this early only while the tray is empty, so that nothing already fetched has to
    // wait for them. They are offered again further down without these conditions.
    if (_patience > kLongPatience && _carrier->InventoryCount() == 0) RunErrands();
    StartCookers();
    if (IsSomebodyQueueing()) Clean();
    Fetch(Round());
    // Ready wants are held back to be served in a series. If two are wanted at once and one is
    // ready, delivery waits while CanWaitForMore allows it, but a full tray ends the wait because
    // nothing more could be fetched.
    const int ready = static_cast<int>(std::ranges::count_if(_wants, &Want::IsReady));
    if (!TrayHasRoom() || !CanWaitForMore(ready, _tactics.servicesAtOnce)) Deliver();
    MakeRoom();
    SendActionOperatives();
    Clean();
    RunErrands();
    TakePayments(kEndlessPatience);
    MindStocks(true);
    PassTheTime();
}

void Planner::Add(engine::Object* object) {
    // Callers pass on the results of lookups unchecked, so null is simply ignored. An object that
    // is no OperativeTarget needs no worker and is listed at once.
    if (!object) return;
    const auto station = object->GetComponent<OperativeTarget>();
    if (!station || IsFreeFor(*station)) _taps.emplace_back(object);
}

void Planner::Add(const Supply::Step& step) {
    // An empty step means there is nothing to do now. One that puts a thing on the tray is useless
    // while the tray is full.
    if (step && (!step.needsRoom || TrayHasRoom())) Add(step.station->GetObject());
}

void Planner::SpotCritter() {
    if (M::LM()->MainGameplay()->CritterFound()) return;
    for (const auto& critter : M::LM()->MainGameplay()->enabledCritters) {
        if (critter && critter->visible) _taps.push_back(critter->GetObject());
    }
}

// A tap stops the clock, even when the tray has no room for the item.
void Planner::SaveCookingItems() {
    for (const auto& cooker : M::LM()->itemCookers) {
        // A cooker that has been stopped already is left out, or it would be tapped again on every
        // new plan.
        const bool aboutToBurn = cooker && cooker->currentSate == CookerState::BeforeBurned && !cooker->stopped;
        if (aboutToBurn) _taps.push_back(cooker->GetObject());
    }
}

void Planner::TakePayments(float belowPatience) {
    const Handle<CheckoutRegister> till = M::LM()->CheckoutRegister();
    // Without a till the list is empty, so both uses of the till below are reached only when it
    // exists.
    const auto atTill = till ? till->GetCustomersToCheckout() : CheckoutRegister::Customers();
    // A crowd of three is worth a visit whatever patience its members have.
    if (engine::Count(atTill) >= kCrowdAtTill) Add(till->GetObject());
    for (const auto& guest : M::OM()->customers) {
        if (!guest || guest->paid || !guest->IsWaitingToPay() || PatienceOf(*guest) > belowPatience) continue;
        // A guest who waits to pay but is not at the till is served at their own spot.
        if (!engine::Contains(atTill, guest)) {
            if (const auto spot = guest->orderTarget()) Add(spot->GetObject());
        } else if (!CanWaitForMore(engine::Count(atTill), _tactics.paymentsAtOnce)) {
            Add(till->GetObject());
        }
    }
}

void Planner::AnswerTerminals() {
    for (const auto& spot : M::OM()->orderPoints) {
        if (spot && spot->terminal && spot->terminal->PredictSuccess()) Add(spot->terminal->GetObject());
    }
}

void Planner::OpenSpots() {
    for (const auto& guest : M::OM()->customers) {
        const auto setter = guest && guest->key ? guest->key->GetComponent<KeySetter>() : nullptr;
        if (!setter || !setter->PredictSuccess() || UnmetKeyRequests(guest->key) <= 0) continue;
        // A setter that draws on a stock is of use only while the stock holds something; one
        // without a stock passes.
        const auto stock = setter->GetComponent<Stocker>();
        if (!stock || stock->Count() > 0) Add(setter->GetObject());
    }
}

void Planner::Clean() {
    Objects dirty;
    for (const auto& spot : M::OM()->orderPoints) {
        if (!spot || !spot->NeedsCleaning() || spot->isBeingCleaned || !spot->servicePoint) continue;
        // A spot that names no cleaning item can be cleaned with empty hands.
        const bool hasTool = !spot->cleaningItem || _carrier->HasInventoryItem(spot->cleaningItem);
        const bool isVacant = spot->served || !spot->customer;
        if (hasTool && isVacant && spot->servicePoint->CheckIfConditionsMet()) dirty.push_back(spot->GetObject());
    }
    const auto last = _carrier->GetInitTarget();
    const bool inSeries = last && last->interactionType == InteractionType::Cleaning;
    // Once the carrier's last target was a cleaning, the series goes on without waiting.
    // Otherwise, with cleaningsAtOnce at 3 and two dirty spots, nothing is added while nobody
    // queues and there is time for a third.
    if (!inSeries && !IsSomebodyQueueing() && CanWaitForMore(engine::Count(dirty), _tactics.cleaningsAtOnce)) return;
    for (const auto& spot : dirty) Add(spot);
}

void Planner::MindStocks(bool atLeisure) {
    // A spot with a guest or dirt whose conditions are not met may be short of some stock, so at
    // leisure this makes restocking due even above the usual level.
    const bool spotRefuses = std::ranges::any_of(M::OM()->orderPoints, [](const Handle<OrderTarget>& spot) {
        return spot && spot->servicePoint && (spot->customer || spot->isDirty) &&
               !spot->servicePoint->CheckIfConditionsMet();
    });
    for (const auto& stock : engine::FindAllOfType<Stocker>()) {
        const int count = stock->Count();
        bool due = false;
        if (stock->IsDestock()) {
            // During work a pile is cleared one short of its limit: with a limit of 5, from 4 on.
            // At leisure anything on it will do.
            due = count > 0 && (atLeisure || count >= _tactics.MostIn(*stock) - 1);
        } else if (atLeisure) {
            // With 1 in stock, a refill of 3 and room for 4, nothing is wasted, and 1 is within
            // one of a lower limit of 0, so the refill is due.
            const bool fits = count + stock->incrementValue <= stock->MaxCount();
            due = _tactics.restocksEagerly || spotRefuses || (fits && count <= _tactics.FewestIn(*stock) + 1);
            due = due && (!_seesLowStock || _seesLowStock(*stock));
        }
        if (due) Add(_supply.TowardsRestocking(*stock));
    }
}

// One tap picks the operative at its home, and the next names the customer.
void Planner::SendActionOperatives() {
    const auto targets = engine::FindAllOfType<ActionOperativeTarget>();
    for (const auto& target : targets) {
        const auto spot = target->GetComponent<OrderTarget>();
        const auto helper = M::LM()->GetActionOperativeByRole(target->OperativeRole());
        if (!helper || !spot || !spot->customer || !spot->IsOccupied() || target->isBusy()) continue;
        if (_wouldCheer && !_wouldCheer(*spot->customer)) continue;
        // The helper has been picked and waits for a customer, so this tap completes the errand
        // and no other helper is considered.
        if (helper->CurrentState() == ActionOperative::State::Waiting) return _taps.push_back(spot->GetObject());

        const bool welcome = _tactics.sendsActionOperatives || spot->customer->satisfaction < kHeartsWorthCheering;
        if (!welcome || !spot->customer->IsOrdering() || helper->CurrentState() != ActionOperative::State::Idle)
            continue;
        for (const auto& home : targets) {
            // The home is the target of the same role that has no OrderTarget, which tells it from
            // the customers' spots.
            const bool isItsHome =
                !home->GetComponent<OrderTarget>() && home->OperativeRole() == target->OperativeRole();
            if (isItsHome) _taps.push_back(home->GetObject());
        }
    }
}

void Planner::RunErrands() {
    // Unfinished progress points can be among the errands, so another errand would interrupt the
    // bar being filled.
    if (IsFillingBar(*_carrier)) return;
    for (const auto& object : _tactics.errands) Add(object);
}

void Planner::PassTheTime() {
    if (const auto till = M::LM()->CheckoutRegister(); till && _tactics.keepsMoving) Add(till->GetObject());
    if (_tactics.itemToCollect && _wants.empty()) Add(_supply.TowardsOneMore(_tactics.itemToCollect));
}
