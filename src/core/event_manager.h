/*
 * Gathers the game's notifications in one component, so that the code where something happens and
 * the code that reacts to it need not know each other. A raiser calls an `On...` function, which
 * hands its arguments unchanged and in the same order to one event, and that event passes them to
 * its subscribers before the call returns. The functions check nothing, keep no record and never
 * raise a second event, so events that belong together must each be raised by the caller, in the
 * order the listeners need. The events are public members and independent of one another, apart
 * from the UI skin event, which is shared by the whole program.
 */
#pragma once

#include "engine/engine.h"
#include "engine/platform/date_time.h"

namespace engine {
class Button;
class TrackEntry;
}  // namespace engine

namespace Root {
// A different type from `engine::Button`, despite the shared name. `ButtonClick` carries this one
// and `CrosspromotionClicked` carries the engine's, so the namespace must be written out wherever
// either is used here.
class Button;
}

// Declarations are enough for these classes because the events and their functions pass them by
// pointer and never look inside. That keeps this header from pulling in theirs. A subscriber that
// uses the object includes the class's own header, and so would this file if a function here began
// to dereference one.
class Achievement;
class ActionOperative;
class Actor;
class Bubble;
class BubbleSpeaker;
class CheckoutRegister;
class ClickableActor;
class Collectible;
class Critter;
class Customer;
class HiddenObject;
class Item;
class ItemCooker;
class LocationMarker;
class Menu;
class MenuBackground;
class Minigame;
class Operative;
class OperativeTarget;
class Order;
class OrderTarget;
class OrderTargetSimple;
class OrderTerminal;
class OrderTargetVariantSwitch;
class PathTarget;
class PathWalker;
class Popup;
class ProgressPoint;
class SelectableMap;
class ServicePoint;
class SideObjective;
class Stageable;
class Stocker;
class Timeline;
class TimelineEvent;
class Tutorial;
struct CookerRecipe;

// An `enum class` declared without its body has `int` as its underlying type, which is all the
// compiler needs to pass it by value. The full definitions must keep that type: one written as
// `enum class BonusType : char` would clash with this declaration and not compile.
enum class BonusType;
enum class ContentType;
enum class CookerState;
enum class InteractionType;
enum class SupportedLanguages;
enum class TimelineType;

/// The hub through which parts of the game tell each other what happened. Delivery is immediate, in the order of
/// subscription. Subscribe to the event itself; raise it with its `On...` function.
class EventManager : public engine::Component {
public:
    /// Makes the hub write its events to the diagnostic log.
    void Init();

    // The three log functions take the same arguments. The parameter names come together in one
    // string while the values come as separate strings, so a number or a flag has to be turned
    // into text by the caller first.
    void LogGameplayEvent(const std::string& msg, const std::string& paramsNames,
                          const std::vector<std::string>& values);
    void LogRootEvent(const std::string& msg, const std::string& paramsNames, const std::vector<std::string>& values);
    void LogDefaultEvent(const std::string& msg, const std::string& paramsNames,
                         const std::vector<std::string>& values);

    // The application
    Event<> ApplicationStarted;
    // Both content types have the same C++ type, so swapping them compiles without a word. The
    // first is the content that was loaded, the second its source.
    Event<ContentType, ContentType, const std::string&> ContentLoaded;
    // The type list of an event shows no parameter names, so the meaning of a bare `bool`, `int`
    // or string is found in the signature of its `On...` function; here it is `onGameEnd`.
    Event<bool> CreditsStarted;
    Event<> CreditsFinished;
    // The old language comes first, then the new one. A subscriber written with the two reversed
    // still compiles and would react to the language just left.
    Event<SupportedLanguages, SupportedLanguages> LanguageChanged;
    Event<> LanguageSpritesLoaded;
    Event<> ControlsUpdated;
    Event<> ScreenSizeChange;
    Event<const std::string&, const std::string&, bool> DownloadPopupClosed;
    // The action is handed on by reference and not run by the hub, so with no subscriber the
    // reward is not given here. With several subscribers each receives the same action, and if two
    // of them ran it, it would run twice.
    Event<const Action&, const std::string&> UserOptToWatchAd;
    // The first action is for success, the second for failure. Neither is run by the hub; it is up
    // to whoever handles the log-out to call the one that fits the outcome.
    Event<const Action&, const Action&> LogOut;

    // Delivery happens inside the call, so events nest. If the first of two subscribers raises
    // another event from its handler, all subscribers of that second event run before the second
    // subscriber of this one hears anything. State that later subscribers rely on should therefore
    // be set before raising.
    void OnApplicationStarted() { ApplicationStarted.Raise(); }
    // The strings, vectors and actions that events carry by reference belong to the raiser and may
    // be temporaries that end with the call. A subscriber that needs one later, for instance in a
    // delayed callback, must keep a copy and not the reference.
    void OnContentLoaded(ContentType type, ContentType sourceContentType, const std::string& levelID) {
        ContentLoaded.Raise(type, sourceContentType, levelID);
    }
    void OnCreditsStarted(bool onGameEnd) { CreditsStarted.Raise(onGameEnd); }
    void OnCreditsFinished() { CreditsFinished.Raise(); }
    void OnLanguageChanged(SupportedLanguages oldLanguage, SupportedLanguages newLanguage) {
        LanguageChanged.Raise(oldLanguage, newLanguage);
    }
    void OnLanguageSpritesLoaded() { LanguageSpritesLoaded.Raise(); }
    void OnControlsUpdated() { ControlsUpdated.Raise(); }
    void OnScreenSizeChanged() { ScreenSizeChange.Raise(); }
    void OnDownloadPopupClosed(const std::string& popupType, const std::string& connectionType, bool canceled) {
        DownloadPopupClosed.Raise(popupType, connectionType, canceled);
    }
    void OnUserOptToWatchAd(const Action& rewardAction, const std::string& description) {
        UserOptToWatchAd.Raise(rewardAction, description);
    }
    void OnLogOut(const Action& onSuccess, const Action& onFailed) { LogOut.Raise(onSuccess, onFailed); }

    // Menus, popups and buttons
    Event<> UIInitialized;
    // A function and not a member, so subscribers write `UISkinChanged()` with parentheses. Since
    // it returns a reference, they must not store the result by value: a subscription has to reach
    // the shared event itself.
    static Event<>& UISkinChanged();  // shared by the whole program, so it needs no hub
    Event<Root::Button*> ButtonClick;
    // Popups, like the other objects passed by pointer, are not checked for null and not kept
    // alive by the hub. A subscriber that destroys the object during delivery leaves the
    // subscribers after it with a dangling pointer.
    Event<Popup*> PopupShow;
    Event<Popup*> PopupHide;
    Event<Popup*> ReturnToPopupView;
    Event<Menu*, ContentType> MenuShown;
    // Has one content type more than `MenuShown`: first the type of the content shown, then that
    // of the content it came from. As both are `ContentType`, only their order tells them apart.
    Event<MenuBackground*, ContentType, ContentType> MenuBackgroundShown;
    Event<> SceneTransitionEnded;
    Event<> MLTransitionAnimationEnded;
    Event<LocationMarker*> LocationMarkerStateShown;
    Event<> NavbarScoreAnimationEnd;
    Event<const std::string&> BriefingPopupOpen;
    Event<> SummaryPopupClosed;
    Event<> HowToPlayClicked;
    Event<engine::Button*> CrosspromotionClicked;
    Event<const std::string&, TimelineType> ScenePlayedFromPreviewPopup;
    Event<SelectableMap*> SelectableMapEnabled;
    Event<SelectableMap*> SelectableMapDisabled;
    Event<SelectableMap*> SelectableMapActivated;
    Event<SelectableMap*> SelectableMapDeactivated;

    void OnUIInitialized() { UIInitialized.Raise(); }
    // Static like the event it raises, so a skin change can be announced without having a hub at
    // hand.
    static void OnUISkinChanged() { UISkinChanged().Raise(); }
    void OnButtonClicked(Root::Button* button) { ButtonClick.Raise(button); }
    void OnPopupShow(Popup* popup) { PopupShow.Raise(popup); }
    void OnPopupHide(Popup* popup) { PopupHide.Raise(popup); }
    // Raises `ReturnToPopupView`. Here and in a few other places the function and its event differ
    // in more than the `On` prefix, so a search for who raises an event should start from the
    // function body, not from the name.
    void OnReturnView(Popup* popup) { ReturnToPopupView.Raise(popup); }
    void OnMenuShown(Menu* menu, ContentType contentType) { MenuShown.Raise(menu, contentType); }
    void OnMenuBackgroundShown(MenuBackground* background, ContentType contentType, ContentType sourceContent) {
        MenuBackgroundShown.Raise(background, contentType, sourceContent);
    }
    void OnSceneTransitionEnded() { SceneTransitionEnded.Raise(); }
    void OnMLTransitionAnimationEnded() { MLTransitionAnimationEnded.Raise(); }
    void OnLocationMarkerStateShown(LocationMarker* marker) { LocationMarkerStateShown.Raise(marker); }
    void OnNavbarScoreAnimationEnd() { NavbarScoreAnimationEnd.Raise(); }
    void OnBriefingPopupOpen(const std::string& levelID) { BriefingPopupOpen.Raise(levelID); }
    void OnSummaryPopupClosed() { SummaryPopupClosed.Raise(); }
    void OnHowToPlayClicked() { HowToPlayClicked.Raise(); }
    void OnCrosspromotionClickedClicked(engine::Button* button) { CrosspromotionClicked.Raise(button); }
    void OnScenePlayedFromPreviewPopup(const std::string& levelName, TimelineType timelineType) {
        ScenePlayedFromPreviewPopup.Raise(levelName, timelineType);
    }
    void OnSelectableMapEnabled(SelectableMap* map) { SelectableMapEnabled.Raise(map); }
    void OnSelectableMapDisabled(SelectableMap* map) { SelectableMapDisabled.Raise(map); }
    void OnSelectableMapActivated(SelectableMap* map) { SelectableMapActivated.Raise(map); }
    void OnSelectableMapDeactivated(SelectableMap* map) { SelectableMapDeactivated.Raise(map); }

    // The course of a level
    Event<const std::string&> LevelStarted;
    Event<const std::string&> GameplayStarted;
    Event<> TimeManagementGameplayActivated;
    Event<const std::string&, bool> LevelRestarted;
    Event<const std::string&> LevelKeepPlayingAfterFail;
    // The flag tells whether this is the first completion of the level. The vector of diamonds is
    // passed by reference, so a subscriber that keeps it for a later screen needs its own copy.
    Event<const std::string&, bool, const std::vector<bool>&> LevelComplete;
    Event<const std::string&> LevelFailed;
    // Separate from `LevelComplete` and `LevelFailed`: raising either of those does not raise this
    // one, so a subscriber here hears nothing until `OnLevelFinished` is called as well.
    Event<const std::string&> LevelFinished;
    Event<TimelineType, Timeline*> TimelineStarted;
    Event<TimelineEvent*> TimelineEventStarted;
    // Carries no timeline, unlike its neighbours. A subscriber that cares which timeline is meant
    // has to remember it from an earlier event such as `TimelineStarted`.
    Event<> AllEventsFinished;
    // Skipping and finishing are two events, and the hub does not derive one from the other.
    // `TimelineFinished` has a flag of its own for a skipped last step, so its arrival does not
    // mean that everything was watched to the end.
    Event<TimelineType, Timeline*, int, bool> TimelineSkipped;
    Event<TimelineType, Timeline*, bool> TimelineFinished;
    // The two numbers are the state and then the number of the last step. Both are `int`, so the
    // compiler does not notice if they change places.
    Event<const std::string&, TimelineType, int, int> CutsceneWatched;
    Event<const std::string&, TimelineType, const std::string&> CutsceneWatchedFirstTime;
    Event<Minigame*> MinigameStarted;
    Event<Minigame*> MinigameFinished;

    void OnLevelStarted(const std::string& levelID) { LevelStarted.Raise(levelID); }
    void OnGamePlayStarted(const std::string& levelID) { GameplayStarted.Raise(levelID); }
    void OnTimeManagementGameplayActivated() { TimeManagementGameplayActivated.Raise(); }
    void OnLevelRestarted(const std::string& levelID, bool lifeLost) { LevelRestarted.Raise(levelID, lifeLost); }
    void OnLevelKeepPlayingAfterFail(const std::string& levelID) { LevelKeepPlayingAfterFail.Raise(levelID); }
    void OnLevelComplete(const std::string& levelID, bool firstComplete, const std::vector<bool>& diamondsArray) {
        LevelComplete.Raise(levelID, firstComplete, diamondsArray);
    }
    void OnLevelFailed(const std::string& levelID) { LevelFailed.Raise(levelID); }
    void OnLevelFinished(const std::string& levelID) { LevelFinished.Raise(levelID); }
    void OnTimelineStarted(TimelineType type, Timeline* timeline) { TimelineStarted.Raise(type, timeline); }
    void OnTimelineEventStarted(TimelineEvent* event) { TimelineEventStarted.Raise(event); }
    void OnAllEventsFinished() { AllEventsFinished.Raise(); }
    void OnTimelineSkipped(TimelineType type, Timeline* timeline, int currentStepNumber, bool levelWithCutscenes) {
        TimelineSkipped.Raise(type, timeline, currentStepNumber, levelWithCutscenes);
    }
    void OnTimelineFinished(TimelineType type, Timeline* timeline, bool lastStepSkipped) {
        TimelineFinished.Raise(type, timeline, lastStepSkipped);
    }
    void OnCutsceneWatched(const std::string& levelName, TimelineType timelineType, int state, int lastStepNumber) {
        CutsceneWatched.Raise(levelName, timelineType, state, lastStepNumber);
    }
    void OnCutsceneWatchedFirstTime(const std::string& levelName, TimelineType timelineType,
                                    const std::string& levelType) {
        CutsceneWatchedFirstTime.Raise(levelName, timelineType, levelType);
    }
    void OnMinigameStart(Minigame* minigame) { MinigameStarted.Raise(minigame); }
    void OnMinigameFinish(Minigame* minigame) { MinigameFinished.Raise(minigame); }

    // Score and objectives
    Event<int> ScoreAdded;
    Event<int> StarReached;
    // The first number is the length of the series, the second the score. `OnBonusEarned(type, 3,
    // 150)` reports a series of 3 worth 150 points; it does not raise `ScoreAdded`, which needs
    // its own call.
    Event<BonusType, int, int> BonusEarned;
    Event<InteractionType, int> InteractionSeries;
    Event<Critter*> CritterShowed;
    Event<const std::string&> CritterFound;
    Event<HiddenObject*> HiddenObjectFound;
    Event<> ObjectiveOpened;
    // Progress so far, then the target: 3 and 5 mean three out of five. The hub does not compare
    // them, so even 5 and 5 does not raise `SideObjectiveComplete`.
    Event<SideObjective*, int, int> SideObjectiveProgress;
    // Also carries failure: the flag is false when the objective ended without success, so a
    // subscriber that gives a reward must test it first.
    Event<SideObjective*, bool> SideObjectiveComplete;

    void OnScoreAdded(int score) { ScoreAdded.Raise(score); }
    void OnStarReached(int starsCount) { StarReached.Raise(starsCount); }
    void OnBonusEarned(BonusType type, int seriesSize, int score) { BonusEarned.Raise(type, seriesSize, score); }
    void OnInteractionSeries(InteractionType type, int count) { InteractionSeries.Raise(type, count); }
    void OnCritterShowed(Critter* critter) { CritterShowed.Raise(critter); }
    void OnCritterFound(const std::string& levelName) { CritterFound.Raise(levelName); }
    void OnHiddenObjectFound(HiddenObject* object) { HiddenObjectFound.Raise(object); }
    void OnObjectiveOpen() { ObjectiveOpened.Raise(); }
    void OnSideObjectiveProgress(SideObjective* objective, int currentProgress, int targetProgress) {
        SideObjectiveProgress.Raise(objective, currentProgress, targetProgress);
    }
    void OnSideObjectiveComplete(SideObjective* objective, bool success) {
        SideObjectiveComplete.Raise(objective, success);
    }

    // Customers and their orders
    /// A guest has come in and is on her way to her place or its queue.
    Event<Customer*> CustomerCameIn;
    Event<Customer*> CustomerOrder;
    Event<Order*, Bubble*> OrderShown;
    /// A guest waiting in a queue shows in a bubble what she needs before her order, such as a room's key.
    Event<Customer*, Item*, Bubble*> WantShown;
    // The handles are passed in a vector by reference. A subscriber that wants the items after the
    // call copies the vector, since the raiser may clear or change its own.
    Event<Operative*, Order*, const std::vector<Handle<Item>>&> OrderService;
    // The order is over, but not necessarily served: the flag says whether it succeeded.
    // `OnOrderComplete` does not raise `OrderCompleteOnLocation`, so a subscriber that needs the
    // target or the location's name subscribes to that event.
    Event<Order*, bool> OrderComplete;
    Event<Order*, bool, OrderTarget*, const std::string&> OrderCompleteOnLocation;
    /// A guest has come to a place of a simple service, such as the tailor's scales, and waits there to be served.
    Event<OrderTargetSimple*> SimpleServiceShown;
    /// A station that takes orders, such as the tailor's ledger, rings for a guest who is ready to order at its spot.
    Event<OrderTerminal*> TerminalRang;
    Event<Customer*, OrderTargetSimple*, bool> SimpleServiceComplete;
    Event<Customer*> CustomerConsume;
    Event<Customer*, int> CustomerHeartsChange;
    // The target comes before the customer here, while `SimpleServiceComplete` has the customer
    // first. The types differ, so a handler with the wrong order is caught by the compiler.
    Event<OrderTarget*, Customer*> CustomerTimeout;
    Event<Customer*> CustomerCheckout;
    // Carries the walker and the register, while `CustomerCheckout` carries the customer alone.
    // They are raised by separate functions, so hearing one says nothing about the other.
    Event<PathWalker*, CheckoutRegister*> Checkout;
    Event<Customer*> CustomerPaid;
    Event<OrderTargetVariantSwitch*, OrderTarget*> OrderTargetSpawned;
    Event<OrderTarget*, bool> OrderTargetSetDirty;
    Event<BubbleSpeaker*> CleanEvent;
    Event<> CleanStarted;
    Event<ServicePoint*> ServicePointDespawned;

    void OnCustomerOrder(Customer* customer) { CustomerOrder.Raise(customer); }
    void OnOrderShown(Order* order, Bubble* bubble) { OrderShown.Raise(order, bubble); }
    void OnWantShown(Customer* customer, Item* want, Bubble* bubble) { WantShown.Raise(customer, want, bubble); }
    void OnOrderService(Operative* operative, Order* order, const std::vector<Handle<Item>>& items) {
        OrderService.Raise(operative, order, items);
    }
    void OnOrderComplete(Order* order, bool success) { OrderComplete.Raise(order, success); }
    void OnOrderCompleteOnLocation(Order* order, bool success, OrderTarget* target, const std::string& locationName) {
        OrderCompleteOnLocation.Raise(order, success, target, locationName);
    }
    void OnSimpleServiceComplete(Customer* customer, OrderTargetSimple* target, bool success) {
        SimpleServiceComplete.Raise(customer, target, success);
    }
    void OnCustomerConsume(Customer* customer) { CustomerConsume.Raise(customer); }
    void OnCustomerHeartsChange(Customer* customer, int hearts) { CustomerHeartsChange.Raise(customer, hearts); }
    void OnCustomerTimeout(OrderTarget* target, Customer* customer) { CustomerTimeout.Raise(target, customer); }
    void OnCustomerCheckout(Customer* customer) { CustomerCheckout.Raise(customer); }
    void OnCheckout(PathWalker* walker, CheckoutRegister* checkoutRegister) {
        Checkout.Raise(walker, checkoutRegister);
    }
    void OnCustomerPaid(Customer* customer) { CustomerPaid.Raise(customer); }
    void OnOrderTargetSpawned(OrderTargetVariantSwitch* factory, OrderTarget* orderTarget) {
        OrderTargetSpawned.Raise(factory, orderTarget);
    }
    void OnOrderTargetSetDirty(OrderTarget* target, bool isDirty) { OrderTargetSetDirty.Raise(target, isDirty); }
    void OnCleanEvent(BubbleSpeaker* speaker) { CleanEvent.Raise(speaker); }
    void OnCleanStarted() { CleanStarted.Raise(); }
    void OnServicePointDespawned(ServicePoint* servicePoint) { ServicePointDespawned.Raise(servicePoint); }

    // Operatives, items and stations
    Event<OperativeTarget*, Operative*> OperativeTargetAdded;
    Event<Operative*> OperativeIdle;
    // The flag can be false, so this marks the end of the attempt and not its success.
    Event<ActionOperative*, bool> UseCharacterComplete;
    Event<Item*> NewItemShown;
    Event<Operative*, Item*> ItemPicked;
    Event<> InventoryFull;
    Event<> DeleteItemAttemptCallback;
    Event<Item*> ItemWasted;
    Event<Item*, bool> CompoundIgredientAdded;
    // The recipe is read-only for subscribers. The pointer is passed on as it was given, so
    // whether it can be null in some state depends on the raiser, and a handler should not assume
    // a recipe without checking that.
    Event<ItemCooker*, CookerState, const CookerRecipe*> CookerChangeState;
    // Picking from a cooker is reported with the cooker, `ItemPicked` with the operative. Neither
    // function raises the other's event, so a subscriber counting picked items has to know which
    // of the two its raiser calls.
    Event<ItemCooker*, Item*> CookerItemPicked;
    Event<Stocker*> StockerRestocked;
    Event<Stocker*> StockerDecrement;
    Event<ProgressPoint*> ProgressPointValueChange;
    Event<ProgressPoint*> ProgressPointComplete;

    void OnOperativeTargetAdded(OperativeTarget* target, Operative* operative) {
        OperativeTargetAdded.Raise(target, operative);
    }
    void OnOperativeIdle(Operative* operative) { OperativeIdle.Raise(operative); }
    void OnUseCharacterComplete(ActionOperative* actionOperative, bool success) {
        UseCharacterComplete.Raise(actionOperative, success);
    }
    void OnNewItemShown(Item* item) { NewItemShown.Raise(item); }
    void OnItemPicked(Operative* operative, Item* item) { ItemPicked.Raise(operative, item); }
    void OnInventoryFull() { InventoryFull.Raise(); }
    void OnDeleteItemAttempt() { DeleteItemAttemptCallback.Raise(); }
    void OnItemWasted(Item* item) { ItemWasted.Raise(item); }
    void OnCompoundIngredientAdded(Item* item, bool first) { CompoundIgredientAdded.Raise(item, first); }
    void OnCookerChangeState(ItemCooker* cooker, CookerState state, const CookerRecipe* recipe) {
        CookerChangeState.Raise(cooker, state, recipe);
    }
    void OnCookerItemPicked(ItemCooker* itemCooker, Item* item) { CookerItemPicked.Raise(itemCooker, item); }
    void OnStockerRestocked(Stocker* stocker) { StockerRestocked.Raise(stocker); }
    void OnStockerDecrement(Stocker* stocker) { StockerDecrement.Raise(stocker); }
    void OnProgressPointValueChange(ProgressPoint* point) { ProgressPointValueChange.Raise(point); }
    void OnProgressPointComplete(ProgressPoint* point) { ProgressPointComplete.Raise(point); }

    // Actors and props
    Event<Actor*, const engine::TrackEntry&> AnimationStarted;
    Event<Actor*, const engine::TrackEntry&> AnimationEnded;
    Event<Actor*, const std::string&> AnimationMissing;
    Event<PathWalker*, PathTarget*> PathWalkerReachedTarget;
    Event<ClickableActor*, PathTarget*> ClickableActorReachedTarget;
    /// Leaves its home for the first of its places.
    Event<ClickableActor*> ClickableActorSetOff;
    Event<Stageable*, int> StageableChanged;
    // Passed as the general `engine::Object`, so a subscriber interested in one kind of object
    // must find out the concrete type itself. The same goes for the targets of the tutorial events
    // below.
    Event<engine::Object*> TogglableEnabled;

    void OnAnimationStarted(Actor* actor, const engine::TrackEntry& trackEntry) {
        AnimationStarted.Raise(actor, trackEntry);
    }
    void OnAnimationEnded(Actor* actor, const engine::TrackEntry& trackEntry) {
        AnimationEnded.Raise(actor, trackEntry);
    }
    void OnAnimationMissing(Actor* actor, const std::string& animationName) {
        AnimationMissing.Raise(actor, animationName);
    }
    void OnPathWalkerReachedTarget(PathWalker* walker, PathTarget* target) {
        PathWalkerReachedTarget.Raise(walker, target);
    }
    void OnClickableActorReachedTarget(ClickableActor* actor, PathTarget* target) {
        ClickableActorReachedTarget.Raise(actor, target);
    }
    void OnClickableActorSetOff(ClickableActor* actor) { ClickableActorSetOff.Raise(actor); }
    void OnStageableChanged(Stageable* stageable, int stageIndex) { StageableChanged.Raise(stageable, stageIndex); }
    void OnTogglableEnabled(engine::Object* object) { TogglableEnabled.Raise(object); }

    // Tutorials and hints
    Event<Tutorial*> TutorialEventFinished;
    // Has only the flag for skipping and not which tutorial it was; `TutorialEventFinished` is the
    // one that carries the tutorial.
    Event<bool> TutorialFinished;
    Event<const std::string&> UITutorialSequenceFinished;
    Event<engine::Object*> TutorialClickForced;
    Event<engine::Object*> AutoplayTargetFound;

    void OnTutorialEventFinished(Tutorial* tutorial) { TutorialEventFinished.Raise(tutorial); }
    void OnTutorialFinished(bool skipped) { TutorialFinished.Raise(skipped); }
    void OnUITutorialSequenceFinished(const std::string& sequenceID) { UITutorialSequenceFinished.Raise(sequenceID); }
    void OnTutorialClickForced(engine::Object* target) { TutorialClickForced.Raise(target); }
    void OnAutoplayTargetFound(engine::Object* target) { AutoplayTargetFound.Raise(target); }

    // The profile, its clock and its purse
    Event<const std::string&> PlayerProfileSelected;
    Event<const std::string&> EpisodeChanged;
    // The time goes by value, unlike the strings, so the event does not tie its subscribers to a
    // variable of the raiser.
    Event<engine::DateTime> TimeUpdate;
    Event<> TimeRefreshed;
    Event<bool> NewDay;
    Event<int, const std::string&, const std::string&> VirtualCurrencyEarned;
    // The amount is passed on without a change of sign. For a purchase raised as
    // `OnVirtualCurrencySpent(50, ...)` subscribers receive 50, so the direction lies in the event
    // and not in the number. The strings are the type of the target and then the target, where the
    // earning events have the source.
    Event<int, const std::string&, const std::string&> VirtualCurrencySpent;
    Event<int, const std::string&, const std::string&> PremiumCurrencyEarned;
    Event<int, const std::string&, const std::string&> PremiumCurrencySpent;
    Event<const std::string&> BoosterActivated;
    // The booster's name comes first and the source second.
    Event<const std::string&, const std::string&> BoosterClaimed;
    // Here the source comes first, the other way round from `BoosterClaimed`. Both events take two
    // strings, so one handler would fit either and silently mix up the source and the reward.
    Event<const std::string&, const std::string&> InfiniteLivesClaimed;
    Event<const std::string&, int> UpgradeBought;

    void OnPlayerProfileSelected(const std::string& profileName) { PlayerProfileSelected.Raise(profileName); }
    void OnEpisodeChanged(const std::string& newEpisodeId) { EpisodeChanged.Raise(newEpisodeId); }
    void OnTimeUpdated(engine::DateTime dateTime) { TimeUpdate.Raise(dateTime); }
    void OnTimeRefreshed() { TimeRefreshed.Raise(); }
    void OnNewDay(bool beenAwayMoreThanResetCap) { NewDay.Raise(beenAwayMoreThanResetCap); }
    void OnVirtualCurrencyEarned(int amount, const std::string& sourceType, const std::string& source) {
        VirtualCurrencyEarned.Raise(amount, sourceType, source);
    }
    void OnVirtualCurrencySpent(int amount, const std::string& targetType, const std::string& target) {
        VirtualCurrencySpent.Raise(amount, targetType, target);
    }
    void OnPremiumCurrencyEarned(int amount, const std::string& sourceType, const std::string& source) {
        PremiumCurrencyEarned.Raise(amount, sourceType, source);
    }
    void OnPremiumCurrencySpent(int amount, const std::string& targetType, const std::string& target) {
        PremiumCurrencySpent.Raise(amount, targetType, target);
    }
    void OnBoosterActivated(const std::string& boosterName) { BoosterActivated.Raise(boosterName); }
    void OnBoosterClaimed(const std::string& boosterName, const std::string& source) {
        BoosterClaimed.Raise(boosterName, source);
    }
    void OnInfiniteLivesClaimed(const std::string& source, const std::string& rewardOutput) {
        InfiniteLivesClaimed.Raise(source, rewardOutput);
    }
    void OnUpgradeBought(const std::string& id, int level) { UpgradeBought.Raise(id, level); }

    // Goals and rewards
    Event<Achievement*> AchievementUnlocked;
    Event<const std::string&> StoryAchievementUnlocked;
    Event<const std::string&> CollectibleUnlocked;
    // Carries the collectible itself, while `CollectibleUnlocked` has only a name. The flag tells
    // whether all collectibles are now purchased; it is worked out by the raiser, as the hub
    // counts nothing.
    Event<Collectible*, bool, const std::string&> CollectiblePurchased;
    Event<const std::string&, const std::string&> DailyRewardClaimed;
    // The difficulty stands before the flag, and C++ converts between `int` and `bool` without an
    // error. `OnDailyTaskStarted(id, true, 3)` would compile and reach subscribers as difficulty 1
    // with the flag true.
    Event<const std::string&, int, bool> DailyTaskStarted;
    Event<const std::string&, int> DailyTaskInterrupted;
    Event<const std::string&, int> DailyTaskCompleted;
    // The flag says whether the award was claimed and may be false, so a subscriber must look at
    // it before treating the award as received.
    Event<const std::string&, int, bool> DailyTaskAwardClaimed;

    void OnAchievementUnlocked(Achievement* achievement) { AchievementUnlocked.Raise(achievement); }
    void OnStoryAchievementUnlocked(const std::string& title) { StoryAchievementUnlocked.Raise(title); }
    void OnCollectibleUnlocked(const std::string& collectibleName) { CollectibleUnlocked.Raise(collectibleName); }
    void OnCollectiblePurchased(Collectible* collectible, bool allCollectiblesPurchased, const std::string& sceneName) {
        CollectiblePurchased.Raise(collectible, allCollectiblesPurchased, sceneName);
    }
    void OnDailyRewardClaimed(const std::string& rewardID, const std::string& content) {
        DailyRewardClaimed.Raise(rewardID, content);
    }
    void OnDailyTaskStarted(const std::string& taskID, int difficulty, bool firstAttempt) {
        DailyTaskStarted.Raise(taskID, difficulty, firstAttempt);
    }
    void OnDailyTaskInterrupted(const std::string& taskID, int difficulty) {
        DailyTaskInterrupted.Raise(taskID, difficulty);
    }
    void OnDailyTaskCompleted(const std::string& taskID, int difficulty) {
        DailyTaskCompleted.Raise(taskID, difficulty);
    }
    void OnDailyTaskAwardClaimed(const std::string& taskID, int difficulty, bool claimed) {
        DailyTaskAwardClaimed.Raise(taskID, difficulty, claimed);
    }
};
