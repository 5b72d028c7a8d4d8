// The schedule, and what the operative does between visits.

#include "level/world/operatives/operative.h"

#include "engine/animation/skeleton_animation.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/paths/movement.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"

namespace {

bool TakesAsInput(const OperativeTarget* station, Item* item) {
    const auto maker = station ? station->GetComponent<ItemMaker>() : nullptr;
    return maker && maker->HasRecipeWithInput(item);
}

}  // namespace

void Operative::Init() {
    _inventorySize = static_cast<int>(world::MasterValue("defaultInventorySize"));
    _idleMinTreshold = M::BM()->IdleMinTime();
    _idleMaxTreshold = M::BM()->IdleMaxTime();
    bubbleSpeaker = GetComponent<BubbleSpeaker>();
    GetComponent<Movement>()->gameplaySpeed = world::MasterValue("operativeGameplaySpeed");
    M::EM()->ServicePointDespawned.Subscribe(this, &Operative::OnTargetServicePointDespawn);
}

void Operative::AddTarget(OperativeTarget* target, bool addAsFirst, bool breakLock, bool ignoreLock,
                          bool insertGhostItem, bool checkTargets) {
    // Keeps the target as it was asked for, before any redirection and even if the request is
    // dropped just below.
    InitTarget = target;
    const Handle<OperativeTarget> station = RedirectToRegister(target);
    // The request is dropped if another operative has this station as its current target. Stations
    // that merely wait in another's schedule don't count.
    if (AnotherOperativeWalksTo(station)) return;

    const auto visit = std::make_shared<Event>(Event{station, nullptr});
    _schedule.insert(addAsFirst ? _schedule.begin() : _schedule.end(), visit);
    station->OnTargetAdded();
    M::EM()->OnOperativeTargetAdded(station, this);
    // Has to be filled in before CheckTargets, which copies the visit out of the schedule; a ghost
    // set later would not reach _currentEvent.
    visit->ghostItem = PredictVisit(*station, insertGhostItem);

    if (!checkTargets) return;
    // Stepping out of the way is no work: the visit is taken up at once.
    if (!_isBusy || breakLock || _steppingAside) CheckTargets(breakLock, ignoreLock);
    _idleCoroutine.Stop();
}

Handle<OperativeTarget> Operative::RedirectToRegister(OperativeTarget* target) {
    const Handle<CheckoutRegister> checkoutRegister = M::LM()->CheckoutRegister();
    const Handle<OrderTarget> spot = target->GetComponent<OrderTarget>();
    // A visit to a customer who waits to pay goes to the register instead, unless the spot needs
    // cleaning. In single player this holds just for the operative whose role the register names;
    // otherwise it holds for each of them.
    if (!checkoutRegister || !spot || !spot->customer || !spot->customer->IsWaitingToPay() || spot->NeedsCleaning()) {
        return target;
    }
    const bool worksTheRegister =
        !world::IsSingleplayer() || M::LM()->GetOperativeByRole(checkoutRegister->operativeRole) == this;
    return worksTheRegister ? checkoutRegister.Get() : target;
}

bool Operative::AnotherOperativeWalksTo(OperativeTarget* target) const {
    for (const auto& other : M::LM()->operatives) {
        if (other && other != this && other->GetCurrentTarget() == target) return true;
    }
    return false;
}

// Foresees what the visit will yield and records it as a ghost, an inventory entry for an item not
// yet made. Steps of one compound share a ghost: if the first visit creates it, a second that
// takes a virtual input appends its output to that ghost's steps and returns the same pointer.
// CheckTargets compares these pointers to tell whether the next visit carries on the same
// compound.
Operative::Entry Operative::PredictVisit(OperativeTarget& station, bool insertGhostItem) {
    const Handle<ItemMaker> maker = station.GetComponent<ItemMaker>();
    const ItemMaker::Recipe* recipe = maker ? maker->GetScheduledRecipe(this) : nullptr;
    // A visit without an input doesn't build on the compound so far, so its bubble can close.
    if (!recipe || !recipe->input) CloseCompoundBubble();
    if (!recipe) return nullptr;

    const bool virtualInput = recipe->input && recipe->input->IsVirtual();
    const bool continuesCompound = virtualInput && !maker.As<ItemCooker>() && !_inventoryGhosts.empty();
    const Entry ghost = continuesCompound ? _inventoryGhosts.back() : std::make_shared<InventoryItem>();
    if (continuesCompound) {
        ghost->receipeSteps.push_back(recipe->output);
        DebugManager::Log("Added recipe step: " + (ghost->item ? ghost->item->Name() : ""));
    } else {
        _inventoryGhosts.insert(virtualInput && insertGhostItem ? _inventoryGhosts.begin() : _inventoryGhosts.end(),
                                ghost);
    }
    // An output with a stocker is stock for another station, so the ghost takes the item on this
    // station's own object.
    ghost->item = recipe->output->GetComponent<Stocker>() ? station.GetComponent<Item>()
                                                          : ItemMaker::GetOutputOfItem(recipe->output);
    return ghost;
}

// A compound whose steps are still scheduled shows its bubble later, and has to be closed after the last of them.
void Operative::CloseCompoundBubble() {
    _compound.HideCompoundBubble();
    if (!_compound.IsBubbleShown() && !_inventoryGhosts.empty() && !_inventoryGhosts.back()->receipeSteps.empty()) {
        _compound.shouldBubbleBeClosed = true;
    }
}

// Takes up the next visit if nothing stands in the way. A lock stops it unless breakLock clears
// the lock or ignoreLock passes it and leaves it set. Visits whose station is gone are dropped
// first, and an empty schedule means idling.
void Operative::CheckTargets(bool breakLock, bool ignoreLock, bool removeGhostItem) {
    if (targetLock && !ignoreLock) {
        if (!breakLock) return;
        targetLock = false;
    }
    currentInteractiontarget = nullptr;
    std::erase_if(_schedule, [](const auto& visit) { return !visit->operativeTarget; });
    if (_schedule.empty()) return Idle();
    // A visit under way is not cut short. Whoever ends one must clear _currTarget, or the schedule
    // stands still; stepping aside may be interrupted.
    if (_currTarget && !_steppingAside) return;

    const Event next = *_schedule.front();
    _schedule.pop_front();
    // Equal ghosts mean the same compound goes on, so its bubble and its ghost stay.
    if (_currentEvent.operativeTarget && _currentEvent.ghostItem != next.ghostItem) {
        HideBubble();
        if (removeGhostItem) engine::RemoveFirst(_inventoryGhosts, _currentEvent.ghostItem);
    }
    _currentEvent = next;
    SetOffTo(next.operativeTarget->GetTarget());
}

void Operative::SetOffTo(Handle<OperativeTarget> station) {
    SetSteppingAside(false);
    currentInteractiontarget = station;
    _currTarget = station;
    _isBusy = true;
    // A virtual item that the station's maker can't use is dropped before the walk. A station
    // without a maker leaves it in hand.
    if (station->GetComponent<ItemMaker>() && !TakesAsInput(station, virtualItem)) SetVirtualItem(nullptr);

    const auto arrive = [this, station] { station->Interact(this, {this, &Operative::OnVisitFinished}); };
    WalkTo(station, {this, arrive}, {this, &Operative::OnWalkFailed}, station->useStorySpeed, "");
}

void Operative::OnVisitFinished() {
    EventSucceded();
    CheckTargets();
}

void Operative::OnWalkFailed() {
    EventFailed(true);
    // Must be cleared before CheckTargets, which would otherwise take the failed visit for one
    // still running.
    _currTarget = nullptr;
    if (const Handle<OperativeTarget> station = _currentEvent.operativeTarget) station->OnVisitAbandoned(*this);
    CheckTargets();
}

// Compares the visit's result with its ghost. No virtual item in hand means the ghost is done with
// and goes. With steps X and Y, holding X leaves Y, and holding Y then empties the list and closes
// the bubble if that was asked for. An item that fits neither the ghost nor its steps voids the
// predictions.
void Operative::EventSucceded() {
    const Entry ghost = _currentEvent.ghostItem;
    if (!ghost) return;
    Items& steps = ghost->receipeSteps;

    if (!virtualItem) {
        engine::RemoveFirst(_inventoryGhosts, ghost);
    } else if (!steps.empty() && steps.front() == virtualItem) {
        DebugManager::Log("Removed recipe step: " + virtualItem->Name());
        steps.erase(steps.begin());
        if (steps.empty() && _compound.shouldBubbleBeClosed) _compound.HideBubbleAndClearSelection();
    } else if (ghost->item != virtualItem && !engine::Contains(steps, ghost->item)) {
        EventFailed(false);
    }
}

// One wrong prediction clears all the ghosts, not just its own, since later ones may have been
// built on it. The compound bubble can stay, as it does when EventSucceded finds a mismatch.
void Operative::EventFailed(bool shouldHideCompound) {
    DebugManager::Log("Event failed");
    for (const Entry& entry : _inventory) entry->used = false;
    _inventoryGhosts.clear();
    if (shouldHideCompound) _compound.HideBubbleAndClearSelection();
}

void Operative::DeleteTargetFromSchedule(OperativeTarget* operativeTarget) {
    std::erase_if(_schedule,
                  [operativeTarget](const auto& visit) { return visit->operativeTarget == operativeTarget; });
}

void Operative::OnTargetServicePointDespawn(ServicePoint* servicePoint) {
    if (_currTarget != servicePoint) return;
    _currTarget = nullptr;
    CheckTargets();
}

void Operative::Halt() {
    SetSteppingAside(false);
    if (_currTarget) _currTarget->StopBlinking();
    PathWalker::Halt();
    // The stations have to stop blinking before the schedule is cleared, because afterwards they
    // can't be reached from here.
    for (const auto& visit : _schedule) {
        if (visit->operativeTarget) visit->operativeTarget->StopBlinking();
    }
    _schedule.clear();
    Actor->PlayAnimation(Actor::SkeletonType::Default, "ambient", false);
}

// Counts the present target too, whereas HasVisitLinedUp looks at the queue alone. The two differ
// for a station being visited with no further visit queued.
bool Operative::HasTargetInSchedule(OperativeTarget* ot) const {
    return _currTarget == ot || std::any_of(_schedule.begin(), _schedule.end(),
                                            [ot](const auto& visit) { return visit->operativeTarget == ot; });
}

bool Operative::HasVisitLinedUp(const OperativeTarget* ot) const {
    return std::any_of(_schedule.begin(), _schedule.end(),
                       [ot](const auto& visit) { return visit->operativeTarget == ot; });
}

bool Operative::HasVisitLinedUpElsewhere(const OperativeTarget* ot) const {
    return std::any_of(_schedule.begin(), _schedule.end(),
                       [ot](const auto& visit) { return visit->operativeTarget && visit->operativeTarget != ot; });
}

bool Operative::TargetUsesStorySpeed(PathTarget* pathTarget) {
    const auto* station = dynamic_cast<OperativeTarget*>(pathTarget);
    return station && station->useStorySpeed;
}

bool Operative::IsGettingItem(Item* item) const {
    if (!HasInventoryGhostItem(item)) return false;
    for (const auto& cooker : M::LM()->itemCookers) {
        if (!cooker) continue;
        for (const CookerRecipe& recipe : cooker->cookerRecipes) {
            // A cooker's product counts as on its way once something is cooked. The first cooker
            // with a matching recipe decides, and an item that no cooker makes counts as soon as
            // it has a ghost.
            if (recipe.output == item) return cooker->HasCookedItem();
        }
    }
    return true;
}

bool Operative::IsGonnaUseItemElsewhere(Item* item, OperativeTarget* checkTarget) const {
    for (const auto& visit : _schedule) {
        if (TakesAsInput(visit->operativeTarget, item)) return true;
    }
    // checkTarget rules out just the visit under way; queued visits count whatever their station.
    return currentInteractiontarget != checkTarget && TakesAsInput(currentInteractiontarget, item);
}

void Operative::Idle() {
    SetSteppingAside(false);
    // Cleared before IdleAtHome, which sets it again if it starts a walk.
    _isBusy = false;
    // The exchange uses up ignoreNextAmbient, but only when IdleAtHome has not already dealt with
    // the idling.
    if (!IdleAtHome() && !std::exchange(ignoreNextAmbient, false)) PathWalker::Idle();

    if (world::GameplayTimelineRuns()) {
        _idleCoroutine.Stop();
        if (!ignoreIdleAnimation) _idleCoroutine = StartRoutine(IdleCoroutine());
    }
    M::EM()->OnOperativeIdle(this);
}

// Returns true when it has taken care of the idling, by walking home or by playing the home's
// animation. After a walk, CheckTargets finds the schedule empty and calls Idle again, and this
// time the operative stands at the home node and the animation plays.
bool Operative::IdleAtHome() {
    if (role == Role::Main || virtualItem) return false;
    const Handle<engine::Object> homeObject = engine::FindByName(engine::EnumName(role) + " Home");
    const auto home = homeObject ? homeObject->GetComponent<OperativeTarget>() : nullptr;
    if (!home) return false;

    if (Current() != home->node) {
        // Visits added on the way home wait for the arrival, unless they come with breakLock.
        _isBusy = true;
        // Checking an empty schedule would only try the same hopeless walk again.
        const auto stranded = [this] {
            _isBusy = false;
            _schedule.empty() ? PathWalker::Idle() : CheckTargets();
        };
        WalkTo(home, {this, [this] { CheckTargets(); }}, {this, stranded}, false, "");
        return true;
    }
    if (!Actor || home->interactionAnimation.empty()) return false;
    home->PlayInteractionAnimation(this, home->interactionAnimation);
    return true;
}

void Operative::StepAside(PathTarget* spot) {
    _isBusy = true;
    SetSteppingAside(true);
    // It stands where it got to rather than walk home, which may be the very place it leaves.
    const auto there = [this] {
        SetSteppingAside(false);
        _isBusy = false;
        _schedule.empty() ? PathWalker::Idle() : CheckTargets();
    };
    // Arriving and failing end alike, so a blocked way can't leave the operative busy or on real
    // time.
    WalkTo(spot, {this, there}, {this, there}, false, "");
}

// Switches walk and animation to real time together. Each way out of stepping aside has to pass
// through here, or the operative would keep moving on real time during normal work.
void Operative::SetSteppingAside(bool on) {
    _steppingAside = on;
    if (_movement) _movement->realTime = on;
    if (Actor && Actor->skeletonAnimation) Actor->skeletonAnimation->unscaledTime = on;
}

Routine Operative::IdleCoroutine() {
    // Equal thresholds turn this off altogether. With 4 and 8, a random value of 0.25 gives a
    // pause of 5 seconds.
    while (_idleMinTreshold != _idleMaxTreshold) {
        const float pause = engine::Lerp(_idleMinTreshold, _idleMaxTreshold, engine::Random::Value());
        co_await engine::Seconds(pause);
        // Checked after the pause, as gameplay may have ended meanwhile. An operative that became
        // busy skips the animation and waits for another round.
        if (!world::GameplayTimelineRuns()) co_return;
        if (!_isBusy) co_await engine::Seconds(Actor->PlaySequence({"idle", "ambient"}, false));
    }
}

Routine Operative::NoCoroutine() { return world::ShakeHead(Actor); }

void Operative::HideBubble() { world::HideBubbleOf(bubbleSpeaker); }

void Operative::SetVirtualItem(Item* it) {
    virtualItem = it;
    if (it) DebugManager::Log("Virtual item set to: " + it->Name());
}
