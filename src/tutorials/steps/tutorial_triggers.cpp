#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/level_types.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_simple.h"
#include "level/world/spots/order_target_slot.h"
#include "tutorials/steps/tutorial.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

/// How many customers must be unhappy at once for "CustomersSatisfactionBelow".
constexpr int kUnhappyCustomerCount = 3;

}  // namespace

/// Hands `on` each trigger name of the table with the event it listens to and the handler that the event calls.
template <class Visit>
void Tutorial::ForEachTrigger(Visit&& on) {
    on("ContentLoaded", &EventManager::ContentLoaded, &Tutorial::OnContentLoaded);
    on("MenuShown", &EventManager::MenuShown, &Tutorial::HandleAction);
    on("MenuTransitionEnded", &EventManager::SceneTransitionEnded, &Tutorial::HandleAction);
    on("MLTransitionAnimationEnded", &EventManager::MLTransitionAnimationEnded, &Tutorial::HandleAction);
    on("NavbarScoreAnimationEnded", &EventManager::NavbarScoreAnimationEnd, &Tutorial::HandleAction);
    on("LocationMarkerStateShown", &EventManager::LocationMarkerStateShown, &Tutorial::OnLocationMarkerShown);
    on("PopupShow", &EventManager::PopupShow, &Tutorial::OnPopupShow);
    on("PopupShow", &EventManager::ReturnToPopupView, &Tutorial::OnPopupShow);
    on("PopupClose", &EventManager::PopupHide, &Tutorial::OnPopupHide);
    on("CollectiblePurchased", &EventManager::CollectiblePurchased, &Tutorial::HandleAction);
    on("CollectibleUnlocked", &EventManager::CollectibleUnlocked, &Tutorial::HandleAction);
    on("TutorialFinished", &EventManager::TutorialEventFinished, &Tutorial::OnTutorialEventFinish);

    on("GameplayStarted", &EventManager::GameplayStarted, &Tutorial::OnGameplayStart);
    on("ElementPicked", &EventManager::GameplayStarted, &Tutorial::OnGameplayStart);
    on("MinigameStarted", &EventManager::MinigameStarted, &Tutorial::OnMinigameStarted);
    on("ObjectiveOpened", &EventManager::ObjectiveOpened, &Tutorial::HandleAction);
    on("CritterShowed", &EventManager::CritterShowed, &Tutorial::OnCritterShowed);
    on("CritterShowed", &EventManager::ClickableActorSetOff, &Tutorial::OnClickableActorSetOff);
    on("TogglableEnabled", &EventManager::TogglableEnabled, &Tutorial::OnTogglableEnabled);

    on("NewItemShown", &EventManager::NewItemShown, &Tutorial::OnNewItemShown);
    on("ItemPicked", &EventManager::ItemPicked, &Tutorial::OnItemPicked);
    on("InventoryFull", &EventManager::InventoryFull, &Tutorial::HandleAction);
    on("OnCookerStartCooking", &EventManager::CookerChangeState, &Tutorial::OnCookerStartCooking);
    on("OnCookerDone", &EventManager::CookerChangeState, &Tutorial::OnCookerDone);
    on("CleanEvent", &EventManager::CleanEvent, &Tutorial::OnCleanEvent);
    on("StockerDecrement", &EventManager::StockerDecrement, &Tutorial::OnStockerDecrement);

    on("OrderShown", &EventManager::OrderShown, &Tutorial::OnOrderShown);
    on("ServiceShown", &EventManager::SimpleServiceShown, &Tutorial::OnServiceShown);
    on("TerminalRang", &EventManager::TerminalRang, &Tutorial::OnTerminalRang);
    on("GuestCameIn", &EventManager::CustomerCameIn, &Tutorial::OnCustomerCameIn);
    on("OnOrderServed", &EventManager::OrderComplete, &Tutorial::OnOrderComplete);
    on("CustomersSatisfactionBelow", &EventManager::CustomerHeartsChange, &Tutorial::OnCustomerHeartsChange);
    on("OnCustomerCheckout", &EventManager::CustomerCheckout, &Tutorial::HandleAction);
    on("CustomerPaid", &EventManager::CustomerPaid, &Tutorial::HandleAction);
    on("BonusEarned", &EventManager::BonusEarned, &Tutorial::OnBonusEarned);
}

bool Tutorial::IsTrigger(std::string_view name) {
    bool known = false;
    ForEachTrigger([&](std::string_view trigger, auto, auto) { known |= trigger == name; });
    return known;
}

void Tutorial::SubscribeToEvents(const std::string& triggerEvent) {
    M::UI()->buttonBlocker->Show();
    EventManager& events = *M::EM();
    ForEachTrigger([&](std::string_view trigger, auto member, auto handler) {
        if (trigger != triggerEvent) return;
        auto& event = events.*member;
        event.Subscribe(this, handler);
        _subscriptions.emplace_back([this, &event, handler] { event.Unsubscribe(this, handler); });
    });
}

void Tutorial::UnsubscribeFromEvents() {
    for (const auto& unsubscribe : std::exchange(_subscriptions, {})) unsubscribe();
}

// The interface

void Tutorial::OnContentLoaded(ContentType, ContentType, const std::string&) { HandleAction(); }

void Tutorial::OnLocationMarkerShown(LocationMarker*) { HandleAction(); }

void Tutorial::OnPopupShow(Popup*) { HandleAction(); }

void Tutorial::OnPopupHide(Popup* popup) {
    if (NamesObjects() && (popup->Name() == settings.eventParam || Names(popup->Name()))) HandleAction();
}

void Tutorial::OnTutorialEventFinish(Tutorial* tutorial) {
    if (tutorial->uniqueId == settings.finishedUniqueId) HandleAction();
}

// The level

void Tutorial::OnGameplayStart() {
    initOnActivation = true;
    HandleAction();
}

void Tutorial::OnMinigameStarted(Minigame*) { HandleAction(); }

// A critter peeks out, or a creature that the player is to shoo, such as the inn's crow, sets off for what it is after.
// A step that names some waits for one of those.
void Tutorial::OnCritterShowed(Critter* critter) {
    if (NamesObjects() && !Names(critter->GetObject()->Name())) return;
    AddObjectToSelect(critter->GetObject());
    HandleAction();
}

void Tutorial::OnClickableActorSetOff(ClickableActor* actor) {
    if (!Names(actor->GetObject()->Name())) return;
    AddObjectToSelect(actor->GetObject());
    HandleAction();
}

void Tutorial::OnTogglableEnabled(engine::Object* toggled) {
    for (const std::string& name : settings.objectsToSelectNames) {
        if (TryGetCloseObjectFromName(toggled, name)) return HandleAction();
        if (toggled->Name() == name && M::LM()->gameplayStarted) DebugManager::Log("ITEM START ");
    }
}

// Items and stations

void Tutorial::OnNewItemShown(Item* item) {
    const int position = engine::IndexOf(settings.objectsToSelectNames, item->Name());
    if (position < 0) return;
    if (engine::IsIndexOf(_objectsToSelect, position)) {
        _objectsToSelect[position] = item->GetObject();
    } else {
        AddObjectToSelect(item->GetObject());
    }
    HandleAction();
}

bool Tutorial::IsAwaitedPick(Operative* operative, const Item& item) const {
    return operative == M::LM()->GetMainOperative() && item.Name() == settings.eventValue;
}

void Tutorial::OnItemPicked(Operative* operative, Item* item) {
    if (IsAwaitedPick(operative, *item)) HandleAction();
}

void Tutorial::OnCookerStartCooking(ItemCooker* cooker, CookerState state, const CookerRecipe*) {
    if (state == CookerState::Cooking && cooker->Name() == settings.eventValue) HandleAction();
}

void Tutorial::OnCookerDone(ItemCooker* cooker, CookerState state, const CookerRecipe*) {
    if (state == CookerState::Done && Names(cooker->Name())) HandleAction();
}

void Tutorial::OnCleanEvent(BubbleSpeaker* speaker) {
    if (!speaker) return;
    // A spot that a key makes while the shift runs, such as an inn room, is a copy whose name all its kind share: it is
    // named by the slot it was made in.
    const Handle<OrderTargetSlot> slot = speaker->GetObject()->GetComponentInParent<OrderTargetSlot>();
    if (!Names(speaker->Name()) && !(slot && Names(slot->Name()))) return;
    // The spot that got dirty: the one of the guest whose bubble its speaker still shows, or else the spot that speaks,
    // as the guest has mostly left by then. Of several spots named, only that one is lit and waits for the tap.
    Handle<OrderTarget> spot = GetBubbleOrderTarget(speaker->bubble);
    if (!spot) spot = speaker->GetComponent<OrderTarget>();
    if (spot) AddObjectToSelect(spot->GetObject());
    HandleAction();
}

// A stand named by "value" has given something out and holds at most "param" now.
void Tutorial::OnStockerDecrement(Stocker* stocker) {
    const std::optional<int> most = engine::ParseInt(settings.eventParam);
    if (stocker && most && stocker->Name() == settings.eventValue && stocker->Count() <= *most) HandleAction();
}

// Customers

void Tutorial::OnOrderShown(Order*, Bubble*) { HandleAction(); }

// A guest whose name begins with "value", such as the owl whom a shift's goal is about, comes in: the step lights her
// on her way.
void Tutorial::OnCustomerCameIn(Customer* customer) {
    if (!customer || settings.eventValue.empty() || !customer->Name().starts_with(settings.eventValue)) return;
    AddObjectToSelect(customer->GetObject());
    HandleAction();
}

// A station that takes orders, named by the step, rings for a guest: the step comes with its ring. The places of the
// guests it rings for are lit beside it, as the lesson is about them; the station, held last, takes the tap. A step
// still on its way when the station rings again, answered meanwhile and ringing now for a guest at another place,
// holds the places that it rings for now, and the station last again.
void Tutorial::OnTerminalRang(OrderTerminal* terminal) {
    if (!terminal || !Names(terminal->Name())) return;
    ClearObjectsToSelect();
    for (const Handle<OrderTarget>& place : terminal->WaitingPlaces()) AddObjectToSelect(place->GetObject());
    AddObjectToSelect(terminal->GetObject());
    HandleAction();
}

// A guest waits at a place of a simple service named by the step, such as the scales: the place is lit as she waits.
void Tutorial::OnServiceShown(OrderTargetSimple* spot) {
    if (!spot || !Names(spot->Name())) return;
    AddObjectToSelect(spot->GetObject());
    HandleAction();
}

// A bonus of the kind named, such as the combo of several guests paid in one trip to the till, as it is first earned.
void Tutorial::OnBonusEarned(BonusType type, int, int) {
    if (settings.eventValue.empty() || settings.eventValue == engine::EnumName(type)) HandleAction();
}

bool Tutorial::IsAwaitedService(const Order& order, bool success) const {
    return settings.eventValue.empty() || (success && order.ContainsItemName(settings.eventValue));
}

void Tutorial::OnOrderComplete(Order* order, bool success) {
    if (IsAwaitedService(*order, success)) HandleAction();
}

void Tutorial::OnCustomerHeartsChange() {
    const auto threshold = engine::ParseFloat(settings.eventParam);
    if (!threshold) return;
    const auto unhappy = std::ranges::count_if(M::OM()->GetHintableCustomers(), [&](const auto& customer) {
        return customer->satisfaction > 0 && customer->satisfaction < *threshold;
    });
    if (unhappy >= kUnhappyCustomerCount) HandleAction();
}

Handle<OrderTarget> Tutorial::GetBubbleOrderTarget(Bubble* bubble) {
    if (!bubble) return nullptr;
    for (const auto& customer : M::OM()->customers) {
        if (customer && customer->Bubble() == bubble) return customer->orderTarget();
    }
    return nullptr;
}
