/*
 * Runs a cycle of search, wait, show, hide and cool down around a single pointer. Update looks for
 * a target when neither timer is running and the pointer is hidden, queues it as a request and
 * lets the pre-spawn timer show it. Events of the player's actions hide the pointer again, which
 * starts the cooldown before the next search. Init has to come first in a run, as it makes the
 * pointer and empties the hint points; Clear ends the run. Autoplay shares the same timers and
 * thresholds.
 */
#include "tutorials/hints/hint_manager.h"

#include "engine/physics/collider.h"
#include "engine/widgets/button.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "level/flow/events/tutorial_events.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item_view.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/hints/recipe_check.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kDefaultThreshold = 1;

// Asked twice for a hint, when the search finds it and again when its delay is over, since the
// game moves on in between. A target has to be a button or carry a collider. A station is refused
// while its own operative or the main one already has it scheduled or in work.
bool IsWorthPointingAt(const HintSearch::Target& target) {
    if (!target || (!target.As<engine::Button>() && !target->GetComponent<engine::Collider>())) return false;
    // A guest who has ordered since the slot was chosen waits for what it holds: the search is made anew.
    if (HintSearch::ThrowsAwayAWantedItem(target)) return false;
    const auto station = target->GetComponent<OperativeTarget>();
    if (!station) return true;
    return !HintSearch::CheckIfOperativeHasTargetScheduledOrWorkedOn(HintSearch::OperativeOf(station), station) &&
           !HintSearch::CheckIfOperativeHasTargetScheduledOrWorkedOn(M::LM()->GetMainOperative(), station);
}

}  // namespace

void HintManager::SatisfactionThreshold::Describe(engine::Fields& fields) {
    fields("customerCount", customerCount);
    fields("satisfactionValue", satisfactionValue);
}

void HintManager::Describe(engine::Fields& fields) {
    fields("satisfactionThresholds", satisfactionThresholds);
    fields("hintTimeCooldown", hintTimeCooldown);
    fields("hintSpawnDelay", hintSpawnDelay);
    fields("pointerTemplate", pointerTemplate);
    fields("arrowTemplate", arrowTemplate);
}

void HintManager::Start() {
    // Highest count first, because GetSatisfactionTreshold takes the first entry that the number
    // of customers exceeds. In ascending order the smallest entry would win whenever it matched.
    std::ranges::sort(satisfactionThresholds, std::greater(), &SatisfactionThreshold::customerCount);
    SubscribeToPlayerActions();

    EventManager& events = *M::EM();
    events.TimelineStarted.Subscribe(this, [this](TimelineType type, Timeline* timeline) {
        type == TimelineType::Gameplay ? CreateReceiptTree() : AutoplayTimeline(type, timeline);
    });
    events.PopupShow.Subscribe(this, &HintManager::AutoplayPopup);
    events.ContentLoaded.Subscribe(
        this, [this](ContentType type, ContentType, const std::string&) { AutoplayContent(type); });
}

// Each handler hides the pointer only if the event concerns what it points at or whom it serves.
// With no pointer on show they change nothing, as HideHint then returns at once.
void HintManager::SubscribeToPlayerActions() {
    EventManager& events = *M::EM();
    // Compares objects, not components, since the hint may target another component of the same
    // object as the station.
    events.OperativeTargetAdded.Subscribe(this, [this](OperativeTarget* station, Operative*) {
        HideHintIf(PointedTarget() && PointedTarget()->GetObject() == station->GetObject());
    });
    events.OrderComplete.Subscribe(this, [this](Order* order, bool) { HideHintFor(order->customer); });
    events.OrderService.Subscribe(this,
                                  [this](Operative*, Order* order, const auto&) { HideHintFor(order->customer); });
    events.SimpleServiceComplete.Subscribe(this,
                                           [this](Customer* served, OrderTargetSimple*, bool) { HideHintFor(served); });
    events.Checkout.Subscribe(this,
                              [this](PathWalker*, CheckoutRegister* till) { HideHintIf(PointedTarget() == till); });
    // A guest who gives up in a checkout line may leave the register with nothing to do, so a hint
    // on that register goes too.
    events.CustomerTimeout.Subscribe(this, [this](OrderTarget* spot, Customer*) {
        const auto till = PointedTarget().As<CheckoutRegister>();
        HideHintIf(till && till->IsCheckoutLine(spot));
    });
    // The event names no item, so wasting one takes away a hint on whichever item is pointed at.
    events.ItemWasted.Subscribe(this,
                                [this] { HideHintIf(PointedTarget() && PointedTarget()->GetComponent<ItemView>()); });
    // Picking up an item ends the hint only once the operative's inventory is full; until then the
    // pointer stays.
    events.ItemPicked.Subscribe(this, [this](Operative* operative, Item*) {
        HideHintIf(operative->InventoryCount() >= operative->InventorySize());
    });
    events.OrderTargetSetDirty.Subscribe(this, [this](OrderTarget* spot, bool dirty) {
        HideHintIf(!dirty && PointedTarget() == spot->GetComponent<OperativeTarget>().Get());
    });
}

// A run

void HintManager::Init() {
    // A repeated Init replaces the pointer of the run before, which Clear hides but does not
    // destroy.
    if (_hintPointer) engine::Destroy(_hintPointer->GetObject());
    const auto pointer = engine::Instantiate(pointerTemplate);
    _hintPointer = pointer->GetComponent<HintPointer>();
    if (!_hintPointer) _hintPointer = pointer->AddComponent<HintPointer>();
    // If the fresh copy of the template is active, this hides it and starts a cooldown, so the
    // first search waits as well.
    HideHint();
    hintPoints.clear();
    _hintsEnabled = M::PP()->GetCurrentShowHints();
    _boosterHintShown = false;
    _initialized = true;
}

// The exchange makes a second call do nothing. A cooldown that is running is left to run out.
void HintManager::Clear() {
    if (!std::exchange(_initialized, false)) return;
    HideHint();
    ClearHintPreSpawnTimer();
}

float HintManager::GetSatisfactionTreshold() const {
    if (M::DM()->autoplay) return SATISFACTION_THRESHOLD_IN_AUTOPLAY;
    for (const SatisfactionThreshold& threshold : satisfactionThresholds) {
        // The comparison is strict. With entries for 5 and 2, three customers pass over the 5 and
        // take the value for 2, while exactly two customers get the default.
        if (threshold.customerCount < engine::Count(M::OM()->customers)) return threshold.satisfactionValue;
    }
    return kDefaultThreshold;
}

void HintManager::Update() {
    // Comes before the checks for lessons, so both waits run on during one. A hint that falls due
    // then is hidden again further down in the same call.
    UpdateTimers();
    if (M::IN()->TutorialBlockActive()) {
        // A lesson has the player's attention: its own pointer is the only one to follow.
        if (_initialized) HideHint();
        if (M::DM()->autoplay) M::IN()->ForceTutorialClick();
        return;
    }
    if (M::DM()->autoplay) AutoplayTutorial();
    if (!_initialized || !_hintPointer) return;
    // So has one that waits for a tap on what it lights.
    const Handle<Tutorial> lesson = M::TutorialManager() ? M::TutorialManager()->CurrentTutorial() : nullptr;
    if (lesson && lesson->OnShow()) return HideHint();
    if (!_hintsEnabled) return HideHint();
    // What it pointed at is gone, so no action of the player's could take it away; or it is a slot whose item a guest
    // has ordered meanwhile, which is no longer to be thrown away.
    if (!PointedTarget() || HintSearch::ThrowsAwayAWantedItem(PointedTarget())) HideHint();
    // A search that finds something starts the pre-spawn timer, which holds off further searches;
    // one that finds nothing starts no timer and is repeated at the next update.
    if (HintCooldownExpired() && HintPreSpawnTimerExpired() && !PointerIsShown()) LookForHint();
}

void HintManager::UpdateTimers() {
    if (hintCooldown && hintCooldown->UpdateTimer(engine::Time::Delta())) ClearHintCooldown();
    if (hintPreSpawnTimer && hintPreSpawnTimer->UpdateTimer(engine::Time::Delta())) {
        // Has to come before the clearing, which also empties the queue that ShowHint takes its
        // request from.
        ShowHint();
        ClearHintPreSpawnTimer();
    }
}

void HintManager::ClearHintPreSpawnTimer() {
    hintPreSpawnTimer.reset();
    showHintRequests.clear();
}

void HintManager::LookForHint() {
    const Customers customers = M::OM()->GetHintableCustomers();
    Handle<Customer> blocking;
    // The booster goes first and leaves `blocking` empty. Otherwise the search depends on the
    // least satisfied customer being below the threshold.
    Target target = TakeBoosterNudge(customers);
    if (!target && CheckIfCustomerBelowSatisfactionThreshold(GetLowestSatisfactionCustomer(customers),
                                                             GetSatisfactionTreshold())) {
        target = FindTarget(customers, blocking);
    }
    if (!IsWorthPointingAt(target)) return;

    // A wait of zero ends at the next UpdateTimers, so parts of a compound item follow without a
    // pause. With both waits at 0.5, a hidden hint is otherwise back after about a second at the
    // earliest.
    SetHintPreSpawnTimerCooldown(compoundItemInAssembly ? 0 : hintSpawnDelay);
    showHintRequests.push_back({target, blocking});
}

HintSearch::Target HintManager::TakeBoosterNudge(const Customers& customers) {
    if (_boosterHintShown || !CheckIfMultipleCustomersHaveLowSatisfaction(customers)) return nullptr;
    if (M::BoosterManager()->CurrentBooster || !M::PP()->AnyBoosterUnlocked("")) return nullptr;
    // Set before the button is looked up, so the nudge is spent for this run even if no button is
    // found or the hint is never shown.
    _boosterHintShown = true;
    const auto booster = M::UI()->gamePlayMenu->BoosterObject();
    return booster ? booster->GetComponentInChildren<engine::Button>() : nullptr;
}

// The pointer

bool HintManager::PointerIsShown() const { return _hintPointer && _hintPointer->IsActive(); }

HintSearch::Target HintManager::PointedTarget() const {
    return _hintPointer ? _hintPointer->currentHintTarget : nullptr;
}

void HintManager::ShowHint() {
    if (showHintRequests.empty()) return;
    // A copy, as pop_front destroys the queued request.
    const HintRequestArguments request = showHintRequests.front();
    showHintRequests.pop_front();
    // The player may have seen to it meanwhile.
    if (!IsWorthPointingAt(request.TargetToHint)) return;
    // A bare arrow on a slot says nothing of why: the first time the tray is to make room, the shift's lesson on the
    // full tray points there in its stead, with its words.
    if (IsTraySlot(request.TargetToHint) && _hintsEnabled && TimelineEventTUTORIALHINT::TeachTheFullTray()) return;
    if (_hintsEnabled) ShowHint(request.TargetToHint, request.BlockingCustomer, request.Show);
}

void HintManager::ShowHint(engine::Component* target, Customer* customer, bool show) {
    // Anything inside a booster's object is pointed at only with free to play enabled; without it
    // the request is dropped silently.
    const bool isBooster = target && target->GetComponentInParent<BoosterObject>();
    if (_hintPointer && (C::IF_ENABLE_FREE_TO_PLAY || !isBooster)) _hintPointer->DisplayHint(target, customer, show);
}

// The early return matters: Update may call this again and again, and restarting the cooldown each
// time would keep it from ever running out.
void HintManager::HideHint() {
    if (!PointerIsShown()) return;
    _hintPointer->Hide();
    // Uses up the assembly flag: the search after this hide may start without a cooldown, and
    // later hides wait the normal time unless the flag is set again.
    SetHintCooldown(std::exchange(compoundItemInAssembly, false) ? 0 : hintTimeCooldown);
}

void HintManager::HideHintIf(bool condition) {
    if (condition) HideHint();
}

void HintManager::HideHintFor(const Customer* customer) {
    HideHintIf(_hintPointer && _hintPointer->customer == customer);
}

void HintManager::DisableCurrentHint() { HideHintIf(!_hintsEnabled); }

// Does not touch the pointer itself; a hint on show goes at the next Update or through
// DisableCurrentHint.
void HintManager::ToggleHints(bool value) {
    _hintsEnabled = value;
    M::PP()->SetCurrentShowHints(value);
}

void HintManager::RegisterHintPoint(engine::Object* target, HintPoint* hintPoint) {
    // Keyed by instance id, and a later registration for the same target is ignored. Init empties
    // the map, so points registered before it are lost.
    hintPoints.try_emplace(target->InstanceId(), hintPoint);
}

Handle<HintPoint> HintManager::GetHintPoint(engine::Component* target) const {
    return GetHintPoint(*target->GetObject());
}

// Gives null for a target with no registered point, so callers have to check.
Handle<HintPoint> HintManager::GetHintPoint(const engine::Object& target) const {
    const auto found = hintPoints.find(target.InstanceId());
    return found == hintPoints.end() ? nullptr : found->second;
}
