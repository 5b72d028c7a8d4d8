/*
 * Turns game, menu and application events into records of the diagnostic log. Init subscribes a
 * handler to each event it lists. When an event is raised, its handler makes texts of the
 * arguments through the ToText overloads, and Recorder::Write hands them to the hub's writer for
 * that kind of record, which ends in DebugManager::SaveLogFile. The handlers keep a plain pointer
 * to the hub, so the hub must outlive them. The long list of includes is needed because the
 * handlers read names, ids and fields of the objects that events carry, which takes complete
 * types.
 */
#include "core/event_manager.h"

#include "engine/animation/skeleton_player.h"
#include "engine/platform/platform.h"
#include "engine/widgets/slider.h"

#include "core/c.h"
#include "core/content_type.h"
#include "debug/debug_manager.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/menu_background.h"
#include "goals/achievements/achievement.h"
#include "goals/collectibles/collectible.h"
#include "level/flow/level_types.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/timeline/timeline.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/hidden_object.h"
#include "level/world/props/stageable.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_variant_switch.h"
#include "level/world/stations/progress_point.h"
#include "level/world/stations/service_point.h"
#include "tutorials/steps/tutorial.h"
#include "ui/input/selection/selectable_map.h"
#include "ui/menu.h"
#include "ui/popups/popup.h"
#include "ui/widgets/widgets.h"

namespace {

using LogType = DebugManager::LogType;
using Text = const std::string&;
using Texts = std::vector<std::string>;
using Items = std::vector<Handle<Item>>;

// How each kind of value is written. Objects and components go by their name.
std::string ToText(Text text) { return text; }
std::string ToText(bool flag) { return flag ? "True" : "False"; }
// An argument of type double or unsigned would be ambiguous between the bool, int and float
// overloads and fail to compile, so a new event with such a type needs an overload or a cast.
std::string ToText(int number) { return std::to_string(number); }
// The separator follows the platform's locale, so 0.5 can appear in the log as "0,5". A reader of
// the log has to accept both.
std::string ToText(float number) { return engine::Platform::WithLocalDecimalSeparator(engine::FormatFloat(number)); }
std::string ToText(const engine::TrackEntry& entry) { return entry.Name(); }

// The constraint keeps this overload to enums. An unscoped enum also lands here and not in the int
// overload, because the template matches it exactly.
template <class Enum>
    requires std::is_enum_v<Enum>
std::string ToText(Enum value) {
    return engine::EnumName(value);
}

// Takes a pointer to any type with a Name method. Without this overload a pointer would convert to
// bool and be logged as "True". Null gives an empty text, so an event may carry a missing object.
template <class Named>
std::string ToText(Named* named) {
    return named ? named->Name() : std::string();
}

// An empty handle is written like a null pointer, as an empty text.
template <class Named>
std::string ToText(const Handle<Named>& named) {
    return ToText(named.Get());
}

// Declared after the other overloads because, for element types such as int, a template finds only
// the overloads declared above it.
template <class Element>
std::string ToText(const std::vector<Element>& list) {
    std::string text;
    // Each element is followed by a space, the last one too: items named Tea and Bun give "Tea Bun
    // ". A null element leaves just its space, and an empty list gives an empty text.
    for (const Element& element : list) text += ToText(element) + " ";
    return text;
}

// Makes one text per argument, in the given order. A list is still a single text, so the number of
// values does not depend on its length.
Texts Values(const auto&... values) { return {ToText(values)...}; }
// The currency events pass the type before the party, but their value names put the party first,
// so the two are swapped here: (50, "level", "7_3") is logged as 50, 7_3, level.
Texts PaymentValues(int amount, Text type, Text party) { return Values(amount, party, type); }
// The id tells apart copies that share a name. The check keeps a null component from reaching
// C::GetID.
std::string Id(const engine::Component* component) { return component ? C::GetID(component) : std::string(); }
// Writes the word "null" where ToText would leave an empty text, so that a missing item stays
// visible in the record.
std::string NameOrNull(const Item* item) { return item ? item->Name() : "null"; }

// Adds the type to the name: a component named Cup of type Item gives "Cup (Item)". Null gives an
// empty text.
std::string TextForm(const engine::Component* component) {
    return component ? fmt::format("{} ({})", component->Name(), component->TypeName()) : std::string();
}

/// Subscribes the handlers that turn events into records of the diagnostic log.
class Recorder {
public:
    explicit Recorder(EventManager* owner) : _owner(owner) {}

    /// The record's values are what `values` makes of the event's arguments.
    template <class... Args, class MakeValues>
    void Record(Event<Args...>& event, LogType type, const char* message, const char* names, MakeValues values) const {
        // The handler copies everything it needs, the owner included, and Write is static, so it
        // does not depend on the Recorder, which is gone when Init returns. The message and the
        // names are copied as bare pointers, so they must be string literals or live as long as
        // the subscription. The values are computed when the handler runs, not when it is
        // subscribed.
        event.Subscribe(_owner,
                        [=, owner = _owner](Args... args) { Write(owner, type, message, names, values(args...)); });
    }

    /// The record's values are the event's arguments.
    template <class... Args>
    void Record(Event<Args...>& event, LogType type, const char* message, const char* names) const {
        // Works only if each argument type has a ToText overload. The texts keep the order of the
        // event's arguments, so the names given with the message have to follow that order too.
        Record(event, type, message, names, [](Args... args) { return Values(args...); });
    }

    // For events whose message says enough: the handler accepts whatever arguments the event has
    // and drops them, leaving names and values empty.
    template <class... Args>
    void Note(Event<Args...>& event, LogType type, const char* message) const {
        Record(event, type, message, "", [](Args...) { return Texts(); });
    }

    // Puts the object's own name in the field that otherwise holds the value names and sends no
    // values. A reader of the log finds the name there and not among the values.
    template <class Named>
    void NameInPlaceOfValueNames(Event<Named*>& event, LogType type, const char* message) const {
        event.Subscribe(_owner, [=, owner = _owner](Named* named) { Write(owner, type, message, ToText(named), {}); });
    }

private:
    /// Every record goes through the hub's writer of its kind.
    static void Write(EventManager* owner, LogType type, const char* message, const std::string& names,
                      const Texts& values) {
        // Chosen by the kind given at subscription. The default case sends a kind without a writer
        // of its own straight to the log file, so that no record is lost.
        switch (type) {
            case LogType::Gameplay: return owner->LogGameplayEvent(message, names, values);
            case LogType::Root: return owner->LogRootEvent(message, names, values);
            case LogType::Default: return owner->LogDefaultEvent(message, names, values);
            default: return DebugManager::SaveLogFile(type, message, names, values);
        }
    }

    // Not owned; the handlers take a copy of this pointer.
    EventManager* _owner;
};

// Holds the event outside the hub's own members. The unnamed namespace hides the type, so other
// files reach the event only through UISkinChanged.
struct SharedEvents {
    Event<> skinChanged;
};

}  // namespace

// Returns a reference, so subscribers and the code that raises the event work on the same object
// and not on copies.
Event<>& EventManager::UISkinChanged() { return engine::Service<SharedEvents>().skinChanged; }

// This writer and the two below differ only in the kind they pass on. For records made by
// NameInPlaceOfValueNames, paramsNames holds an object's name.
void EventManager::LogGameplayEvent(Text msg, Text paramsNames, const Texts& values) {
    DebugManager::SaveLogFile(LogType::Gameplay, msg, paramsNames, values);
}

void EventManager::LogRootEvent(Text msg, Text paramsNames, const Texts& values) {
    DebugManager::SaveLogFile(LogType::Root, msg, paramsNames, values);
}

void EventManager::LogDefaultEvent(Text msg, Text paramsNames, const Texts& values) {
    DebugManager::SaveLogFile(LogType::Default, msg, paramsNames, values);
}

// Tools that read the log match these texts letter for letter, slips included.
void EventManager::Init() {
    using enum LogType;
    // To add an event, use the plain Record if its arguments can be written as they are, pass a
    // function if values must be derived, reordered or left out, and use Note if there is nothing
    // to write. The bare kind names come from the using enum line above.
    const Recorder log(this);
    log.Record(ItemPicked, Gameplay, "Operative picked item.", "Operative / item");
    log.Record(OperativeTargetAdded, Gameplay, "Operative target added to operative.", "Operative target / operative");
    // The order itself must not be null, since its customer is read from it. A missing customer is
    // written as empty texts.
    log.Record(OrderComplete, Gameplay, "Order complete.", "Customer / Customer ID / Success?",
               [](Order* order, bool success) { return Values(order->customer, Id(order->customer), success); });
    log.Record(AnimationEnded, Default, "Actor ended playing animation:.", "Actor / Animation");
    log.Record(CritterFound, Gameplay, "Critter found", "Level");
    log.Record(StarReached, Gameplay, "Star reached.", "Star nr");
    // The served items form one value, their names separated by spaces.
    log.Record(OrderService, Gameplay, "Order service.", "Operative / Customer / Customer ID / Served items",
               [](Operative* operative, Order* order, const Items& items) {
                   return Values(operative, order->customer, Id(order->customer), items);
               });
    log.Record(BonusEarned, Gameplay, "Earned bonus.", "Bonus type / Series Size / Score");
    log.NameInPlaceOfValueNames(TogglableEnabled, Gameplay, "Item enabled: ");
    log.Record(GameplayStarted, Gameplay, "GameplayStarted", "LevelID");
    log.Record(TutorialEventFinished, Gameplay, "Tutorial event finished.", "TutorialId",
               [](Tutorial* tutorial) { return Values(tutorial->uniqueId); });
    // The count is read when the handler runs, so it shows the stocker as it is at that moment.
    log.Record(StockerRestocked, Gameplay, "Stocker restocked.", "Stocker / Count",
               [](Stocker* stocker) { return Values(stocker, stocker->Count()); });
    log.Record(ProgressPointComplete, Gameplay, "Progress point complete.", "Progress Point");
    log.Record(BoosterActivated, Gameplay, "BoosterActivated", "boosterName");
    log.Record(BoosterClaimed, Gameplay, "BoosterClaimed", "boosterName / source");
    // The value comes from the point's progress bar, so both the point and its bar must exist when
    // this event is raised.
    log.Record(ProgressPointValueChange, Gameplay, "Progress point value change.", "Progress Point / Value",
               [](ProgressPoint* point) { return Values(point, point->progressBar->Value()); });
    log.Record(ClickableActorReachedTarget, Gameplay, "Clickable actor reached target.", "Actor / Target");
    log.Record(ClickableActorSetOff, Gameplay, "Clickable actor set off.", "Actor");
    // The customer must already have its order when the event is raised, because the items still
    // to be served are read through it.
    log.Record(CustomerOrder, Gameplay, "Customer ordered.", "Customer / Customer ID / Items",
               [](Customer* customer) { return Values(customer, Id(customer), customer->order->itemsLeft); });
    log.Record(CustomerCheckout, Gameplay, "Customer checked out.", "Customer / Customer ID",
               [](Customer* customer) { return Values(customer, Id(customer)); });
    // The order target is left out; the record identifies the customer alone.
    log.Record(CustomerTimeout, Gameplay, "Customer timeout.</color>", "Customer / Customer ID ",
               [](OrderTarget*, Customer* customer) { return Values(customer, Id(customer)); });
    log.Record(TimelineStarted, Root, "Timeline started.", "Timeline type/ TimelineID",
               [](TimelineType type, Timeline* timeline) { return Values(type, Id(timeline)); });
    log.Record(TimelineFinished, Root, "Timeline finished.", "Timeline type/ TimelineID/ Last step skipped",
               [](TimelineType type, Timeline* timeline, bool skipped) { return Values(type, Id(timeline), skipped); });
    log.Record(TimelineSkipped, Root, "Timeline skipped.",
               "Timeline type/ TimelineID / Step Number / Level With Cutscenes",
               [](TimelineType type, Timeline* timeline, int step, bool withCutscenes) {
                   return Values(type, Id(timeline), step, withCutscenes);
               });
    log.Note(CritterShowed, Gameplay, "Critter showed");
    // The recipe may be null, and so may either of its items. Each gap is written as "null", so a
    // cooker without a recipe still gives four values.
    log.Record(CookerChangeState, Gameplay, "Cooker changed state.", "Cooker / State / Input item / Output item",
               [](ItemCooker* cooker, CookerState state, const CookerRecipe* recipe) {
                   return Values(cooker, state, NameOrNull(recipe ? recipe->input : nullptr),
                                 NameOrNull(recipe ? recipe->output : nullptr));
               });
    log.Record(CompoundIgredientAdded, Gameplay, "Compound ingredient added.", "Item / New compound started?",
               [](Item* item, bool first) { return Values(TextForm(item), first); });
    log.Record(ContentLoaded, Root, "Content loaded.", "Content Type / Source Content Type / Level ID");
    // Unlike the record for the end of an animation, this one also carries the actor's id.
    log.Record(AnimationStarted, Default, "Actor started playing animation.", "Actor / Actor ID / Animation",
               [](Actor* actor, const engine::TrackEntry& entry) { return Values(actor, Id(actor), entry); });
    log.Record(ButtonClick, Root, "Button clicked", "Button");
    log.Record(PopupShow, Root, "Popup show.", "Popup");
    log.Record(PopupHide, Root, "Popup hide.", "Popup");
    log.Record(ReturnToPopupView, Root, "Return to popup view", "Popup");
    // Logs the type of the timeline event in place of its name, with the id to tell events of one
    // type apart.
    log.Record(TimelineEventStarted, Root, "Timeline event started.", "Timeline Event Type / Timeline Event ID",
               [](TimelineEvent* event) { return Values(event->TypeName(), Id(event)); });
    // The objective is not written, only the numbers: progress of 3 out of 5 gives the values 3
    // and 5.
    log.Record(SideObjectiveProgress, Gameplay, "Side objective progress changed.", "Current / Target",
               [](SideObjective*, int current, int target) { return Values(current, target); });
    log.Record(SideObjectiveComplete, Gameplay, "Side objective complete.", "Success",
               [](SideObjective*, bool success) { return Values(success); });
    log.Record(SimpleServiceComplete, Gameplay, "Simple service complete.", "Success",
               [](Customer*, OrderTargetSimple*, bool success) { return Values(success); });
    log.Record(ItemWasted, Gameplay, "Item wasted.", "Item", [](Item* item) { return Values(TextForm(item)); });
    log.Record(HiddenObjectFound, Gameplay, "Hidden object found.", "Object",
               [](HiddenObject* object) { return Values(TextForm(object)); });
    log.Record(StockerDecrement, Gameplay, "Stocker decrement:", "Stocker",
               [](Stocker* stocker) { return Values(TextForm(stocker)); });
    log.Record(InteractionSeries, Gameplay, "Interation Series", "Interaction Type / Count");
    log.Record(StageableChanged, Gameplay, "Stageable changed stage:", "Stageable / Stage inex");
    log.Record(OperativeIdle, Gameplay, "Operative Idle:", "Operative");
    log.Record(CustomerHeartsChange, Gameplay, "Customer hearts changed: ", "Customer / hearts");
    log.Record(PathWalkerReachedTarget, Gameplay, "Path Walker reached target: ", "Path Walker / Path Target");
    log.Record(OrderTargetSetDirty, Gameplay, "OrderTarget set dirty", "Order Target / is Dirty");
    log.Note(ObjectiveOpened, Gameplay, "Objective opened");
    log.Note(MLTransitionAnimationEnded, Default, "ML transition animation ended");
    // PaymentValues puts the values of all four currency records in the order of their names; with
    // the plain Record, party and type would change places.
    log.Record(VirtualCurrencyEarned, Gameplay, "Virtual Currency Earned", "Amount / Source / Source Type",
               PaymentValues);
    log.Record(VirtualCurrencySpent, Gameplay, "Virtual Currency Spent", "Amount / Target / Target Type",
               PaymentValues);
    log.Record(PremiumCurrencyEarned, Gameplay, "Premium Currency Earned", "Amount / Source / Source Type",
               PaymentValues);
    log.Record(PremiumCurrencySpent, Gameplay, "Premium Currency Spent", "Amount / Targett / Target Type",
               PaymentValues);
    log.Record(CollectiblePurchased, Gameplay, "Collectible purchased", "Name / All collectibles purchased",
               [](Collectible* collectible, bool all, Text sceneName) {
                   return Values(collectible->CollectibleName(), all, sceneName);
               });
    log.Record(CollectibleUnlocked, Gameplay, "Collectible unoked", "Collectible");
    log.Record(OrderTargetSpawned, Gameplay, "Order Target spawned by factory", "Factory / Order Target");
    // The order is written through its own ToString, the bubble by its name.
    log.Record(OrderShown, Gameplay, "Order was shown", "Customer/Order/OrderBubble",
               [](Order* order, Bubble* bubble) { return Values(order->ToString(), bubble); });
    log.Record(MinigameStarted, Gameplay, "MinigameStarted", "Minigame");
    log.Record(CleanEvent, Gameplay, "CleanableEventStarted", "BubbleSpeaker");
    log.Record(ServicePointDespawned, Gameplay, "Service Point despawned", "Service Point");
    log.Record(CutsceneWatchedFirstTime, Gameplay, "Cutscene watched for the first time without skipping",
               "Level / Timeline type / Level type");
    log.Record(MenuShown, Root, "Menu shown", "Menu / Content Type");
    log.Note(SceneTransitionEnded, Root, "Menu Transition ended");
    log.Record(MenuBackgroundShown, Root, "Menu shown", "Beckground / Content Type / Source Content");
    // The event carries just the marker; the state is read from it when the handler runs.
    log.Record(LocationMarkerStateShown, Gameplay, "Menu shown", "Marker name / State",
               [](LocationMarker* marker) { return Values(marker, marker->state); });
    log.Record(UITutorialSequenceFinished, Default, "UI tutorial sequence finished", "sequence ID");
    log.Note(InventoryFull, Gameplay, "Inventory Full");
    log.Record(LevelStarted, Default, "Level started", "Level Name");
    log.Record(LevelRestarted, Default, "Level restarted", "Level Name / Life lost?");
    log.Record(LevelKeepPlayingAfterFail, Default, "Level keep playing after fail", "Level Name");
    log.Record(LevelComplete, Root, "Level complete.", "Level name / First complete / Coins Array");
    log.Record(LevelFailed, Default, "Level failed", "Level Name");
    log.Record(TutorialFinished, Default, "Tutorial finished", "Skipped");
    // The title is taken from the achievement through TrimmedTitle, while the story achievement's
    // record below writes its argument directly.
    log.Record(AchievementUnlocked, Default, "Achievement unlocked", "Title",
               [](Achievement* achievement) { return Values(achievement->TrimmedTitle()); });
    log.Record(StoryAchievementUnlocked, Default, "Story achievement unlocked", "Title");
    log.Note(CreditsStarted, Root, "Credits Started");
    log.Note(CreditsFinished, Root, "Credits Finished");
    log.Note(ApplicationStarted, Root, "Application started");
    log.Record(PlayerProfileSelected, Root, "Player Profile selected", "Name");
    log.Record(ScenePlayedFromPreviewPopup, Default, "Scene played from Scene Preview Popup", "Level Name / Timeline");
    log.Record(CutsceneWatched, Default, "Scene watched", "Level name / timeline type / state / last step");
    // The arguments are written as they come, so the event has to be raised with the old language
    // first for the values to match the names.
    log.Record(LanguageChanged, Root, "Language changed", "Old / New");
    log.Note(HowToPlayClicked, Root, "How To Play button clikced");
    log.Note(LanguageSpritesLoaded, Root, "LanguageSpritesLoaded");
    log.Record(LevelFinished, Default, "Level Finished", "Level name");
    log.Record(DownloadPopupClosed, Root, "Download popup closed", "Type / Package / Connection / Canceled");
    // Enabling and activating are separate events with separate records, each with its own
    // opposite.
    log.Record(SelectableMapEnabled, Default, "Selectable map enabled", "Name");
    log.Record(SelectableMapDisabled, Default, "Selectable map disabled", "Name");
    log.Record(SelectableMapActivated, Default, "Selectable map activated", "Name");
    log.Record(SelectableMapDeactivated, Default, "Selectable map deactivated", "Name");
    log.Note(DeleteItemAttemptCallback, Gameplay, "Delete item attempt");
    log.Record(AutoplayTargetFound, Gameplay, "Autplay target found", "Name");
    log.Record(TutorialClickForced, Gameplay, "Tutorial click forced", "Name");
    log.Note(TimeManagementGameplayActivated, Root, "Time Management Gameplay activated");
    log.Note(ControlsUpdated, Root, "Controls Updated");
    // The item's name takes the place of the value names, as in the TogglableEnabled record.
    log.NameInPlaceOfValueNames(NewItemShown, Gameplay, "New Item shown");
}
