#include "tutorials/steps/tutorial_kinds.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/map_menu.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "minigames/slider/grid_builder.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_dynamic_object.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

/// The parameter of a pointing hand's animation that puts it away.
constexpr std::string_view kCovered = "covered";
/// A minigame's backdrop, which takes the taps that hit nothing.
constexpr std::string_view kMinigameBoard = "Backdrop";

}  // namespace

std::shared_ptr<Tutorial> CreateTutorial(std::string_view kind) {
    if (kind == "tut_ShowOnPopup") return std::make_shared<TutorialShowOnPopup>();
    if (kind == "tut_ClosePopup") return std::make_shared<ClosePopupTriggerAction>();
    if (kind == "tut_ShowUIElement") return std::make_shared<TutorialShowUIElement>();
    if (kind == "tut_PointOnElement") return std::make_shared<TutorialPointOnElement>();
    if (kind == "tut_PointOnExactElement") return std::make_shared<TutorialPointOnExactElement>();
    if (kind == "tut_ShowElementOnOrder") return std::make_shared<TutorialShowElementOnOrder>();
    if (kind == "tut_ShowMarker") return std::make_shared<TutorialLocationMarker>();
    if (kind == "tut_Minigame") return std::make_shared<TutorialMinigame>();
    if (kind == "tut_ShowGameObject") return std::make_shared<TutorialShowSceneObject>();
    if (kind == "tut_TutorialButtonBlock") return std::make_shared<TutorialButtonBlocker>();
    if (kind == "tut_TutorialDummy") return std::make_shared<TutorialDummy>();
    return nullptr;
}

// TutorialShowOnPopup

void TutorialShowOnPopup::Init(TutorialSettings stepSettings, Action onActivationTrigger) {
    Tutorial::Init(std::move(stepSettings), std::move(onActivationTrigger));
    targetPopup = M::UI()->GetPopupByName(settings.parameter);
    if (!targetPopup) DebugManager::LogError("Could not find popup with name - " + settings.parameter);
}

void TutorialShowOnPopup::OnPopupShow(Popup* popup) {
    if (popup != targetPopup && !seen && NamesObjects()) return;
    const auto briefing = targetPopup.As<BriefingPopup>();
    if (briefing && !settings.eventParam.empty() && briefing->CurrentlyShownLevelID() != settings.eventParam) return;
    HandleAction();
}

void TutorialShowOnPopup::HandleAction() {
    CollectObjects();
    Tutorial::HandleAction();
}

void TutorialShowOnPopup::Activate() {
    // The shop fills its shelves only after it has opened.
    if (targetPopup && targetPopup->GetObject() == M::UI()->shopPopup.object) CollectObjects();
    Tutorial::Activate();
    // What a popup's step only says something about, such as the briefing's goal, is lit without an arrow, which would
    // cover its neighbours.
    PointAtElement(true);
}

bool TutorialShowOnPopup::ItsPopupIsOpen() const { return !targetPopup || targetPopup->isOpen; }
bool TutorialShowOnPopup::OnAnOpenPopup() const { return targetPopup && targetPopup->isOpen; }

// What the step points at, and the popup's title on its ribbon, which says what the popup is for. A briefing's Play
// stays clear too: a prompt to tap written over it would seem to name it.
std::vector<Handle<engine::Object>> TutorialShowOnPopup::KeptInSight() const {
    std::vector<Handle<engine::Object>> kept = Tutorial::KeptInSight();
    if (targetPopup && targetPopup->header) {
        const Handle<engine::Object> title = targetPopup->header->GetObject();
        const Handle<engine::Object> ribbon = title->Parent();
        kept.push_back(ribbon ? ribbon : title);
    }
    if (const auto briefing = targetPopup.As<BriefingPopup>(); briefing && briefing->playButton) {
        kept.push_back(briefing->playButton->GetObject());
    }
    return kept;
}

void TutorialShowOnPopup::CollectObjects() {
    ClearObjectsToSelect();
    if (!targetPopup) return;
    for (const std::string& name : settings.objectsToSelectNames) {
        AddObjectToSelect(TryGetCloseObjectFromName(targetPopup->GetObject(), name));
    }
}

void ClosePopupTriggerAction::Activate() {
    // A popup that is not open is left alone: closing it again would announce a hide, to lessons and to the popup's own
    // listeners, that never happened.
    if (targetPopup && targetPopup->isOpen) targetPopup->Return();
    FinishCurrentEvent();
}

// Steps that find their objects by name

void TutorialShowUIElement::Init(TutorialSettings stepSettings, Action onActivationTrigger) {
    Tutorial::Init(std::move(stepSettings), std::move(onActivationTrigger));
    EventManager& events = *M::EM();
    events.ContentLoaded.Subscribe(this, &TutorialShowUIElement::HandleAction);
    events.MenuShown.Subscribe(this, &TutorialShowUIElement::HandleAction);
    events.SceneTransitionEnded.Subscribe(this, &TutorialShowUIElement::HandleAction);
    events.ObjectiveOpened.Subscribe(this, &TutorialShowUIElement::HandleAction);
    events.LocationMarkerStateShown.Subscribe(this, &TutorialShowUIElement::HandleAction);
}

void TutorialShowUIElement::HandleAction() {
    HoldObjectsFoundByName();
    if (IsObjectToSelectNULL() && !FirstObjectName().empty()) return ClearObjectsToSelect();
    Tutorial::HandleAction();
}

void TutorialPointOnElement::HandleAction() {
    // The level is still being set up when gameplay starts, so such a step looks for its objects only as it shows.
    if (!initOnActivation) {
        FindObjects();
        const bool lacksObject = IsObjectToSelectNULL() ? !FirstObjectName().empty() : !IsObjectToSelectActive();
        if (lacksObject) return ClearObjectsToSelect();
    }
    Tutorial::HandleAction();
}

void TutorialPointOnElement::Activate() {
    Tutorial::Activate();
    PointAtElement(false);
}

void TutorialPointOnExactElement::FindObjects() {
    if (FirstObjectName().empty() || !IsObjectToSelectNULL()) return;
    if (settings.parameter.empty()) {
        DebugManager::LogError(
            "POINT ON EXACT ELEMENT TUTORIAL: DIDINT FIND PARAMETER AS A SEARCH AREA TO FIND NEEDED OBJECT");
    }
    AddObjectToSelect(TryGetCloseObjectFromName(FindByName(settings.parameter), FirstObjectName()));
}

void TutorialPointOnExactElement::Activate() {
    FindObjects();
    TutorialPointOnElement::Activate();
}

// TutorialShowElementOnOrder

void TutorialShowElementOnOrder::OnOrderShown(Order* order, Bubble* orderBubble) {
    if (!NamesObjects() || !orderBubble || !order->ContainsItemName(FirstObjectName())) return;
    const auto item = std::ranges::find(order->itemsLeft, FirstObjectName(), &Item::Name);
    PointAt(*order, item != order->itemsLeft.end() ? item->Get() : nullptr, *orderBubble);
}

void TutorialShowElementOnOrder::OnOrderComplete(Order* order, bool success) {
    if (!NamesObjects() || !IsAwaitedService(*order, success)) return;
    PointAtFirstOrderWaitingFor([this](const Item& item) { return item.Name() == FirstObjectName(); });
}

void TutorialShowElementOnOrder::OnItemPicked(Operative* operative, Item* item) {
    if (!IsAwaitedPick(operative, *item)) return;
    PointAtFirstOrderWaitingFor([item](const Item& ordered) { return &ordered == item; });
}

// The order that set the step off may have been served while the step it waits for was up, or its guest may have
// left, or the item that was picked for it may have been served or thrown away: the step speaks of the item in hand,
// and asks for nothing while there is none. The first order that still waits for the item is pointed at. Where the
// step has nothing to point at and the order it was set off by has been handed its item, the player has done what it
// asks; otherwise, as for a guest who has left unserved, nothing has been taught, and the step waits for its trigger
// to come again.
void TutorialShowElementOnOrder::RetakeKeptTrigger(const std::vector<Handle<engine::Object>>& /*held*/) {
    const Wish kept = std::exchange(_keptWish, {});
    ClearObjectsToSelect();
    if (!NamesObjects()) return;
    const Handle<Operative> carrier = M::LM()->GetMainOperative();
    const bool inHand = !TeachesWhatIsCarried() || (kept.item && carrier && carrier->HasInventoryItem(kept.item.Get()));
    if (inHand && PointAtFirstOrderWaitingFor([this](const Item& item) { return item.Name() == FirstObjectName(); }))
        return;
    if (kept.Granted()) TriggerAsAnswered();
}

bool TutorialShowElementOnOrder::Wish::Granted() const {
    return order && item && order->GetItemCount(item.Get()) < wanted;
}

bool TutorialShowElementOnOrder::PointAtFirstOrderWaitingFor(const std::function<bool(const Item&)>& isWanted) {
    for (const auto& order : M::OM()->GetActiveOrders()) {
        const auto bubble = order->customer ? order->customer->Bubble() : nullptr;
        const auto waitsForIt = [&](const Item* item) { return item && isWanted(*item); };
        const auto wanted = std::ranges::find_if(order->itemsLeft, waitsForIt);
        if (!bubble || wanted == order->itemsLeft.end()) continue;
        PointAt(*order, wanted->Get(), *bubble);
        return true;
    }
    return false;
}

// The first name is the item on the order; any further names are things of the room lit beside it, such as the rack
// that the guest's newspaper comes from.
void TutorialShowElementOnOrder::PointAt(Order& order, Item* item, const Bubble& bubble) {
    AddObjectToSelect(bubble.GetObject());
    for (size_t i = 1; i < settings.objectsToSelectNames.size(); ++i) {
        if (const Handle<engine::Object> also = FindByName(settings.objectsToSelectNames[i])) AddObjectToSelect(also);
    }
    _pointedWish = {order.shared_from_this(), item, item ? order.GetItemCount(item) : 0};
    HandleAction();
    _pointedWish = {};
}

// TutorialLocationMarker

void TutorialLocationMarker::HandleAction() {
    if (NamesObjects() && IsObjectToSelectNULL()) {
        const auto object = FindByName(FirstObjectName());
        const auto marker = object ? object->GetComponent<LocationMarker>() : nullptr;
        // Held itself, the marker would bring the prompt to tap anywhere, and with it up a gift that opens over the
        // map meanwhile is never taken: the player is stuck. Its button goes on from the step alone; a marker without
        // one is held itself, and the step waits for any tap.
        if (marker && marker->GetLocationMarkerButton()) {
            HoldLocationButton(marker);
        } else {
            AddObjectToSelect(object);
        }
    }
    Tutorial::HandleAction();
}

void TutorialLocationMarker::OnLocationMarkerShown(LocationMarker* marker) {
    // A marker that settles while the map is being left would light its place over the next screen.
    if (M::MM()->GetContentType() != ContentType::MapMenu) return;
    if (!NamesObjects() || marker->Name() != FirstObjectName()) return;
    HoldLocationButton(marker);
    HandleAction();
}

void TutorialLocationMarker::HoldLocationButton(LocationMarker* marker) {
    if (const auto button = marker ? marker->GetLocationMarkerButton() : nullptr)
        AddObjectToSelect(button->GetObject());
}

// TutorialMinigame

void TutorialMinigame::OnMinigameStarted(Minigame* minigame) {
    if (minigame->Name() != settings.parameter) return;
    _minigame = minigame;
    if (NamesObjects()) AddObjectToSelect(TryGetCloseObjectFromName(minigame->GetObject(), FirstObjectName()));
    HandleAction();
}

void TutorialMinigame::Activate() {
    Tutorial::Activate();
    if (PreparedForActivation()) CoverTheMinigamesHands(true);
}

bool TutorialMinigame::ItsPopupIsOpen() const {
    return !_minigame || (_minigame->IsActive() && _minigame->GetObject()->IsActive());
}

void TutorialMinigame::CloseTutorial() {
    CoverTheMinigamesHands(false);
    Tutorial::CloseTutorial();
}

// The minigame in its frame, the frame and its corners, and in it above all what the player is to read and tap: the
// instruction along the frame's top, the things to tap (not the board under them, which takes the taps that miss), and
// the frame's clock and counter. A minigame played in the room has no frame: its instruction, and what else it lays
// over the room, such as its buttons and its bar, or the hearts of a fight, stand on a screen of its own.
std::vector<Handle<engine::Object>> TutorialMinigame::KeptInSight() const {
    std::vector<Handle<engine::Object>> kept = Tutorial::KeptInSight();
    if (!_minigame) return kept;
    for (const Handle<MinigameElementButton>& element : _minigame->GetComponentsInChildren<MinigameElementButton>()) {
        if (element->Name() != kMinigameBoard) kept.emplace_back(element->GetObject());
    }
    // A floor laid out in cells, such as the trolley's, where the way is read from the crates before any tap.
    for (const Handle<GridBuilder>& board : _minigame->GetComponentsInChildren<GridBuilder>()) {
        if (board->Cells()) kept.push_back(board->Cells());
    }
    // A thing dragged along a track, such as the stuck door, which the slider's handle carries.
    for (const Handle<MinigameElementSlider>& track : _minigame->GetComponentsInChildren<MinigameElementSlider>()) {
        if (track->handle) kept.push_back(track->handle);
    }
    const auto popup = _minigame->minigamePopup();
    if (!popup) {
        if (const Handle<engine::Object> screen = _minigame->GetObject()->Find("Screen")) {
            for (const Handle<engine::Object>& part : screen->Children()) {
                if (part->IsActive()) kept.push_back(part);
            }
        }
        return kept;
    }
    // The frame holds the picture, rim and corners and all.
    const size_t before = kept.size();
    for (const Handle<engine::Image>& frame : popup->frameObjects) {
        if (frame && frame->GetObject()->IsActive()) kept.emplace_back(frame->GetObject());
    }
    if (kept.size() == before) kept.emplace_back(popup->PictureRect()->GetObject());
    if (const Handle<engine::Object> sign = _minigame->GetObject()->Find("Sign")) kept.push_back(sign);
    if (popup->progressSlider) kept.emplace_back(popup->progressSlider->GetObject());
    if (popup->counter) kept.push_back(popup->counter);
    return kept;
}

void TutorialMinigame::CoverTheMinigamesHands(bool covered) {
    if (!_minigame) return;
    for (const auto& animator : _minigame->GetComponentsInChildren<engine::Animator>(engine::Inactive::Include)) {
        if (animator->HasParameter(kCovered)) animator->SetBool(kCovered, covered);
    }
}

// TutorialShowSceneObject

void TutorialShowSceneObject::Init(TutorialSettings stepSettings, Action onActivationTrigger) {
    Tutorial::Init(std::move(stepSettings), std::move(onActivationTrigger));
    // Screens without a map, as some tests build, have no place for the panels.
    const Handle<MapMenu> map = M::UI()->mapMenu.GetHandle();
    const auto parent = map ? map->TutorialObjectsParent() : nullptr;
    objectToShow = TryGetCloseObjectFromName(parent, FirstObjectName());
    if (objectToShow) {
        dynamicObject = objectToShow->GetComponent<TutorialDynamicObject>();
        return;
    }
    DebugManager::LogError(
        fmt::format("Tutorial {} couldn't find object to show specified as object to select in sheets: {}. "
                    "It should be direct child of {}",
                    uniqueId, FirstObjectName(), parent ? parent->Name() : ""));
}

// The taps of the panel's first moments, aimed at the map coming up, leave it standing.
void TutorialShowSceneObject::Activate() {
    M::IN()->NoteLessonShown();
    M::IN()->NoteLessonPassedByAnyTap();
    FinishOnAnyTap();
    _isShown = true;
    SetOnShow(true);
    if (dynamicObject && !settings.message.empty()) {
        dynamicObject->Show(settings.message.front());
    } else if (objectToShow) {
        objectToShow->SetActive(true);
    }
}

void TutorialShowSceneObject::CloseTutorial() {
    SetOnShow(false);
    HideBlockerAndDetachHooks();
    // Forced off by the back key or a content switch, the panel goes too, or it would stand over the next visit.
    if (!std::exchange(_isShown, false)) return;
    if (dynamicObject) {
        dynamicObject->Hide();
    } else if (objectToShow) {
        objectToShow->SetActive(false);
    }
}

// TutorialButtonBlocker

void TutorialButtonBlocker::OnContentLoaded(ContentType type, ContentType sourceType, const std::string& /*levelID*/) {
    if (sourceType == ContentType::GamePlay && settings.eventValue == engine::EnumName(type)) HandleAction();
}

void TutorialButtonBlocker::Activate() {
    M::UI()->buttonBlocker->Show();
    M::PP()->SetSeenUITutorial(uniqueId);
}
