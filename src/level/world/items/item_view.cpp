/*
 * Shows one slot of the tray and runs the countdown that throws its item away. Refresh takes over
 * the state that the tray passes in and draws it; a tap starts RemoveItem, which marks the slot
 * with the main operative and counts down. The time left is written to the operative each frame,
 * so that when items change slots, Refresh can carry on the countdown in the new one. When the
 * time is up, RemoveCurrentItem drops the item, reports it as wasted and tells the tray.
 */
#include "level/world/items/item_view.h"

#include "engine/animation/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"

namespace {

constexpr float kGhostAlpha = 0.5f;
constexpr float kThrowAwayTime = 0.75f;
constexpr Vec2 kCancelMarkPunch{1.5f, 1.5f};

}  // namespace

void ItemView::Describe(engine::Fields& fields) { fields("cancelMark", cancelMark); }

void ItemView::OnCreate() { _selectableObject = GetComponent<SelectableObject>(); }

void ItemView::Start() {
    // A slot that has no button gets one, so that taps reach it.
    Handle<engine::Button> button = GetComponent<engine::Button>();
    if (!button) button = GetObject()->AddComponent<engine::Button>();
    button->onClick.Subscribe(this, &ItemView::RemoveInventoryItem);
    Clear();
}

void ItemView::Init(int slotNumber, Action onItemRemovedAction) {
    _slotNumber = slotNumber;
    _onItemRemovedAction = std::move(onItemRemovedAction);
}

// Made to be called every frame: a running countdown is left alone, and a new one starts only if
// the item is under removal and none runs here. Without that check each call would start another.
void ItemView::Refresh(Item* it, bool ghost, bool isUnderRemove, float timeLeftToRemove) {
    _currentItem = it;
    _isGhost = ghost;
    _isUnderRemove = isUnderRemove;
    if (_selectableObject) _selectableObject->SetEnabled(it != nullptr);
    ShowPicture();

    if (!isUnderRemove) {
        // This also ends a countdown left behind when its item has moved to another slot.
        DisableCourotines();
        Clear();
        return;
    }
    // Virtual and service items get no mark. The check for an enabled mark avoids reordering the
    // siblings on every refresh.
    if (it && it->IsReal() && !cancelMark->IsEnabled()) EnableCancelMark();
    // The item has moved here from another slot, and brings what is left of its time along.
    if (!InventoryIsRemovingItem()) _currentRemoveCoroutine = StartRoutine(ContinueRemovingItem(timeLeftToRemove));
}

void ItemView::ShowPicture() {
    // The picture is made when the slot first holds an item; until then there is nothing to hide.
    if (_currentItem && !_itemObjectImage) CreateItemObject();
    if (!_itemObjectImage) return;
    _itemObjectImage->SetEnabled(_currentItem != nullptr);
    _itemObjectImage->sprite = _currentItem ? _currentItem->GetInventorySprite() : nullptr;
    _itemObjectImage->color.a = _isGhost ? kGhostAlpha : 1;
}

void ItemView::CreateItemObject() {
    const Handle<engine::Object> picture = engine::Object::Create("Item Object", GetObject());
    picture->SetLayer(GetObject()->Layer());
    const Handle<engine::RectTransform> rect = picture->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with zero offsets stretch the picture over the whole slot.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsets({0, 0}, {0, 0});
    _itemObjectImage = picture->AddComponent<engine::Image>();
    _itemObjectImage->preserveAspect = true;
}

void ItemView::EnableCancelMark() {
    // The picture is created later than the mark and would otherwise be drawn over it.
    cancelMark->GetObject()->SetAsLastSibling();
    cancelMark->SetEnabled(true);
}

void ItemView::Clear() { cancelMark->SetEnabled(false); }

void ItemView::DoPulse(engine::Object* go, float time) { engine::Tween::PunchScale(go, go, kCancelMarkPunch, time); }

void ItemView::RemoveInventoryItem() {
    // A ghost is not carried yet, so there is nothing to throw away, and a second tap must not
    // restart a countdown.
    if (_isGhost || _isUnderRemove || M::TutorialManager()->TutorialChainActive) return;
    _currentRemoveCoroutine = StartRoutine(RemoveItem());
}

Routine ItemView::RemoveItem() {
    // Asked before anything is marked, so a refusal leaves the slot as it was.
    if (!TutorialAllowsRemoval()) co_return;
    _isUnderRemove = true;
    // Refresh stops the countdown of an item that is not reported as under removal, so the
    // operative has to know before the next refresh.
    M::LM()->GetMainOperative()->SetItemOnUnderRemove(_slotNumber);
    EnableCancelMark();
    DoPulse(cancelMark->GetObject(), kThrowAwayTime);
    co_await ContinueRemovingItem(kThrowAwayTime);
}

// If the tutorial waits for this very slot, the block is lifted, its event finished and the
// removal allowed. If it blocks for something else, the attempt is reported and refused. With no
// block the removal goes ahead.
bool ItemView::TutorialAllowsRemoval() {
    const Handle<InputManager> input = M::IN();
    Handle<TimelineEvent> waitingEvent;
    Handle<engine::Object> awaited;
    input->GetTutorialBlocker(waitingEvent, awaited);

    if (awaited == GetObject()) {
        input->SetTutorialBlocker(static_cast<TimelineEvent*>(nullptr), nullptr);
        if (waitingEvent) waitingEvent->Finish();
    } else if (input->TutorialBlockActive()) {
        M::EM()->OnDeleteItemAttempt();
        return false;
    }
    return true;
}

Routine ItemView::ContinueRemovingItem(float timeLeft) {
    const Handle<Operative> carrier = M::LM()->GetMainOperative();
    // From 0.75 with frames of 0.25 seconds, the operative is told 0.5, 0.25 and 0, and the item
    // goes one frame after the last. At least one frame passes even if no time is left. The
    // carrier can vanish during a wait, so it is tested again after each.
    do {
        timeLeft -= engine::Time::Delta();
        carrier->SetItemRemovableTimeLeft(_slotNumber, timeLeft);
        co_await engine::NextFrame();
    } while (carrier && timeLeft > 0);
    if (carrier) RemoveCurrentItem();
}

void ItemView::RemoveCurrentItem() {
    // Stopped first, so that this slot no longer counts as removing an item when the operative and
    // the listeners are told.
    DisableCourotines();
    Clear();
    M::LM()->GetMainOperative()->RemoveInventoryItem(_currentItem, _slotNumber);
    M::EM()->OnItemWasted(_currentItem);
    // Called after the item is dropped, so the countdowns it stops are restarted from the
    // operative's new slots.
    _onItemRemovedAction();
}

void ItemView::ForceRemoveItem() {
    DebugManager::Log("ForceRemoveItem");
    RemoveCurrentItem();
}

void ItemView::DisableCourotines() { _currentRemoveCoroutine.Stop(); }

bool ItemView::InventoryIsRemovingItem() const { return _currentRemoveCoroutine.IsRunning(); }
