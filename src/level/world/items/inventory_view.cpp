/*
 * Mirrors the tray of one operative in a row of item views. Activate finds the operative by its
 * role, shows as many views as the tray has slots, and from then on Update asks the operative each
 * frame what every slot holds and passes it to the view. UsedSlots bounds the refresh and the
 * lookups, so views past the tray size, or all of them when there is no operative, are passed
 * over. Each view gets a callback that stops the countdowns of all used slots.
 */
#include "level/world/items/inventory_view.h"

#include "engine/animation/tween.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/items/item.h"
#include "level/world/items/item_view.h"
#include "level/world/operatives/operative.h"
#include "level/world/surroundings.h"
#include "profile/player_profile.h"

namespace {

constexpr float kPunchDistance = 0.5f;
constexpr float kPunchTime = 1;
constexpr float kCritterGrowTime = 0.3f;

}  // namespace

void InventoryView::Describe(engine::Fields& fields) {
    fields("operativeRole", operativeRole);
    fields("critterParent", _critterParent, engine::optional);
    fields("inventoryVertical", inventoryVertical);
    fields("itemViews", itemViews);
}

void InventoryView::Init() {
    for (const auto& view : itemViews) view->SetActive(false);
    activated = false;
}

void InventoryView::Clear() {
    for (const auto& view : itemViews) view->Clear();
}

void InventoryView::Activate() {
    // Must come first: the animations and the refresh work on the operative and size that it sets.
    SetUp();
    PlayActivateAnimations();
    Refresh();
    activated = true;
}

void InventoryView::SetUp() {
    operative = M::LM()->GetOperativeByRole(operativeRole);
    inventorySize = operative ? operative->InventorySize() : 0;

    // The critter needs a spare view: with 6 views it can show beside a tray of 5, but not beside
    // one of 6.
    showCritter = inventorySize < engine::Count(itemViews) && world::IsSingleplayer() &&
                  M::LM()->levelData.HasCritter(M::PP()->GetCurrentDifficulty());
    if (_critterParent) _critterParent->SetActive(showCritter);

    ShowUsedSlots();
    // Hidden views are set up as well, so one that ShowUsedSlots reveals later already has its
    // number and callback.
    for (int i = 0; i < engine::Count(itemViews); ++i) {
        itemViews[i]->Init(i, {this, &InventoryView::RefreshItemViewsCoroutines});
    }
}

void InventoryView::ShowUsedSlots() {
    for (int i = 0; i < engine::Count(itemViews); ++i) itemViews[i]->SetActive(i < inventorySize);
}

std::span<const Handle<ItemView>> InventoryView::UsedSlots() const {
    // With 6 views, a tray of 8 gives 6 and a negative size gives 0. The result is empty without
    // an operative, which is why Refresh can use `operative` inside its loop without a check.
    return std::span(itemViews).first(operative ? engine::Clamp(inventorySize, 0, engine::Count(itemViews)) : 0);
}

void InventoryView::PlayActivateAnimations() {
    const Vec3 punch = inventoryVertical ? Vec3(0, kPunchDistance, 0) : Vec3(-kPunchDistance, 0, 0);
    for (const auto& view : UsedSlots()) engine::Tween::PunchPosition(this, view->GetObject(), punch, kPunchTime);

    if (!showCritter || !_critterParent) return;
    // Shrunk to nothing before the routine starts, since SetUIScale grows it from whatever scale
    // it finds.
    _critterParent->SetLocalScale({0, 0});
    StartRoutine(SetUIScale(_critterParent, {1, 1, 1}, kCritterGrowTime));
}

Routine InventoryView::SetUIScale(Handle<engine::Object> UIObject, Vec3 destination, float overtime) {
    const Vec2 from = UIObject->LocalScale();
    // With an overtime of 0.3, an elapsed time of 0.15 gives a scale halfway between the two. An
    // overtime of zero skips the loop, and with it the division.
    for (float elapsed = 0; elapsed < overtime; elapsed += engine::Time::RealDelta()) {
        UIObject->SetLocalScale(engine::Lerp(from, Vec2(destination), elapsed / overtime));
        co_await engine::NextFrame();
    }
    // The loop ends before the fraction reaches 1, so the exact destination is set here.
    UIObject->SetLocalScale(destination);
}

void InventoryView::Update() {
    if (activated) Refresh();
}

void InventoryView::Refresh() {
    int index = 0;
    for (const auto& view : UsedSlots()) {
        // Declared anew for each slot, so that no flag carries over from the slot before.
        bool isGhost = false;
        bool isUnderRemove = false;
        float timeLeft = 0;
        const Handle<Item> item = operative->GetItemData(index++, isGhost, isUnderRemove, timeLeft);
        view->Refresh(item, isGhost, isUnderRemove, timeLeft);
    }
}

void InventoryView::RefreshItemViewsCoroutines() {
    for (const auto& view : UsedSlots()) view->DisableCourotines();
}

Handle<ItemView> InventoryView::GetSlot(int index) const {
    // A view that exists but lies past the tray size counts as no slot.
    return engine::IsIndexOf(UsedSlots(), index) ? itemViews[index] : nullptr;
}

Handle<ItemView> InventoryView::GetFreeSlotForItem(Item* it) {
    if (operative) ShowUsedSlots();
    for (const auto& view : UsedSlots()) {
        // The ghost of this very item keeps a place for it, so that slot is free to it. A ghost of
        // another item keeps its slot taken.
        if (!view->CurrentItem() || (view->CurrentItem() == it && view->IsGhost())) return view;
    }
    return nullptr;
}

Handle<ItemView> InventoryView::GetSlotWithItem(Item* slotItem) const {
    for (const auto& view : UsedSlots()) {
        // Ghosts match as well as carried items.
        if (view->CurrentItem() == slotItem) return view;
    }
    return nullptr;
}

Handle<ItemView> InventoryView::GetItemViewIsRemovingItem() const {
    for (const auto& view : UsedSlots()) {
        if (view->InventoryIsRemovingItem()) return view;
    }
    return nullptr;
}
