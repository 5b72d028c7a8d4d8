#include "tutorials/steps/tutorial.h"

#include "engine/physics/collider.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/boosters/booster_manager.h"
#include "frontend/chapters/episode_panel.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/clickable_actor.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "profile/player_profile.h"
#include "tutorials/hints/arrow_place.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_point.h"
#include "ui/input/click_callback.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/message_popups.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kSpotlightDepth = -9;
constexpr float kArrowDepth = -9;
/// Above the spotlight's shade, as the arrows of the menus' own lessons.
constexpr int kArrowSortingOrder = 100;
/// Unless the step says how big, a light on a thing in the room is at most this many times as big as what takes the
/// tap. The default light suits a station; around a snail on a shelf most of it would fall on the jars beside it, the
/// brightest thing in it, so that the jars and not the snail would look lit.
constexpr float kLightPerTapSize = 2.5f;

bool HasBeenSeen(const std::string& id) { return engine::Contains(M::PP()->GetSeenUITutorials(), id); }

void ClearWorldBlocker() { M::IN()->SetTutorialBlocker(nullptr, Action()); }

void SwallowWorldTaps() { M::IN()->SetTutorialBlocker(M::TutorialManager()->DummyObject(), Action()); }

template <class T>
Handle<T> FindComponentByName(const std::string& name) {
    const auto object = M::LM()->FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void Tutorial::Init(TutorialSettings stepSettings, Action onActivationTrigger) {
    settings = std::move(stepSettings);
    uniqueId = settings.uniqueId;
    _onActivationTrigger = std::move(onActivationTrigger);
    SetSeen();
}

// Listening

void Tutorial::SetSeen() {
    UnsubscribeFromEvents();
    seen = HasBeenSeen(uniqueId);
    if (!seen) SubscribeToEvents(settings.triggerEvent);
}

void Tutorial::Refresh() {
    ForgetWhatWaitsForIt();
    LetGoOfKeptTrigger();
    _answeredMeanwhile = false;
    ClearObjectsToSelect();
    seen = HasBeenSeen(uniqueId);
    if (!seen && _subscriptions.empty()) SubscribeToEvents(settings.triggerEvent);
    _preparedForActivation = false;
}

void Tutorial::HandleAction() {
    seen = HasBeenSeen(uniqueId);
    if (seen || _preparedForActivation) return;
    if (CheckConditions()) return _onActivationTrigger();
    KeepTriggerForAStepOnItsWay();
    ClearObjectsToSelect();
    // The tap that answers the step on show reaches what it lights before the step has finished: a tap on the marker
    // that the café's lesson lights opens the bar, and the markers show their states anew while that lesson, which a
    // step on them may be waiting for, is still up. Such a trigger counts again once the step has finished. A step
    // handed what it lights by the event would have nothing to light by then.
    const Handle<TutorialManager> manager = M::TutorialManager();
    if (FindsWhatItLightsByName() && manager && manager->LessonOnShow())
        _turnedAwayUnderALessonAt = engine::Time::Frame();
}

void Tutorial::TakeTriggerTurnedAwayUnderALesson() {
    if (std::exchange(_turnedAwayUnderALessonAt, -1) == engine::Time::Frame()) HandleAction();
}

namespace {

Handle<Tutorial> StepOf(const std::string& id) {
    const Handle<TutorialManager> manager = M::TutorialManager();
    if (!manager) return nullptr;
    const auto& steps = manager->Tutorials();
    const auto step = std::ranges::find(steps, id, &Tutorial::uniqueId);
    return step != steps.end() ? Handle<Tutorial>(step->get()) : nullptr;
}

}  // namespace

// A step that waits for the one before it is often set off by what the player does in answer to that one, and the
// player need not wait for its words: the buns taken out of the oven while its lesson waits for a prize to fly to the
// HUD, the hat picked while its lesson waits for Odile to come back from a guest. Turned away then, the trigger would
// never come again, and the chain would lose the step. It is kept, as long as the conditions have nothing else against
// it, until the step it waits for has finished.
void Tutorial::KeepTriggerForAStepOnItsWay() {
    std::string awaited;
    for (const TutorialCondition& condition : settings.conditions) {
        if (condition.Check()) continue;
        if (condition.conditionType != TutorialConditionType::UITutorialSeen) return;
        if (!awaited.empty() && awaited != condition.argument) return;
        const Handle<Tutorial> step = StepOf(condition.argument);
        if (!step || !step->PreparedForActivation()) return;
        awaited = condition.argument;
    }
    if (awaited.empty()) return;
    _triggerKeptFor = awaited;
    _heldAsKept = _objectsToSelect;
    KeepWhatTheTriggerGave();
}

void Tutorial::TakeTriggerKeptFor(const std::string& finishedId) {
    if (_triggerKeptFor.empty() || _triggerKeptFor != finishedId) return;
    _triggerKeptFor.clear();
    RetakeKeptTrigger(std::exchange(_heldAsKept, {}));
}

void Tutorial::ForgetTriggerKeptFor(const std::string& stoodDownId) {
    if (!_triggerKeptFor.empty() && _triggerKeptFor == stoodDownId) LetGoOfKeptTrigger();
}

void Tutorial::LetGoOfKeptTrigger() {
    _triggerKeptFor.clear();
    _heldAsKept.clear();
    LetGoOfWhatTheTriggerGave();
}

void Tutorial::TriggerAsAnswered() {
    _answeredMeanwhile = true;
    HandleAction();
    if (!_preparedForActivation) _answeredMeanwhile = false;
}

void Tutorial::RetakeKeptTrigger(const std::vector<Handle<engine::Object>>& held) {
    ClearObjectsToSelect();
    for (const Handle<engine::Object>& object : held) {
        if (object) AddObjectToSelect(object.Get());
    }
    HandleAction();
}

void Tutorial::ForgetWhatWaitsForIt() {
    const Handle<TutorialManager> manager = M::TutorialManager();
    if (!manager) return;
    for (const auto& step : manager->Tutorials()) step->ForgetTriggerKeptFor(uniqueId);
}

bool Tutorial::CheckConditions() const { return std::ranges::all_of(settings.conditions, &TutorialCondition::Check); }

// The objects pointed at

void Tutorial::AddObjectToSelect(engine::Object* go) {
    if (!engine::Contains(_objectsToSelect, go)) _objectsToSelect.emplace_back(go);
}

bool Tutorial::IsObjectToSelectActive() const {
    return !_objectsToSelect.empty() && _objectsToSelect.front() && _objectsToSelect.front()->IsActive();
}

bool Tutorial::StillShowable() {
    const bool goneCritter = std::ranges::any_of(_objectsToSelect, [](const Handle<engine::Object>& object) {
        const auto critter = object ? object->GetComponent<Critter>() : nullptr;
        return critter && !critter->TakesTaps();
    });
    // A spot that got dirty and has been cleaned while the step waited, out its delay or for guests walking past it,
    // would be taught as dirty; so would one that a worker has set about cleaning meanwhile, as Odile making up the
    // inn's room with the linen that a quick player had her fetch.
    const bool cleanedMeanwhile = settings.triggerEvent == "CleanEvent" &&
                                  std::ranges::any_of(_objectsToSelect, [](const Handle<engine::Object>& object) {
                                      const auto spot = object ? object->GetComponent<OrderTarget>() : nullptr;
                                      return spot && (!spot->isDirty || spot->isBeingCleaned);
                                  });
    if (!goneCritter && !cleanedMeanwhile) return true;
    StandDown();
    return false;
}

// A step that looks for what it lights only as it shows, a moment after the shift has begun, may find it dealt with
// already, as lost property that the player has found meanwhile and that is put away: it would light nothing, and wait
// for a tap on nothing. A name that the level never had is left to the step's tap anywhere.
bool Tutorial::AnsweredBeforeItShows() const {
    const auto putAway = [this](const std::string& name) {
        if (name.empty() || FindByName(name)) return false;
        return std::ranges::any_of(engine::FindAllOfType<ClickCallback>(engine::Inactive::Include),
                                   [&](const Handle<ClickCallback>& tappable) { return tappable->Name() == name; });
    };
    if (_answeredMeanwhile || TakenOutMeanwhile()) return true;
    return initOnActivation && _objectsToSelect.empty() && NamesObjects() &&
           std::ranges::all_of(settings.objectsToSelectNames, putAway);
}

// The oven's lesson on buns that are done, kept waiting while a prize flies, finds them already taken out: it would ask
// for a tap on an empty oven.
bool Tutorial::TakenOutMeanwhile() const {
    if (settings.triggerEvent != "OnCookerDone") return false;
    bool cookers = false;
    for (const Handle<engine::Object>& object : _objectsToSelect) {
        const Handle<ItemCooker> cooker = object ? object->GetComponent<ItemCooker>() : nullptr;
        if (!cooker) continue;
        if (cooker->HasCookedItem() || cooker->currentSate == CookerState::Burned) return false;
        cookers = true;
    }
    return cookers;
}

void Tutorial::FinishOnTap() {
    // A tap made before the step came up was aimed at what lay there: it is not the step's answer.
    if (M::IN()->PressMadeBeforeLesson()) return;
    FinishCurrentEvent();
}

void Tutorial::StandDown() {
    ForgetWhatWaitsForIt();
    _answeredMeanwhile = false;
    SetPreparedForActivation(false);
    ClearObjectsToSelect();
}

bool Tutorial::LightsSomethingHidden() const {
    if (settings.noPointer) return false;
    return std::ranges::any_of(
        _objectsToSelect, [](const Handle<engine::Object>& object) { return object && !Extensions::IsShown(object); });
}

Handle<engine::Object> Tutorial::TryGetCloseObjectFromName(engine::Object* searchArea, const std::string& objectName) {
    return searchArea ? searchArea->FindDescendant(objectName) : nullptr;
}

std::string Tutorial::FirstObjectName() const { return NamesObjects() ? settings.objectsToSelectNames.front() : ""; }

Handle<engine::Object> Tutorial::FindByName(const std::string& name) const { return M::LM()->FindObject(name); }

void Tutorial::HoldObjectsFoundByName() {
    for (const std::string& name : settings.objectsToSelectNames) {
        if (!name.empty()) AddObjectToSelect(FindByName(name));
    }
}

// On show

void Tutorial::Activate() {
    if (settings.boosterIsActiveCondition && !M::BoosterManager()->CurrentBooster) return;
    M::IN()->NoteLessonShown();
    _onShow = true;
    ClearWorldBlocker();
    M::HM()->DisableCurrentHint();
    ShowBubble();

    if (_objectsToSelect.empty() && initOnActivation) {
        for (const std::string& name : settings.objectsToSelectNames) {
            if (!name.empty() && IsObjectToSelectNULL()) AddObjectToSelect(FindByName(name));
        }
    }
    if (!settings.noPointer) SetSpotlightToObject(_objectsToSelect);
    _taughtItems.clear();
    for (const auto& object : engine::Snapshot(_objectsToSelect)) {
        if (!object) continue;
        for (std::string& item : NewItemPopup::ClearOff(*object)) _taughtItems.push_back(std::move(item));
    }

    const bool hasTarget = std::ranges::any_of(_objectsToSelect, [](engine::Object* object) { return object; });
    // Waiting for a tap on something that is not there would stop time for good.
    if (settings.clickToContinue || (!hasTarget && (!NamesObjects() || settings.blockTimeline))) {
        M::IN()->SetTutorialBlockActive(true);
        SwallowWorldTaps();  // as the level's script clears that flag with every event it starts
        StartClickToContinue();
    } else {
        // Of several things lit, the last one takes the tap; the others are shown beside it, as what it is about.
        const auto last = std::ranges::find_if(_objectsToSelect.rbegin(), _objectsToSelect.rend(),
                                               [](const Handle<engine::Object>& object) { return bool(object); });
        if (last != _objectsToSelect.rend()) AttachFinishHook(**last);
    }
    M::MM()->TimeScaleTutorial(settings.blockTimeline);
}

void Tutorial::ShowBubble() {
    if (settings.bubbleSpeakerId.empty()) return;
    const auto speaker = FindComponentByName<BubbleSpeaker>(settings.bubbleSpeakerId.front());
    if (!speaker) return;
    const std::string text = settings.message.empty() ? "" : M::LANG()->Item(settings.message.front());
    HushTheRoom();
    BubbleCanvas& canvas = *M::UI()->UITutorialBubbleCanvas;
    _tutorialBubble = canvas.ShowTutorialBubble(speaker, text, LessonBubbleType(*speaker));
    canvas.AlignBubbles(false, true);
}

// One speaker at a time: a line that a guest or a worker is saying in the room, such as a guest's words at a fitting,
// goes as the lesson speaks. Orders and other bubbles that show icons stay.
void Tutorial::HushTheRoom() {
    for (const Handle<Bubble>& bubble : engine::Snapshot(M::UI()->bubbleCanvas->bubbles)) {
        if (!bubble || !bubble->IsActive() || bubble->IsHiding() || !bubble->GetSprites().empty()) continue;
        const Handle<BubbleSpeaker> speaker = bubble->GetCharacter();
        if (speaker && (speaker->GetComponentInParent<Customer>() || speaker->GetComponentInParent<Operative>())) {
            bubble->Hide();
        }
    }
}

void Tutorial::SetSpotlightToObject(const std::vector<Handle<engine::Object>>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i])
            LightUp(i, *objects[i], i < settings.spots.size() ? settings.spots[i] : TutorialSettings::Spot());
    }
}

void Tutorial::LightUp(size_t index, engine::Object& object, const TutorialSettings::Spot& spot) {
    TutorialManager& manager = *M::TutorialManager();
    const auto& pool = manager.GetAvailableSpotLights();
    const auto light = index < pool.size() ? pool[index] : manager.CreateSearchLight();

    // Unless the step says where, the light falls on the middle of what takes the tap, which stands above the
    // object's foot: whoever waits at a station stands in front of that foot.
    const auto collider = object.GetComponent<engine::Collider>();
    const Vec2 offset =
        spot.offset != Vec2(0) || !collider ? spot.offset : collider->Bounds().Center() - Vec2(object.Position());
    manager.SpotLight->SetActive(true);
    light->SetActive(true);
    light->SetPosition({Vec2(object.Position()) + offset, kSpotlightDepth});
    engine::RectTransform::Of(light)->SetSize(Vec2(LightSize(spot, object, *light)));
    manager.FollowWithSpot(light, &object, offset, spot.whole, spot.radius <= 0);
}

float Tutorial::LightSize(const TutorialSettings::Spot& spot, const engine::Object& object,
                          const engine::Object& light) {
    if (spot.radius > 0) return spot.radius;
    // A minigame is drawn through a picture of its own, at a scale of its own.
    const auto collider = object.GetComponent<engine::Collider>();
    if (!collider || object.GetComponentInParent<Minigame>() || !light.Parent()) return DefaultSpotlightRadius;
    const engine::Affine toLight = light.Parent()->LocalToWorld().Inverse();
    const engine::Rect tap = collider->Bounds();
    const Vec2 size = glm::abs(toLight.Point(tap.max) - toLight.Point(tap.min));
    return std::min(DefaultSpotlightRadius, kLightPerTapSize * std::max(size.x, size.y));
}

void Tutorial::ShowClickToContinuePopup() {
    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    prompt->Open();
    if (_tutorialBubble) prompt->StandBy(_tutorialBubble, KeptInSight());
}

std::vector<Handle<engine::Object>> Tutorial::KeptInSight() const { return _objectsToSelect; }

void Tutorial::StartClickToContinue() {
    // Only in a shift do taps keep coming at the work's pace, the next of which would take the lesson away unread. On
    // the map and its popups a tap passes it once it is in sight.
    if (M::MM()->GetContentType() == ContentType::GamePlay) {
        M::IN()->NoteLessonToReadPassedByAnyTap();
    } else {
        M::IN()->NoteLessonPassedByAnyTap();
    }
    ShowClickToContinuePopup();
    FinishOnAnyTap();
}

void Tutorial::AttachFinishHook(engine::Object& object) {
    if (const auto button = object.GetComponent<engine::Button>()) return FinishOnClick(button);
    const auto callback = object.GetComponent<ClickCallback>();
    // A thing of the room, such as lost property to find or a window that a visit cleans, is waited for as the room's
    // stations are: the interface's blocker would let the room's other taps through.
    const bool ofTheRoom = (callback && callback->gameplayOnly) || object.GetComponent<OperativeTarget>();
    if (callback && !ofTheRoom) return FinishOnPress(callback);
    const bool standsStill = ofTheRoom || object.GetComponent<Item>() || object.GetComponent<OrderTarget>();
    if (standsStill || object.GetComponent<Critter>() || object.GetComponent<ClickableActor>()) {
        if (standsStill) PointWithTheHand(object);
        return M::IN()->SetTutorialBlocker(&object, FinishAction());
    }
    if (const auto bubble = object.GetComponent<Bubble>()) {
        // The tap on a guest's order goes to her spot, which stands still while she waits: the hand points there, as
        // a hint to serve her would.
        const auto spot = GetBubbleOrderTarget(bubble);
        if (spot) PointWithTheHand(*spot->GetObject());
        return M::IN()->SetTutorialBlocker(spot ? spot->GetObject() : &object, FinishAction());
    }
    if (const auto element = object.GetComponent<MinigameElementButton>()) return FinishOnPress(element->clickCallback);
    if (object.GetComponent<EpisodePanel>()) {
        if (const auto button = FindComponentByName<engine::Button>("TutorialEpisode1Click"))
            return FinishOnClick(button);
    }
    StartClickToContinue();
}

// A step that asks for a tap on a thing of the room points at it with the hints' hand, where a hint would: the light
// says what the step is about, the hand where to tap. A creature goes its way, and is lit alone.
void Tutorial::PointWithTheHand(engine::Object& object) {
    const Handle<HintManager> hints = M::HM();
    if (settings.noPointer || !hints || !hints->pointerTemplate) return;
    // Of several things lit, the last one named takes the tap, and the hand goes with it.
    engine::Destroy(std::exchange(_hand, nullptr).Get());
    _hand = engine::Instantiate(hints->pointerTemplate.Get());
    _handRestRotation = _hand->Rotation();
    _handTarget = &object;
    // The words make room for the hand on the top of what takes the tap, where it hides least.
    if (_tutorialBubble) M::UI()->UITutorialBubbleCanvas->AlignBubbles(false, true);
    KeepHandInPlace();
    M::TutorialManager()->RaiseAboveDimming(*_hand);
    _hand->SetActive(true);
}

void Tutorial::KeepHandInPlace() {
    if (!_hand || !_handTarget || _pointedElement) return;
    constexpr float kHandDepth = -9;
    const HintPointer::Place place = HintPointer::PlaceOn(*_handTarget);
    const Vec3 at(Vec2(place.tip), kHandDepth);
    if (_hand->Position() != at) _hand->SetPosition(at);
    _hand->SetRotation(_handRestRotation + place.turn);
}

// On the map and its popups, a step that lights an element of the interface, such as a booster of the briefing or the
// lives counter, points at it as the menus' own lessons do, from its side that faces the middle of the screen. In a
// shift the scripts place their own arrows.
void Tutorial::PointAtElement(bool onlyWhatTakesTheTap) {
    const Handle<HintManager> hints = M::HM();
    if (!_onShow || settings.noPointer || !hints || !hints->arrowTemplate) return;
    if (M::MM()->GetContentType() == ContentType::GamePlay) return;
    Handle<engine::RectTransform> element;
    for (const Handle<engine::Object>& object : _objectsToSelect) {
        const auto rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        const bool takesTheTap =
            rect && (object->GetComponent<engine::Button>() || object->GetComponent<ClickCallback>());
        if (rect && (takesTheTap || !onlyWhatTakesTheTap)) element = rect;
    }
    if (!element) return;
    // An element whose middle is not what it shows names the place to point at, as the feature buttons of the map
    // and the lives counter, whose hearts stand at its left end, do: its `Side`.
    if (const Handle<engine::Object> side = element->GetObject()->Find("Side")) {
        if (const auto rect = side->GetComponent<engine::RectTransform>()) element = rect;
    }
    engine::Destroy(std::exchange(_hand, nullptr).Get());
    _pointedElement = element;
    _hand = engine::Instantiate(hints->arrowTemplate.Get());
    if (const auto canvas = _hand->GetComponentInChildren<engine::Canvas>()) canvas->sortingOrder = kArrowSortingOrder;
    KeepArrowBesideElement();
    _hand->SetActive(true);
}

void Tutorial::KeepArrowBesideElement() {
    if (!_hand || !_pointedElement) return;
    const hints::ArrowPlace place = hints::BesideElement(*_pointedElement);
    const Vec3 at(place.tip, kArrowDepth);
    if (_hand->Position() != at) _hand->SetPosition(at);
    _hand->SetRotation(place.rotation);
}

void Tutorial::FinishOnAnyTap() {
    HookButton(M::UI()->buttonBlocker->Button());
    M::UI()->buttonBlocker->Show();
}

void Tutorial::FinishOnClick(engine::Button* button) {
    HookButton(button);
    M::UI()->buttonBlocker->Show(button);
}

void Tutorial::HookButton(engine::Button* button) {
    if (engine::Contains(_hookedButtons, button)) return;
    button->onClick.Subscribe(FinishAction());
    _hookedButtons.emplace_back(button);
}

void Tutorial::FinishOnPress(ClickCallback* callback) {
    callback->AddAction(ActionButtonEventType::ButtonDown, FinishAction());
    _hookedCallbacks.emplace_back(callback);
    M::UI()->buttonBlocker->Show(callback);
}

void Tutorial::FinishCurrentEvent() {
    // One tap can reach a step through several of its hooks.
    if (!_preparedForActivation) return;
    UnsubscribeFromEvents();
    NewItemPopup::Learn(_taughtItems);
    CloseTutorial();
    M::IN()->SetTutorialBlockActive(false);
    if (settings.blockMovement) SwallowWorldTaps();
    M::EM()->OnTutorialEventFinished(this);
    _preparedForActivation = false;
    _answeredMeanwhile = false;
    if (const Handle<TutorialManager> manager = M::TutorialManager()) {
        for (const auto& step : engine::Snapshot(manager->Tutorials())) {
            step->TakeTriggerTurnedAwayUnderALesson();
            if (step) step->TakeTriggerKeptFor(uniqueId);
        }
    }
}

void Tutorial::CloseTutorial() {
    _onShow = false;
    _taughtItems.clear();
    engine::Destroy(std::exchange(_hand, nullptr).Get());
    _handTarget = nullptr;
    _pointedElement = nullptr;
    if (const auto bubble = std::exchange(_tutorialBubble, nullptr)) bubble->Remove();
    M::TutorialManager()->SpotLight->SetActive(false);
    M::TutorialManager()->ResetSpotlights();
    M::UI()->clickToContinueTutorialPopup->Close();
    HideBlockerAndDetachHooks();
    ClearWorldBlocker();
    M::MM()->TimeScaleTutorial(false);
    ClearObjectsToSelect();
}

void Tutorial::HideBlockerAndDetachHooks() {
    if (M::UI()->buttonBlocker->blockerShown) M::UI()->buttonBlocker->Hide();
    for (const auto& button : std::exchange(_hookedButtons, {})) {
        if (button) button->onClick.Unsubscribe(FinishAction());
    }
    for (const auto& callback : std::exchange(_hookedCallbacks, {})) {
        if (callback) callback->RemoveAction(ActionButtonEventType::ButtonDown, FinishAction());
    }
}
