#include <algorithm>
#include <array>

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "tutorials/steps/tutorial.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

/// How many customers must be unhappy at once for "CustomersSatisfactionBelow".
constexpr int kUnhappyCustomerCount = 3;

/// The names that a step's trigger cell may give, each of which SubscribeToEvents listens for.
constexpr std::array kTriggers = {"ContentLoaded",
                                  "MenuShown",
                                  "MenuTransitionEnded",
                                  "MLTransitionAnimationEnded",
                                  "NavbarScoreAnimationEnded",
                                  "LocationMarkerStateShown",
                                  "PopupShow",
                                  "PopupClose",
                                  "CollectiblePurchased",
                                  "CollectibleUnlocked",
                                  "TutorialFinished",
                                  "GameplayStarted",
                                  "ElementPicked",
                                  "MinigameStarted",
                                  "ObjectiveOpened",
                                  "CritterShowed",
                                  "TogglableEnabled",
                                  "NewItemShown",
                                  "ItemPicked",
                                  "InventoryFull",
                                  "OnCookerStartCooking",
                                  "OnCookerDone",
                                  "CleanEvent",
                                  "OrderShown",
                                  "OnOrderServed",
                                  "CustomersSatisfactionBelow",
                                  "OnCustomerCheckout",
                                  "CustomerPaid"};

/// A trigger name that is not in the list above does not compile.
consteval std::string_view Known(std::string_view name) {
    if (std::ranges::find(kTriggers, name) == kTriggers.end()) throw "a trigger that the table cannot name";
    return name;
}

}  // namespace

bool Tutorial::IsTrigger(std::string_view name) { return std::ranges::find(kTriggers, name) != kTriggers.end(); }

void Tutorial::SubscribeToEvents(const std::string& triggerEvent) {
    M::UI()->buttonBlocker->Show();

    const auto on = [&](std::string_view trigger, auto& event, auto handler) {
        if (trigger != triggerEvent) return;
        event.Subscribe(this, handler);
        _subscriptions.emplace_back([this, &event, handler] { event.Unsubscribe(this, handler); });
    };
    EventManager& events = *M::EM();

    on(Known("ContentLoaded"), events.ContentLoaded, &Tutorial::OnContentLoaded);
    on(Known("MenuShown"), events.MenuShown, &Tutorial::HandleAction);
    on(Known("MenuTransitionEnded"), events.SceneTransitionEnded, &Tutorial::HandleAction);
    on(Known("MLTransitionAnimationEnded"), events.MLTransitionAnimationEnded, &Tutorial::HandleAction);
    on(Known("NavbarScoreAnimationEnded"), events.NavbarScoreAnimationEnd, &Tutorial::HandleAction);
    on(Known("LocationMarkerStateShown"), events.LocationMarkerStateShown, &Tutorial::OnLocationMarkerShown);
    on(Known("PopupShow"), events.PopupShow, &Tutorial::OnPopupShow);
    on(Known("PopupShow"), events.ReturnToPopupView, &Tutorial::OnPopupShow);
    on(Known("PopupClose"), events.PopupHide, &Tutorial::OnPopupHide);
    on(Known("CollectiblePurchased"), events.CollectiblePurchased, &Tutorial::HandleAction);
    on(Known("CollectibleUnlocked"), events.CollectibleUnlocked, &Tutorial::HandleAction);
    on(Known("TutorialFinished"), events.TutorialEventFinished, &Tutorial::OnTutorialEventFinish);

    on(Known("GameplayStarted"), events.GameplayStarted, &Tutorial::OnGameplayStart);
    on(Known("ElementPicked"), events.GameplayStarted, &Tutorial::OnGameplayStart);
    on(Known("MinigameStarted"), events.MinigameStarted, &Tutorial::OnMinigameStarted);
    on(Known("ObjectiveOpened"), events.ObjectiveOpened, &Tutorial::HandleAction);
    on(Known("CritterShowed"), events.CritterShowed, &Tutorial::OnCritterShowed);
    on(Known("TogglableEnabled"), events.TogglableEnabled, &Tutorial::OnTogglableEnabled);

    on(Known("NewItemShown"), events.NewItemShown, &Tutorial::OnNewItemShown);
    on(Known("ItemPicked"), events.ItemPicked, &Tutorial::OnItemPicked);
    on(Known("InventoryFull"), events.InventoryFull, &Tutorial::HandleAction);
    on(Known("OnCookerStartCooking"), events.CookerChangeState, &Tutorial::OnCookerStartCooking);
    on(Known("OnCookerDone"), events.CookerChangeState, &Tutorial::OnCookerDone);
    on(Known("CleanEvent"), events.CleanEvent, &Tutorial::OnCleanEvent);

    on(Known("OrderShown"), events.OrderShown, &Tutorial::OnOrderShown);
    on(Known("OnOrderServed"), events.OrderComplete, &Tutorial::OnOrderComplete);
    on(Known("CustomersSatisfactionBelow"), events.CustomerHeartsChange, &Tutorial::OnCustomerHeartsChange);
    on(Known("OnCustomerCheckout"), events.CustomerCheckout, &Tutorial::HandleAction);
    on(Known("CustomerPaid"), events.CustomerPaid, &Tutorial::HandleAction);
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

void Tutorial::OnCritterShowed(Critter* critter) {
    AddObjectToSelect(critter->GetObject());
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
    if (engine::IsIndexOf(objectsToSelect, position)) {
        objectsToSelect[position] = item->GetObject();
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
    if (!speaker || !Names(speaker->Name())) return;
    if (const auto spot = GetBubbleOrderTarget(speaker->bubble)) AddObjectToSelect(spot->GetObject());
    HandleAction();
}

// Customers

void Tutorial::OnOrderShown(Order*, Bubble*) { HandleAction(); }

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
