#pragma once

#include "engine/engine.h"

#include "core/content_type.h"
#include "tutorials/steps/tutorial_settings.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

enum class BonusType;
class Bubble;
class BubbleSpeaker;
class ClickCallback;
class ClickableActor;
class Critter;
class Customer;
class Item;
class ItemCooker;
class LocationMarker;
class Minigame;
class Operative;
class Order;
class OrderTarget;
class OrderTargetSimple;
class OrderTerminal;
class Popup;
class Stocker;
struct CookerRecipe;
enum class CookerState;

/// One step of a level tutorial. It listens for its trigger and asks to be activated; it then shows a bubble, lights up
/// the objects it points at and lets only those be tapped, until one is.
class Tutorial : public engine::Tracked {
public:
    static constexpr float DefaultSpotlightRadius = 300;

    std::string uniqueId;

    /// Starts listening, unless the step has been seen. `onActivationTrigger` asks for its activation.
    virtual void Init(TutorialSettings stepSettings, Action onActivationTrigger);

    const std::string& ID() const { return uniqueId; }
    const TutorialSettings& Settings() const { return settings; }
    bool TutorialChainStart() const { return settings.startsChain; }
    bool TutorialChainFinish() const { return settings.finishesChain; }
    /// On its way or on show; triggers are ignored meanwhile.
    bool PreparedForActivation() const { return _preparedForActivation; }
    /// Up on the screen, from its activation until it is closed.
    bool OnShow() const { return _preparedForActivation && _onShow; }
    /// The words of the step while it shows.
    Handle<Bubble> ShownBubble() const { return _tutorialBubble; }
    /// The thing of the room that the step's hand points at, if it points with the hand.
    Handle<engine::Object> HandTarget() const { return _hand && !_pointedElement ? _handTarget : nullptr; }
    /// What the step points at while it shows.
    const std::vector<Handle<engine::Object>>& ObjectsToSelect() const { return _objectsToSelect; }
    void SetPreparedForActivation(bool prepared) { _preparedForActivation = prepared; }
    /// The width and height of the light on an object.
    static float LightSize(const TutorialSettings::Spot& spot, const engine::Object& object,
                           const engine::Object& light);
    /// Dims the room and lights the object with the pool's light of that index, as a step does what it points at.
    static void LightUp(size_t index, engine::Object& object, const TutorialSettings::Spot& spot = {});

    // Listening (the triggers are in tutorial_triggers.cpp).
    /// Whether the table knows a trigger of that name.
    static bool IsTrigger(std::string_view name);
    /// Raises the button blocker too, which the caller is to take down.
    virtual void SubscribeToEvents(const std::string& triggerEvent);
    virtual void UnsubscribeFromEvents();
    void SetSeen();
    /// Lets an unseen step trigger again.
    void Refresh();
    /// The trigger has fired.
    virtual void HandleAction();
    /// A trigger that the conditions turned away in this frame while another step was on show counts again, now that
    /// that step has finished.
    void TakeTriggerTurnedAwayUnderALesson();
    /// A trigger that the conditions turned away only because a step that they wait for by `tutSeen` was still on its
    /// way or on show counts again once that step has finished: the player may well have done meanwhile what set it
    /// off, such as taking the buns out of the oven while the oven's lesson waited for a prize to fly to its place.
    void TakeTriggerKeptFor(const std::string& finishedId);
    /// The step that this id names has gone down unseen: what waited for it is let go.
    void ForgetTriggerKeptFor(const std::string& stoodDownId);
    virtual bool CheckConditions() const;

    // On show.
    /// False for a step that points at a critter found or gone back in while it waited, which no tap could end, or at
    /// a spot cleaned meanwhile; it then listens for the next showing.
    bool StillShowable();
    /// What the step would light has been dealt with while it was on its way, such as lost property found.
    bool AnsweredBeforeItShows() const;
    /// Something that the step would light is out of sight, such as a slot of a panel that is faded out.
    bool LightsSomethingHidden() const;
    /// The popup that the step shows on is open, or it shows on none.
    virtual bool ItsPopupIsOpen() const { return true; }
    /// Goes back to listening, unseen.
    void StandDown();
    virtual void Activate();
    virtual void FinishCurrentEvent();
    /// Takes down what `Activate` put up, without finishing.
    virtual void CloseTutorial();

    /// Keeps the arrow of `PointAtElement` beside its element, which moves while its popup springs open.
    void KeepArrowBesideElement();
    /// Places the hand anew as the room settles under the step: an order's bubble springing open, a worker stepping
    /// aside.
    void KeepHandInPlace();

    /// The spot of the customer whose bubble this is.
    static Handle<OrderTarget> GetBubbleOrderTarget(Bubble* bubble);

protected:
    /// The step looks up what it lights by name whenever its trigger fires, rather than being handed it by the event.
    virtual bool FindsWhatItLightsByName() const { return false; }
    /// Takes a kept trigger again, with what the step held as it was turned away; what has gone meanwhile is dropped.
    virtual void RetakeKeptTrigger(const std::vector<Handle<engine::Object>>& held);
    /// The trigger that the step has just turned away is kept: a kind keeps what else it needs to take it again.
    virtual void KeepWhatTheTriggerGave() {}
    /// The kept trigger is let go without being taken again.
    virtual void LetGoOfWhatTheTriggerGave() {}
    /// What the step would ask has been done since its trigger fired: as it would show, it finishes unseen, and the
    /// steps that follow it come.
    void TriggerAsAnswered();

    // The objects pointed at. One that was not found is held too, as missing.
    virtual void AddObjectToSelect(engine::Object* go);
    void ClearObjectsToSelect() { _objectsToSelect.clear(); }
    /// Nothing is held, or the last one is missing.
    bool IsObjectToSelectNULL() const { return _objectsToSelect.empty() || !_objectsToSelect.back(); }
    /// The first one exists and is active.
    bool IsObjectToSelectActive() const;
    virtual Handle<engine::Object> TryGetCloseObjectFromName(engine::Object* searchArea, const std::string& objectName);
    bool NamesObjects() const { return !settings.objectsToSelectNames.empty(); }
    bool Names(const std::string& name) const { return engine::Contains(settings.objectsToSelectNames, name); }
    /// Empty when the step names no objects.
    std::string FirstObjectName() const;
    /// An active object; the level's come before the interface's.
    virtual Handle<engine::Object> FindByName(const std::string& name) const;
    void HoldObjectsFoundByName();

    // Presentation.
    void SetSpotlightToObject(const std::vector<Handle<engine::Object>>& objects);
    void ShowClickToContinuePopup();
    /// What the prompt to tap on must leave in sight: what the step points at.
    virtual std::vector<Handle<engine::Object>> KeptInSight() const;
    void PointWithTheHand(engine::Object& object);
    /// Off the shifts, points the menus' arrow at the element of the interface that the step lights last, or at the
    /// last of those that take the tap.
    void PointAtElement(bool onlyWhatTakesTheTap);
    void FinishOnAnyTap();
    void HideBlockerAndDetachHooks();

    // Triggers that kinds of step take differently.
    virtual void OnContentLoaded(ContentType type, ContentType sourceType, const std::string& levelID);
    virtual void OnPopupShow(Popup* popup);
    virtual void OnLocationMarkerShown(LocationMarker* marker);
    virtual void OnMinigameStarted(Minigame* minigame);
    virtual void OnOrderShown(Order* order, Bubble* orderBubble);
    virtual void OnOrderComplete(Order* order, bool success);
    virtual void OnItemPicked(Operative* operative, Item* item);
    bool IsAwaitedService(const Order& order, bool success) const;
    bool IsAwaitedPick(Operative* operative, const Item& item) const;

    /// For a kind that shows itself its own way: it is up until it is closed.
    void SetOnShow(bool onShow) { _onShow = onShow; }

    TutorialSettings settings;
    bool seen = false;
    /// The objects are to be looked up by name only when the step shows.
    bool initOnActivation = false;
    std::vector<Handle<engine::Object>> _objectsToSelect;

private:
    template <class Visit>
    static void ForEachTrigger(Visit&& on);
    void OnGameplayStart();
    void OnCookerDone(ItemCooker* cooker, CookerState state, const CookerRecipe* recipe);
    void OnCookerStartCooking(ItemCooker* cooker, CookerState state, const CookerRecipe* recipe);
    void OnPopupHide(Popup* popup);
    void OnCritterShowed(Critter* critter);
    void OnClickableActorSetOff(ClickableActor* actor);
    void OnCleanEvent(BubbleSpeaker* speaker);
    void OnStockerDecrement(Stocker* stocker);
    void OnServiceShown(OrderTargetSimple* spot);
    void OnTerminalRang(OrderTerminal* terminal);
    void OnCustomerCameIn(Customer* customer);
    void OnNewItemShown(Item* item);
    void OnTogglableEnabled(engine::Object* toggled);
    void OnCustomerHeartsChange();
    void OnBonusEarned(BonusType type, int seriesSize, int score);
    void OnTutorialEventFinish(Tutorial* tutorial);
    void KeepTriggerForAStepOnItsWay();
    void LetGoOfKeptTrigger();
    /// Lets go of the triggers that other steps keep until this one has finished.
    void ForgetWhatWaitsForIt();
    /// The step lights an oven whose goods have been taken out since they were done.
    bool TakenOutMeanwhile() const;

    void ShowBubble();
    void HushTheRoom();
    void StartClickToContinue();
    void AttachFinishHook(engine::Object& object);
    void FinishOnClick(engine::Button* button);
    void HookButton(engine::Button* button);
    void FinishOnPress(ClickCallback* callback);
    /// What a tap on the step's object, or anywhere, runs.
    void FinishOnTap();
    Action FinishAction() { return {this, &Tutorial::FinishOnTap}; }

    Action _onActivationTrigger;
    bool _preparedForActivation = false;
    bool _onShow = false;
    /// The frame in which the conditions last turned the trigger away while another step was on show; -1 for none.
    int _turnedAwayUnderALessonAt = -1;
    /// The step whose finish a trigger turned away waits for, and what the step held as it was turned away.
    std::string _triggerKeptFor;
    std::vector<Handle<engine::Object>> _heldAsKept;
    /// Set by `TriggerAsAnswered` until the step has finished or gone down.
    bool _answeredMeanwhile = false;
    /// Each ends one subscription to the trigger.
    std::vector<std::function<void()>> _subscriptions;
    Handle<Bubble> _tutorialBubble;
    /// The hand that points at the thing of the room whose tap the step waits for.
    Handle<engine::Object> _hand;
    /// What the hand in the room points at.
    Handle<engine::Object> _handTarget;
    float _handRestRotation = 0;
    /// The element of the interface that the arrow shown instead of the hand points at.
    Handle<engine::RectTransform> _pointedElement;
    std::vector<Handle<engine::Button>> _hookedButtons;
    std::vector<Handle<ClickCallback>> _hookedCallbacks;
    /// The new things whose tags the step took down as it showed; they are taught once it is answered.
    std::vector<std::string> _taughtItems;
};
