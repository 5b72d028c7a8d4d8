/*
 * Lets the pointer carry one element at a time and fixes it in place when it is dropped on its own
 * slot. OnButtonDown picks the element, holds over the element or the area move it through DragTo,
 * and OnAreaUp ends the drag, either in Place, which looks for a win, or as a miss. All of them
 * share activeElement, which is null between drags, and _previousMousePosition, which the press
 * must set before the first move. Auto play goes through the same calls.
 */
#include "minigames/drag_and_drop/minigame_drag_and_drop.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/minigame/minigame_element.h"
#include "ui/audio/sound_markers.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/click_callback.h"

namespace {

constexpr float kAutoPlaceInterval = 0.2f;
constexpr Vec3 kInFrontOfSlot{0, 0, -0.01f};

}  // namespace

void MinigameDRAGANDDROP::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("elementButtons", elementButtons);
    fields("slots", slots);
    fields("acceptanceAreaRadius", acceptanceAreaRadius);
    fields("failedAttemptDelay", failedAttemptDelay);
    fields("originalScale", originalScale);
    fields("upScale", upScale);
    fields("padding", padding);
    fields("zShift", zShift);
    fields("resetPositionMode", resetPositionMode);
    fields("victoryCondition", victoryCondition);
    fields("dragType", dragType);
    fields("onFailedAttempt", onFailedAttempt);
    fields.Method("HideActiveElement", this, &MinigameDRAGANDDROP::HideActiveElement);
    fields.Method("ShowActiveElementWithDelay", this, &MinigameDRAGANDDROP::ShowActiveElementWithDelay);
}

void MinigameDRAGANDDROP::Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
                               const std::string& txt, bool storyPopup, Action OnFinishActionFail,
                               Action OnFinishActionSuccess, RewardMinigameType /*rewardMinigameType*/) {
    // The callback handle doubles as the sign that the board was recorded. Recording again would
    // add every slot, element and area action twice and take moved positions for the original
    // ones.
    if (!areaClickCallback) RecordBoard();
    RestoreBoard();
    Minigame::Init(te, actors, animaName, txt, storyPopup, std::move(OnFinishActionFail),
                   std::move(OnFinishActionSuccess), RewardMinigameType::storyBasedMinigame);
}

void MinigameDRAGANDDROP::RecordBoard() {
    areaClickCallback = GetComponent<ClickCallback>();
    areaClickCallback->AddAction(ActionButtonEventType::ButtonHold, {this, &MinigameDRAGANDDROP::OnAreaHold});
    areaClickCallback->AddAction(ActionButtonEventType::ButtonUp, {this, &MinigameDRAGANDDROP::OnAreaUp});
    for (const Handle<engine::Object>& slot : slots) {
        _slots.push_back(std::make_shared<Slot>(Slot{slot, slot->Find("ElementPivot"), slot->Find("Highlight")}));
    }
    for (const Handle<MinigameElementButton>& button : elementButtons) {
        // The number of elements recorded so far is the index of this one. With 5 buttons and 3
        // slots, the first three get slots 0 to 2 and the last two get null.
        const std::shared_ptr<Slot> slot = _elements.size() < _slots.size() ? _slots[_elements.size()] : nullptr;
        _elements.push_back(std::make_shared<Element>(Element{button, button->GetObject(), button->Position(), slot}));
    }
}

void MinigameDRAGANDDROP::RestoreBoard() {
    activeElement = nullptr;
    for (const auto& slot : _slots) {
        slot->filled = false;
        ShowSlotHiglight(*slot, false);
    }
    for (const auto& element : _elements) {
        element->placed = false;
        // Brings back the depth too, which ShiftElements may have changed.
        element->transform->SetPosition(element->originPosition);
        element->transform->SetLocalScale(Vec2(originalScale));
        // HideActiveElement may have left it hidden after a failed attempt.
        element->transform->SetActive(true);
    }
}

Routine MinigameDRAGANDDROP::AutoPlayToFinish() {
    // Pairs come from the authored lists, because ShiftElements reorders _elements during play.
    for (size_t index = 0; index < std::min(elementButtons.size(), slots.size()); ++index) {
        OnAreaUp();  // whatever the player is carrying
        OnButtonDown(elementButtons[index]);
        // An element that is already placed cannot be picked up, so activeElement stays null and
        // the release below does nothing.
        if (activeElement) activeElement->transform->SetPosition(slots[index]->Position());
        OnAreaUp();
        co_await engine::Seconds(kAutoPlaceInterval);
    }
}

void MinigameDRAGANDDROP::OnButtonDown(MinigameElementButton* button) {
    if (!button) return;
    // The first move in Offset mode measures its grip from this point.
    _previousMousePosition = button->clickCallback->eventPosition;
    if (activeElement) return;
    const auto pressed = std::ranges::find_if(
        _elements, [button](const auto& element) { return element->button == button && !element->placed; });
    if (pressed == _elements.end()) return;
    activeElement = *pressed;
    ScaleActiveElement(upScale);
    ShiftElements(activeElement);
}

// Moves the element to the end of the list, keeps the order of the rest and deals out depths by
// index. With three elements at depth 0 and a zShift of -0.01 they get 0, -0.01 and -0.02, the
// last for the carried one. Placed elements keep their depth but still use up an index.
void MinigameDRAGANDDROP::ShiftElements(const std::shared_ptr<Element>& element) {
    std::ranges::stable_partition(_elements,
                                  [front = element.get()](const auto& other) { return other.get() != front; });
    for (int index = 0; index < engine::Count(_elements); ++index) {
        const Element& each = *_elements[index];
        const float depth = each.originPosition.z + zShift * static_cast<float>(index);
        if (!each.placed) each.transform->SetPosition({Vec2(each.transform->Position()), depth});
    }
    DebugManager::Log("elements shifted");
}

void MinigameDRAGANDDROP::OnButtonHold(MinigameElementButton* button) {
    if (activeElement && activeElement->button == button) DragTo(button->clickCallback->eventPosition);
}

void MinigameDRAGANDDROP::OnAreaHold() {
    if (activeElement) DragTo(areaClickCallback->eventPosition);
}

void MinigameDRAGANDDROP::DragTo(Vec2 pointer) {
    MoveActiveElement(pointer.x, pointer.y);
    CheckPlaceItem();
}

void MinigameDRAGANDDROP::MoveActiveElement(float x, float y) {
    const Vec2 pointer{x, y};
    const Handle<engine::Object> carried = activeElement->transform;
    // The grip is the distance from pointer to element before this move. An element at (2, 1)
    // pressed at (1.5, 1) has the grip (0.5, 0), so a pointer at (3, 2) takes it to (3.5, 2).
    // Pivot uses no grip and centres it on the pointer.
    const Vec2 grip = dragType == DragType::Offset ? Vec2(carried->Position()) - _previousMousePosition : Vec2(0);
    carried->SetPositionXY(pointer + grip);
    M::CM()->ClampToBoundaries(carried, M::CM()->minigamePopupCamera1024x768, padding);
    // Without this update the next move would add the distance of this one again.
    _previousMousePosition = pointer;
}

void MinigameDRAGANDDROP::ScaleActiveElement(float scale) { activeElement->transform->SetLocalScale(Vec2(scale)); }

void MinigameDRAGANDDROP::CheckPlaceItem() {
    const std::shared_ptr<Slot> slot = GetMatchSlot(*activeElement);
    if (!slot) {
        ScaleActiveElement(upScale);
        for (const auto& each : _slots) ShowSlotHiglight(*each, false);
        return;
    }
    const bool isOwn = slot == activeElement->slot;
    if (isOwn) ScaleActiveElement(originalScale);
    // Over a foreign slot the highlight stays off, so the player learns of the mismatch only on
    // release.
    ShowSlotHiglight(*slot, isOwn);
}

// Compares x and y only, since depth merely orders the drawing. At the default radius of 0.1 an
// element at (1.05, 1) matches a slot at (1, 1) and one at (1.2, 1) does not. The earlier slot
// wins where two are in reach, so slots should lie more than twice the radius apart.
std::shared_ptr<MinigameDRAGANDDROP::Slot> MinigameDRAGANDDROP::GetMatchSlot(const Element& element) const {
    const Vec2 position = element.transform->Position();
    for (const auto& slot : _slots) {
        if (glm::distance(position, Vec2(slot->slotGO->Position())) <= acceptanceAreaRadius) return slot;
    }
    return nullptr;
}

void MinigameDRAGANDDROP::ShowSlotHiglight(const Slot& slot, bool show) {
    if (slot.highlightGO) slot.highlightGO->SetActive(show);
}

// Serves releases on an element and on the area; if both arrive for one drag, the second finds
// activeElement null and returns.
void MinigameDRAGANDDROP::OnAreaUp() {
    if (!activeElement) return;
    ScaleActiveElement(originalScale);
    // Scaling needs activeElement, so it comes first. The drag is then over before Place or any
    // listener runs.
    const std::shared_ptr<Element> element = std::exchange(activeElement, nullptr);
    const std::shared_ptr<Slot> slot = GetMatchSlot(*element);
    if (slot) ShowSlotHiglight(*slot, false);
    if (slot && slot == element->slot) return Place(*element);

    // Done before the event is raised, so an element that a listener hides and shows again later
    // reappears at home. A release away from all slots can also send it home but is not a failed
    // attempt.
    if (GoesHome(*element)) element->transform->SetPosition(element->originPosition);
    if (slot) ReportFailedAttempt(element->transform);
}

// An event hands no object to the calls that a scene bound to it, and this minigame's own two need the element.
void MinigameDRAGANDDROP::ReportFailedAttempt(engine::Object* element) {
    for (engine::BoundCall& call : onFailedAttempt.BoundCalls()) {
        // Bound calls to other components keep their own argument. It is set anew for each
        // attempt, as it would otherwise still name the previous element.
        if (call.component == this) call.objectArgument = element;
    }
    onFailedAttempt.Raise(element);
}

// Needs an element with a slot, which OnAreaUp ensures by matching the two. The flags are set
// before CheckFinishGame reads them, and placed also bars the element from being picked up again.
void MinigameDRAGANDDROP::Place(Element& element) {
    Slot& slot = *element.slot;
    element.placed = slot.filled = true;
    // Without a pivot the element lies at the slot's position, moved by -0.01 in depth so that the
    // two do not coincide.
    element.transform->SetPosition(slot.elementPivotTransform ? slot.elementPivotTransform->Position()
                                                              : slot.slotGO->Position() + kInFrontOfSlot);
    PlayMinigameSound(MinigameSoundMarker::gearPlacePickup);
    CheckFinishGame();
}

bool MinigameDRAGANDDROP::GoesHome(const Element& element) const {
    // A decoy is compared with ElementsWithoutSlots and any other element with ElementsWithSlots.
    // Under None neither matches, and the element stays where it was released.
    const auto ownKind = element.slot ? ResetPositionMode::ElementsWithSlots : ResetPositionMode::ElementsWithoutSlots;
    return resetPositionMode == ownKind || resetPositionMode == ResetPositionMode::AllAlements;
}

void MinigameDRAGANDDROP::CheckFinishGame() {
    // A slot can be filled only by the element of its own index, so FillAllSlots needs at least as
    // many elements as slots.
    const bool won = victoryCondition == VictoryCondition::FillAllSlots
                         ? std::ranges::all_of(_slots, &Slot::filled)
                         : std::ranges::all_of(_elements, &Element::placed);
    if (won) StartRoutine(OnMinigameFinishWithDelay());
}

// Takes the handle by value, so the coroutine has its own copy to use after the wait.
Routine MinigameDRAGANDDROP::ShowAfterDelay(Handle<engine::Object> go) {
    co_await engine::Seconds(failedAttemptDelay);
    go->SetActive(true);
}
