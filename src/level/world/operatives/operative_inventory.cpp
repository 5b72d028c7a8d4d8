// The tray, the ghost items and the compound being put together.

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_manager.h"
#include "data/tables/upgrades_sheet.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/surroundings.h"
#include "ui/effects/flying_object.h"

namespace {

using Entry = std::shared_ptr<Operative::InventoryItem>;

/// The index of the first entry of the item, or -1.
int IndexOfItem(const std::vector<Entry>& entries, const Item* item) {
    // The match is ignored for a null item, so an entry whose own item is null is never found. For
    // entries A, B, B the index of B is 1.
    const auto found = std::find_if(entries.begin(), entries.end(), [item](const Entry& e) { return e->item == item; });
    return item && found != entries.end() ? static_cast<int>(found - entries.begin()) : -1;
}

/// Sets the mark on the first entry of the item that does not have it yet.
bool Claim(const std::vector<Entry>& entries, const Item* item, bool Operative::InventoryItem::*mark) {
    for (const Entry& entry : entries) {
        // The exchange sets the mark and tests its old value at once. With two entries of the
        // item, two calls succeed on different entries and a third returns false.
        if (entry->item == item && !std::exchange((*entry).*mark, true)) return true;
    }
    return false;
}

Entry MakeEntry(Item* item) {
    Entry entry = std::make_shared<Operative::InventoryItem>();
    entry->item = item;
    return entry;
}

/// Where tray slots are for sale, what the player has bought decides and not the level script.
std::optional<int> UpgradedInventorySize() {
    constexpr Parameter kSlots = Parameter::addInventorySlots;
    // With no such upgrade for this level the result is empty, and the caller's size stands.
    if (!C::IF_ENABLE_FREE_TO_PLAY || !M::MM()->UpgradesSheet()->UpgradeExists(kSlots, "", M::LM()->LevelID()))
        return {};
    // Without a purchase nothing is added. Both parts are truncated on their own: a default of 2
    // and a bought value of 1.9 give 3.
    const float bought = M::BM()->UpgradeModifierExists(kSlots, "") ? M::BM()->GetValue("addInventorySlots", "") : 0;
    return static_cast<int>(world::MasterValue("defaultInventorySize")) + static_cast<int>(bought);
}

}  // namespace

Operative& Operative::Carrier() {
    // A helper falls back on its own tray while there is no main operative, so the result is
    // always usable.
    const Handle<Operative> main = role == Role::Main ? nullptr : M::LM()->GetMainOperative();
    return main ? *main : *this;
}

void Operative::SetInventorySize(int size) {
    // The size is stored before the range check, which only logs. Zero and the maximum itself are
    // in range.
    _inventorySize = UpgradedInventorySize().value_or(size);
    if (_inventorySize < 0 || _inventorySize > LevelManager::INVENTORY_MAX_SIZE) {
        DebugManager::LogTimelineError("INVENTORY bad inventory size", std::to_string(_inventorySize));
    }
    if (const auto tray = world::Tray()) tray->Activate();
}

void Operative::AddInventoryItem(Item* it) {
    Operative& carrier = Carrier();
    // Only a helper is held to the tray size. With a full tray its item is dropped and no pick
    // event is sent.
    if (&carrier != this && carrier.InventoryCount() >= carrier.InventorySize()) return;

    Entry entry = carrier._currentEvent.ghostItem;
    // The record is carried already when one visit makes the same item twice.
    if (entry && entry->item == it && !engine::Contains(carrier._inventory, entry)) {
        // The same shared record moves from the ghosts to the tray, so a `used` claim or a flying
        // object set while it was a ghost stays with it.
        engine::RemoveFirst(carrier._inventoryGhosts, entry);
    } else {
        DebugManager::Log("GHOST sth unexpected happened, why I get not expected item?");
        // An item that the current visit did not predict gets a fresh record with no marks, and
        // the ghosts stay as they are.
        entry = MakeEntry(it);
    }
    carrier._inventory.push_back(entry);
    // Sent after the push, so that listeners already find the item on the tray.
    M::EM()->OnItemPicked(&carrier, it);
}

void Operative::RemoveInventoryItem(Item* item, int removePosition) {
    Operative& carrier = Carrier();
    // A position counts only when called on the carrier itself; a helper's call searches by item
    // instead.
    const bool bySlot = &carrier == this && removePosition >= 0;
    const int slot = bySlot ? removePosition : IndexOfItem(carrier._inventory, item);
    const InventoryItem* entry = carrier.CarriedAt(slot);
    // By slot, the item is not compared, but the entry must be marked by `SetItemOnUnderRemove`.
    // An item that is not carried gives slot -1, hence no entry, and nothing is erased.
    if (entry && (!bySlot || entry->isUnderRemove)) carrier._inventory.erase(carrier._inventory.begin() + slot);
}

Operative::InventoryItem* Operative::CarriedAt(int slotNumber) const {
    return engine::IsIndexOf(_inventory, slotNumber) ? _inventory[slotNumber].get() : nullptr;
}

bool Operative::HasInventoryItem(Item* item, bool checkDuplicats) {
    // Each success uses up one entry, so an order for two of the same item needs two on the tray.
    // Call `RefreshBusyItems` before a new check, or entries matched earlier stay taken.
    if (checkDuplicats) return Claim(Carrier()._inventory, item, &InventoryItem::temporaryBusy);
    return GetItemIndexInInventory(item) >= 0;
}

void Operative::RefreshBusyItems() {
    for (const Entry& entry : Carrier()._inventory) entry->temporaryBusy = false;
}

bool Operative::HasItemFromList(const Items& items) {
    // Carried items are looked up on the carrier's tray, but ghosts only among this operative's
    // own. An empty list gives false.
    return std::any_of(items.begin(), items.end(),
                       [this](const auto& item) { return HasInventoryItem(item) || HasInventoryGhostItem(item); });
}

int Operative::GetItemIndexInInventory(Item* item) { return IndexOfItem(Carrier()._inventory, item); }

int Operative::GetItemCount(Item* item) {
    const auto& carried = Carrier()._inventory;
    return static_cast<int>(
        std::count_if(carried.begin(), carried.end(), [item](const Entry& e) { return e->item == item; }));
}

Handle<Item> Operative::GetFirstInventoryItemNotInList(const Items& itemList) const {
    for (const Entry& entry : _inventory) {
        if (!engine::Contains(itemList, entry->item)) return entry->item;
    }
    // Reached when everything carried is in the list. The answer is then the list's first item,
    // which need not be carried: tray A with list B, A gives B. It is null only when both are
    // empty.
    return itemList.empty() ? nullptr : itemList.front();
}

int Operative::GetFirstIndexOfInventoryItemNotInList(const Items& itemList) {
    // The result is -1 when the item found is the list's first one and is not on the tray.
    return GetItemIndexInInventory(GetFirstInventoryItemNotInList(itemList));
}

Handle<Item> Operative::GetItemData(int i, bool& isGhost, bool& isUnderRemove, float& timeLeftToRemove) const {
    const InventoryItem* carried = CarriedAt(i);
    // A carried item still counts as a ghost while its flying object is under way. An empty slot
    // also reports true, with a null item.
    isGhost = !carried || carried->flyingItem;
    isUnderRemove = carried && carried->isUnderRemove;
    timeLeftToRemove = carried ? carried->timeLeftToRemove : 0;
    if (carried) return carried->item;

    // Ghosts follow the carried items in the bar: with two carried, slot 3 shows the ghost at
    // index 1.
    const int ghost = i - InventoryCount();
    return engine::IsIndexOf(_inventoryGhosts, ghost) ? _inventoryGhosts[ghost]->item : nullptr;
}

void Operative::SetItemOnUnderRemove(int slotNumber) {
    // This mark is what lets `RemoveInventoryItem` erase by slot. A slot without a carried item is
    // ignored.
    if (InventoryItem* entry = CarriedAt(slotNumber)) entry->isUnderRemove = true;
}

void Operative::SetItemRemovableTimeLeft(int slotNumber, float timeLeftToRemove) {
    if (InventoryItem* entry = CarriedAt(slotNumber)) {
        entry->timeLeftToRemove = timeLeftToRemove;
    } else {
        DebugManager::LogError(fmt::format("Slot on number - {} not found.", slotNumber));
    }
}

void Operative::SetFlyingItem(Item* it, FlyingObject* fo) {
    // Searched from the back, so that of several ghosts of one item the newest gets the flying
    // object.
    for (auto ghost = _inventoryGhosts.rbegin(); ghost != _inventoryGhosts.rend(); ++ghost) {
        if ((*ghost)->item != it) continue;
        (*ghost)->flyingItem = fo;
        return;
    }
}

void Operative::ResetFlyingItem(Item* it) {
    for (auto entry = _inventory.rbegin(); entry != _inventory.rend(); ++entry) {
        // The tray is searched and not the ghosts, because the record has moved there when the
        // item was made. Entries that are not flying are skipped, so an older one of the same item
        // can still be reached.
        if ((*entry)->item != it || !(*entry)->flyingItem) continue;
        (*entry)->flyingItem = nullptr;
        return;
    }
}

// Appended at the end, where `GetLastGhost` reads it.
void Operative::AddGhostItem(Item* item) { _inventoryGhosts.push_back(MakeEntry(item)); }

bool Operative::HasInventoryGhostItem(Item* item) const { return IndexOfItem(_inventoryGhosts, item) >= 0; }

Handle<Item> Operative::GetLastGhost() const {
    return _inventoryGhosts.empty() ? nullptr : _inventoryGhosts.back()->item;
}

bool Operative::TryUseGhostItem(Item* item) {
    // Carried items are claimed before expected ones, and one call claims a single entry. With one
    // carried and one ghost of the item, the first call takes the carried one, the second the
    // ghost, and a third fails.
    return Claim(_inventory, item, &InventoryItem::used) || Claim(_inventoryGhosts, item, &InventoryItem::used);
}

void Operative::Compound::StartCompound() {
    // Ingredients left from an earlier compound would otherwise be taken from their stockers
    // again. The bubble handles are not touched.
    compoundIngredients.clear();
    compoundInProcess = true;
}

void Operative::Compound::AddIngredient(Item* item) { compoundIngredients.push_back(item); }

void Operative::Compound::DecrementStockers() {
    for (const auto& ingredient : compoundIngredients) {
        const auto maker = ingredient ? ingredient->GetComponent<ItemMaker>() : nullptr;
        // Ingredients that do not come from a stocker have no stock to reduce.
        if (!maker || !maker->IsStocker()) continue;
        // An ingredient listed twice is taken off twice. A destock stocker keeps its count and is
        // only redrawn.
        if (!maker->stocker->IsDestock()) maker->stocker->Decrement(1);
        maker->stocker->RefreshDisplay();
    }
}

bool Operative::Compound::IsBubbleShown() const {
    const Handle<Bubble> spoken = world::BubbleOf(currentBubbleSpeaker);
    return (currentBubble && currentBubble->IsActive()) || (spoken && spoken->IsActive());
}

void Operative::Compound::HideCompoundBubble() {
    shouldBubbleBeClosed = false;
    const Handle<Bubble> spoken = world::BubbleOf(currentBubbleSpeaker);
    // The speaker's bubble goes before `currentBubble`, and only one of them is hidden. Both
    // handles are kept.
    if (const Handle<Bubble> shown = spoken ? spoken : currentBubble) shown->Hide();
}

void Operative::Compound::HideBubbleAndClearSelection() {
    // Hiding has to come first, since it finds the bubble through the handles that the next call
    // clears.
    HideCompoundBubble();
    ClearBubbleSelection();
}

void Operative::Compound::ClearBubbleSelection() {
    currentBubble = nullptr;
    currentBubbleSpeaker = nullptr;
}
