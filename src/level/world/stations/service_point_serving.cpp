// Serving a customer: the talk, the minigame and the items' flights.

#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_launcher.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/items/item_view.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/stageable.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"
#include "ui/localisation/lang_manager.h"

namespace {
// Shorter than the 0.3 s flight in FlyFromTray, so the items travel as a stream: three launched at
// 0, 0.05 and 0.1 s land at about 0.3, 0.35 and 0.4 s.
constexpr float kPauseBetweenFlights = 0.05f;
}

Handle<Mechanics> ServicePoint::TryGetMinigame() const { return GetComponent<MinigameLauncher>(); }

// Routines and landing callbacks hold on to the guest they began with and ask this after a wait,
// because the guest may have left or the spot may have a new customer by then.
bool ServicePoint::StillSeated(const Handle<Customer>& guest) const {
    return guest && _orderTarget && _orderTarget->customer == guest;
}

// Runs one service from start to finish: optional minigame, talk or silent wait, delivery, closing
// animation. _customer must be set and have an order, since both are used unchecked. The order is
// held by a shared pointer, so it outlives a guest who leaves during a wait.
Routine ServicePoint::Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> mechanics) {
    const Handle<Customer> guest = _customer;
    const std::shared_ptr<Order> order = guest->order;
    if (mechanics) {
        _currentServiceHasMinigame = true;
        order->RefreshMinigameAtributes();
        _actionStarted = order->PlayMinigame(*mechanics, worker, {}, {this, &ServicePoint::OnMinigameFinish});
    }

    _working = true;
    _orderTarget->PlayGroupAnimation(customerBeingServedAnimation);
    if (hideWhileWorking) guest->HideBubble();
    SetHiddenForWork(true);
    co_await SpendServiceTime(worker, WorkTime("serveTime"), true);
    SetHiddenForWork(false);
    if (worker) worker->HideBubble();
    _working = false;

    if (StillSeated(guest)) {
        Serve(worker);
        // Serve only starts the delivery. This holds the interaction until the minigame is
        // complete; with no minigame in the order and no mechanics there is nothing to wait for.
        co_await engine::While([&] { return (order->HasMinigame() || mechanics) && !order->MinigameComplete(); });
    }
    if (!order->Complete()) {
        if (StillSeated(guest)) _orderTarget->PlayGroupAnimation(_orderTarget->orderAnimation);
    } else if (_stageable && (!order->HasMinigame() || mechanics || order->Success())) {
        // Reached only for a complete order. If the order has a minigame and no mechanics were
        // passed in, it must also have succeeded.
        _stageable->Interact();
    }

    HandlePostInteractionTarget(InteractionType::Default, false);
    co_await engine::NextFrame();
    onFinish();
}

// Gives the first unused dialogue in list order, or null once all are used. SpendServiceTime sets
// the flag, so asking alone uses nothing up.
ServicePoint::Dialogue* ServicePoint::GetAutoDialog() {
    const auto unused = std::find_if(dialogues.begin(), dialogues.end(), [](const Dialogue& d) { return !d.wasUsed; });
    return unused == dialogues.end() ? nullptr : &*unused;
}

// An explicit index wins over the automatic choice, even when it is out of range: with two
// dialogues, index 2 gives none, while -1 with useAutoDialog gives the first unused one.
ServicePoint::Dialogue* ServicePoint::ChooseDialogue() {
    const int index = _customer->dialogueOptionIndex;
    if (index >= 0) return engine::IsIndexOf(dialogues, index) ? &dialogues[index] : nullptr;
    return _customer->useAutoDialog ? GetAutoDialog() : nullptr;
}

// Without a dialogue this waits silentTime; with one, the number of turns sets the length and
// silentTime is ignored. Three operative lines and one customer line, operative first, take five
// turns: operative, customer, operative, a customer turn that repeats the second operative line,
// operative.
Routine ServicePoint::SpendServiceTime(Handle<Operative> worker, float silentTime, bool translateLines) {
    Dialogue* dialogue = ChooseDialogue();
    if (!dialogue) co_return co_await engine::Seconds(silentTime);
    dialogue->wasUsed = true;

    const std::shared_ptr<Order> order = _customer->order;
    const Handle<BubbleSpeaker> customerSpeaker = _customer->bubbleSpeaker();
    // The spans look into the dialogue's own strings and are narrowed as lines are spoken, so the
    // texts stay whole. The dialogue list must not change during the talk.
    std::span<const std::string> operativeLines = dialogue->operativeTexts;
    std::span<const std::string> customerLines = dialogue->customerTexts;
    Handle<BubbleSpeaker> speaker;
    std::string line;

    for (bool operativesTurn = dialogue->operativeFirst;
         worker && !order->Complete() && !(operativeLines.empty() && customerLines.empty());
         operativesTurn = !operativesTurn) {
        // Closes the previous turn's bubble; on the first turn there is no speaker yet. The bubble
        // of the final turn is left open for the caller to hide.
        HideBubble(speaker);
        // The two stand side by side, as a guest on the podium and the worker who measures her: the next line opens
        // once the last one has closed, rather than spring open over it, and the turn keeps its length.
        float closing = 0;
        for (Handle<Bubble> last = world::BubbleOf(speaker); last && last->IsActive() && last->IsHiding();) {
            co_await engine::NextFrame();
            closing += engine::Time::Delta();
        }
        // Frames may have passed while the old bubble closed, so the loop's conditions are checked
        // again before the worker is used.
        if (!worker || order->Complete()) break;
        // A customer with nothing more to say lets the last line stand for its turn.
        const bool operativeSpeaks = operativesTurn && !operativeLines.empty();
        if (auto& lines = operativeSpeaks ? operativeLines : customerLines; !lines.empty()) {
            speaker = operativeSpeaks ? worker->bubbleSpeaker : customerSpeaker;
            line = translateLines ? M::LANG()->Item(lines.front()) : lines.front();
            lines = lines.subspan(1);
        }
        world::ShowLine(speaker, line);
        // The time spent closing comes off the turn: with turns of 2 s and 0.25 s of closing, 1.75
        // s remain. A closing longer than the turn leaves no wait.
        co_await engine::Seconds(std::max(0.f, M::BM()->ServeWithTextTime() - closing));
    }
}

// Starts the delivery on a routine of its own, so the caller goes on at once. The main operative
// stands in for a missing worker.
void ServicePoint::Serve(Operative* worker) {
    StartRoutine(ServeItems(worker ? worker : M::LM()->GetMainOperative().Get()));
}

Routine ServicePoint::ServeItems(Handle<Operative> worker) {
    const Handle<Customer> guest = _customer;
    const Items items = guest->order->GetItemsToServe(worker, false);
    _orderTarget->ActivateObjectsByItems(items);

    // The list can have become empty since the operative arrived, when the player threw its items away.
    const bool thrownAway = items.empty() && !guest->order->itemsLeft.empty();
    // The order is served at once, without flights, if its items were thrown away or if even one
    // of them needs no tray. An empty list with nothing left in the order skips this and the loop
    // as well.
    if (thrownAway || std::any_of(items.begin(), items.end(), [](const auto& item) { return item->NeedsNoTray(); })) {
        co_return ServeCustomer(worker, items);
    }

    for (size_t i = 0; i < items.size() && worker && StillSeated(guest); ++i) {
        const Handle<Item> item = items[i];
        const bool isLast = i + 1 == items.size();
        _serviceAnimating = true;
        M::OM()->currentlyDeliveringItems.push_back(item);
        if (isLast) {
            // Counted now, so that the series follows the order of the taps; the order must not count it again.
            _orderTarget->giveInARowBonus = false;
            world::Gameplay()->CheckSeriesBonus(InteractionType::Service, GetObject());
        }

        // Everything is captured by value: the last pause takes 0.05 s and the flight 0.3 s, so
        // this routine has normally ended before the last item lands.
        const auto land = [this, worker, guest, item, items, isLast] {
            if (StillSeated(guest)) {
                CheckItem(item);
                if (isLast) OnLastItemServeAction(worker, items);
            }
            // Outside the seat check, so that the bonus is switched back on even when the guest
            // has left before the landing.
            if (isLast) _orderTarget->giveInARowBonus = true;
        };
        const bool flies = FlyFromTray(*item, world::IconPosition(*guest, *item), {this, land});
        worker->RemoveInventoryItem(item);
        if (!flies) land();
        co_await engine::Seconds(kPauseBetweenFlights);
    }
    if (const auto bubble = guest ? guest->Bubble() : nullptr) bubble->RefreshTemporaryBusyItems();
}

// Returns false if there is no tray or no slot with the item. The callback is then never run, and
// the caller has to do the landing steps itself.
bool ServicePoint::FlyFromTray(Item& item, Vec3 to, Action onLanding) {
    constexpr float kFlightTime = 0.3f;
    const Handle<InventoryView> tray = world::Tray();
    const Handle<ItemView> slot = tray ? tray->GetSlotWithItem(&item) : nullptr;
    if (slot) world::FlyItem(item, slot->Position(), to, std::move(onLanding), world::Flight::Plain, kFlightTime);
    return slot != nullptr;
}

// Either bubble may be missing: during a clean there may be no customer, and the station's own
// speaker may show nothing.
void ServicePoint::CheckItem(Item* item) {
    if (const auto bubble = _customer ? _customer->Bubble() : nullptr) bubble->CheckItem(item);
    if (const auto bubble = world::BubbleOf(bubbleSpeaker)) bubble->CheckItem(item);
}

void ServicePoint::OnLastItemServeAction(Operative* worker, const Items& itemsToServe) {
    ServeCustomer(worker, itemsToServe);
    AnimateService(itemsToServe);
}

void ServicePoint::ServeCustomer(Operative* worker, const Items& itemsToServe) {
    StartRoutine(_customer->order->Serve(worker, itemsToServe));
}

// The routine is kept so that StopServiceAnimation can end it early. Its callback clears the flag
// that ServeItems sets at each launch.
void ServicePoint::AnimateService(const Items& itemsToServe) {
    _currentAnimationCoroutine =
        StartRoutine(_customer->order->AnimateService(itemsToServe, {this, [this] { _serviceAnimating = false; }}));
}

// A stopped routine may not have reached its callback, so the flag is cleared here too.
void ServicePoint::StopServiceAnimation() {
    _currentAnimationCoroutine.Stop();
    FinishServiceAnimation(_customer ? _customer->bubbleSpeaker() : nullptr);
}

void ServicePoint::FinishServiceAnimation(BubbleSpeaker* bs) {
    // Only a checkout bubble is hidden; one that shows anything else stays up.
    if (const auto bubble = world::BubbleOf(bs); bubble && bubble->IsOnCheckout()) bubble->Hide();
    _serviceAnimating = false;
}

void ServicePoint::HideBubble(BubbleSpeaker* bs) { world::HideBubbleOf(bs); }
