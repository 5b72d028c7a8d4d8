// What a maker does at the end of the work.

#include "engine/render/sprite_renderer.h"

#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/minigame/minigame_launcher.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_component_compound.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/items/item_view.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "level/world/surroundings.h"

namespace {

constexpr float kLandingPulseTime = 0.5f;
constexpr float kRestockerPulseTime = 1;
constexpr float kRestockerBlinkTime = 2;

/// The ingredient's own speaker, over which the compound's bubble then floats.
Handle<BubbleSpeaker> SpeakerOf(const Item* ingredient) {
    // A missing bubble point is just logged; the speaker is still returned and used.
    const auto speaker = ingredient ? ingredient->GetComponent<BubbleSpeaker>() : nullptr;
    if (speaker && !speaker->HasBubblePointChild()) {
        DebugManager::LogWarning(ingredient->Name() + " doesn't have BubblePoint child!");
    }
    return speaker;
}

// Null when there is no bubble or its component is of another kind, so callers test the result
// before using it.
Handle<BubbleComponentCompound> CompoundView(const Bubble* bubble) {
    return bubble ? bubble->bubbleComponent.As<BubbleComponentCompound>() : nullptr;
}

}  // namespace

// Without a tray or a slot it returns before touching the inventory, so the input stays in hand.
void ItemMaker::AddItemToInventory(Item* outputItem, Item* inputItem) {
    const Handle<InventoryView> tray = world::Tray();
    if (!tray) return;

    // The slot is worked out from what is carried, since ghosts of later visits may fill the bar's free slots.
    Operative& carrier = _operative->Carrier();
    // With two items carried, the new one lands at index 2, or at index 1 when one of the two is
    // the input about to be given up. This works only before the removal below.
    const auto landingSlot = [&] {
        return tray->GetSlot(carrier.InventoryCount() - (carrier.HasInventoryItem(inputItem) ? 1 : 0));
    };
    // If no slot is found, an item still on its way out is made to leave at once, and the slot is
    // looked up again.
    if (const auto removing = landingSlot() ? nullptr : tray->GetItemViewIsRemovingItem()) removing->ForceRemoveItem();
    const Handle<ItemView> slot = landingSlot();
    if (!slot) return;

    // Runs when the flight ends, by which time the slot may be gone, so it is tested first.
    const auto land = [slot, worker = _operative, item = Handle(outputItem)] {
        if (slot) Pulse(slot->GetObject(), kLandingPulseTime);
        worker->ResetFlyingItem(item);
    };
    _operative->SetFlyingItem(outputItem, world::FlyItem(*outputItem, Position(), slot->Position(), {_operative, land},
                                                         world::Flight::IntoTray));
    // The input leaves before the output enters, so a swap on a full tray does not need an extra
    // slot. The inventory changes now, while the item is still in flight.
    if (inputItem) _operative->RemoveInventoryItem(inputItem);
    _operative->AddInventoryItem(outputItem);
}

// Opens a compound with this station's ingredient as the first. The bubble floats over the
// ingredient's own speaker, or over the operative when it has none.
void ItemMaker::StartCompound(Item* currentItem, Item* outputItem) {
    Operative::Compound& compound = _operative->CurrentCompound();
    compound.StartCompound();
    compound.AddIngredient(currentItem);
    M::EM()->OnCompoundIngredientAdded(outputItem, true);

    const Handle<BubbleSpeaker> own = SpeakerOf(currentItem);
    compound.currentBubbleSpeaker = own ? own : _operative->bubbleSpeaker;
    compound.currentBubble =
        world::ShowBubble(compound.currentBubbleSpeaker, {outputItem->GetInventorySprite()}, {BubbleType::Compound});
    _operative->SetVirtualItem(outputItem);
    if (const auto view = CompoundView(compound.currentBubble)) view->ResetSign();
}

void ItemMaker::AddCompound(Item* currentItem, Item* outputItem, bool closeAfterCombine) {
    Operative::Compound& compound = _operative->CurrentCompound();
    compound.AddIngredient(currentItem);
    M::EM()->OnCompoundIngredientAdded(outputItem, false);

    // A reference into the compound, so a change of speaker below is remembered for the next
    // ingredient.
    Handle<BubbleSpeaker>& speaker = compound.currentBubbleSpeaker;
    if (!speaker) speaker = _operative->bubbleSpeaker;
    // The bubble moves along to the newest ingredient, provided that this has a different speaker
    // and there is a bubble to move.
    if (const auto own = SpeakerOf(currentItem); own && own != speaker && world::BubbleOf(speaker)) {
        own->StealBubble(speaker->bubble);
        speaker = own;
        own->UpdateBubblePosition(false, true);
    }

    if (const auto view = CompoundView(world::BubbleOf(speaker))) {
        view->AddCompoundItem(IngredientSprite(), outputItem->GetInventorySprite(), closeAfterCombine);
    }
    // A virtual output becomes the item in hand, which GetCurrentRecipes matches against the next
    // station's inputs.
    if (outputItem->IsVirtual()) _operative->SetVirtualItem(outputItem);
}

Asset<engine::Sprite> ItemMaker::IngredientSprite() const {
    return _item ? _item->GetInventorySprite() : OwnSprite(*this);
}

// Adds the last ingredient, takes the stock of the ingredients and hands the result over. The
// stock goes down here because Prepare leaves it alone for stockers in a compound.
void ItemMaker::FinishCompound(Item* currentItem, Item* inputItem, Item* outputItem, Customer* targetCustomer) {
    AddCompound(currentItem, outputItem, true);
    Operative::Compound& compound = _operative->CurrentCompound();
    compound.DecrementStockers();
    compound.compoundInProcess = false;
    Deliver(outputItem, inputItem, targetCustomer);
    compound.ClearBubbleSelection();
}

// A virtual output that is not auto-serve matches neither case and is not delivered; this is so
// for something that stays in a cooker.
void ItemMaker::Deliver(Item* outputItem, Item* inputItem, Customer* targetCustomer) {
    if (outputItem->type == Item::Type::AutoServe) {
        SendAutoServeItem(outputItem, targetCustomer);
    } else if (outputItem->IsReal()) {
        AddItemToInventory(outputItem, inputItem);
    }
}

void ItemMaker::StartCooker(ItemCooker* cooker, Item* item) {
    _operative->HideBubble();
    _operative->CurrentCompound().StartCompound();
    _operative->CurrentCompound().currentBubbleSpeaker = _operative->bubbleSpeaker;
    // Set before the call below, so that the cooker finds the item when it takes over.
    cooker->receivedItem = item;
    cooker->OnActionEnd(_operative, GetComponent<engine::SpriteRenderer>());
}

// CookingAction passes no customer, so for an auto-serve output SendAutoServeItem returns at once.
// The virtual item is cleared last because FinishCompound may set it through AddCompound.
void ItemMaker::FinishCooking(Item* currentItem, Item* inputItem, Item* outputItem, Customer* targetCustomer) {
    if (_operative->CurrentCompound().compoundInProcess) {
        FinishCompound(currentItem, inputItem, outputItem, targetCustomer);
    } else {
        Deliver(outputItem, inputItem, targetCustomer);
    }
    // The cooker has what was made here, so the operative no longer holds it: no other station may take it as an
    // input, and the tray stops showing it as coming.
    _operative->SetVirtualItem(nullptr);
}

// The virtual part of the order is served at takeoff, the order itself on landing, in
// OnFlyServeActionCallback.
void ItemMaker::SendAutoServeItem(Item* item, Customer* customer) {
    if (!customer) return;
    const Handle<OrderTarget> spot = customer->orderTarget();
    const Vec3 to = spot && spot->autoServeFlyingTarget ? spot->autoServeFlyingTarget->Position()
                                                        : world::IconPosition(*customer, *item);
    M::OM()->currentlyDeliveringItems.push_back(item);
    if (customer->Bubble()) customer->order->ServeVirtualItem(item);

    // Handles replace the raw pointers, since the flight outlasts this call and the customer may
    // leave meanwhile.
    const auto land = [this, guest = Handle(customer), served = Handle(item)] {
        OnFlyServeActionCallback(guest, served);
    };
    world::FlyItem(*item, Position(), to, {this, land});
}

void ItemMaker::OnFlyServeActionCallback(Customer* customer, Item* item) {
    if (!customer || customer->order->Complete()) return;
    // An own share of the order keeps it alive through the calls below, even if the customer lets
    // go of it.
    const std::shared_ptr<Order> order = customer->order;
    // Asked before AutoServeItem, while the item can still be among those left.
    if (engine::Contains(order->itemsLeft, item) && order->IsQuickEnough()) order->SetIsFullOrder(true);

    if (const auto bubble = customer->Bubble()) {
        bubble->CheckItem(item);
        order->AutoServeItem(_operative, item, true);
    }
}

// Changes the count at once and lets the flights follow as show.
void ItemMaker::RestockStocker(Stocker* target, Item* item) {
    if (minigameLauncher) target->incrementValue = minigameIncrementValue;
    const int before = target->Count();
    if (target->IsDestock()) {
        target->Decrement(target->incrementValue);
    } else {
        target->Increment();
    }
    // Counts what really changed: from 8 to 10 makes two flights, whatever the increment was. A
    // destock counts downwards, hence the absolute value.
    const int flights = target->flyingItemsCountDependentOnIncrement ? std::abs(target->Count() - before) : 1;
    StartRoutine(FlyRestockedItems(target, item, flights));

    // A pile that has been cleared is "below its maximum" for good, and would be worked on for ever.
    const bool workLeft = target->IsDestock() ? target->Count() > 0 : target->Count() < target->MaxCount();
    // The operative comes back by itself only if nothing else is scheduled, so refilling does not
    // push in before other work.
    if (target->AutoScheduleRestock() && workLeft && operativeTarget && !_operative->HasyAnyTargetInSchedule()) {
        _operative->AddTarget(operativeTarget, true);
    }
}

// The handles are taken by value, so they outlive the caller's frame while the routine waits
// between flights. The count has already changed; each landing just refreshes the display.
Routine ItemMaker::FlyRestockedItems(Handle<Stocker> target, Handle<Item> item, int count) {
    const auto land = [target] {
        target->RefreshDisplay();
        Pulse(target->GetObject(), kLandingPulseTime);
    };
    for (int i = 0; i < count; ++i) {
        world::FlyItem(*item, Position(), item->Position(), {target, land}, world::Flight::Restock);
        co_await engine::Seconds(target->flyingItemDelay);
    }
}

// Needs a stocker, which Prepare has checked. Restockers that are missing or inactive are skipped,
// as they could not refill it now.
void ItemMaker::PlayAnimationForEmptyStocker() {
    for (const auto& restocker : stocker->Restockers) {
        if (!restocker || !restocker->GetObject()->IsActive()) continue;
        world::Pulse(restocker->GetObject(), kRestockerPulseTime);
        if (restocker->operativeTarget) StartRoutine(BlinkBriefly(restocker->operativeTarget));
    }
}

Routine ItemMaker::BlinkBriefly(Handle<OperativeTarget> station) {
    station->StopBlinking();
    station->StartBlinking();
    co_await engine::Seconds(kRestockerBlinkTime);
    // The station may have gone during the wait, so it is tested again.
    if (station) station->StopBlinking();
}

void ItemMaker::HideBubble(BubbleSpeaker* speaker) { world::HideBubbleOf(speaker); }

void ItemMaker::Pulse(engine::Object* target, float time) { Extensions::DoPulse(target, time); }
