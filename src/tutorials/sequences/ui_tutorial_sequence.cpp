#include "tutorials/sequences/ui_tutorial_sequence.h"

#include "engine/widgets/button.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "frontend/level_bar/navbar_popup.h"
#include "profile/player_profile.h"
#include "tutorials/sequences/ui_tutorial_config.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/workers_aside.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

/// A step of the tutorials table is up, such as the map's lesson on the lives that comes with the markers.
bool TableStepOnShow() {
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow();
}

}  // namespace

void UITutorialSequence::Describe(engine::Fields& fields) {
    InputView::Describe(fields);
    fields("customID", _customID);
    fields("playOnPremium", playOnPremium);
    fields("playOnF2P", playOnF2P);
    fields("showMultipleTimes", showMultipleTimes);
    fields("triggerEvent", triggerEvent);
    fields("triggerDelay", triggerDelay);
    fields("blockTimeline", blockTimeline);
    fields("triggerConditions", triggerConditions);
    fields("tutorialEvents", tutorialEvents);
    fields("lifeTime", _lifeTime);
    fields.Method("OnMouseClick", this, &UITutorialSequence::OnMouseClick);
}

void UITutorialSequence::Init() {
    _initialized = true;
    const auto config = M::CFG()->uiTutorialConfig;
    const auto* params = config ? config->GetSequenceParams(GetSequeneID()) : nullptr;
    if (!params) return;
    if (params->OverrideTriggerEvent()) triggerEvent = params->triggerEvent;
    if (params->OverrideTriggerConditions()) triggerConditions = params->triggerConditions;
    if (params->OverrideTutorialEvents()) tutorialEvents = params->tutorialEvents;
}

std::string UITutorialSequence::GetSequeneID() const {
    if (!_customID.empty()) return _customID;
    std::string id = Name();
    for (const UITutorialCondition& condition : triggerConditions) {
        id += engine::EnumName(condition.conditionType) + condition.argument + (condition.value ? "True" : "False");
    }
    return id;
}

// Arming

void UITutorialSequence::OnEnable() {
    if (!GetComponent<Popup>()) Initialize();
}

void UITutorialSequence::OnDisable() {
    if (!GetComponent<Popup>()) Disable();
}

void UITutorialSequence::Initialize() {
    // Menus are enabled once as the game starts, before there is a configuration or a profile to ask.
    if (!M::UI() || !M::UI()->Initialized()) return;
    const auto config = M::CFG()->uiTutorialConfig;
    if (config && !config->Initialized()) return;

    if (!_initialized) Init();
    _seen = engine::Contains(M::PP()->GetSeenUITutorials(), GetSequeneID());
    if (_seen && !(showMultipleTimes && C::IF_ENABLE_FREE_TO_PLAY)) return;

    _armed = true;
    initialContent = M::MM()->GetContentType();
    SubscribeToEvents();
    if (triggerEvent == EventType::None && CheckConditions(triggerConditions) && TutorialManager::LessonsWanted()) {
        PlayCurrentEvent();
    }
}

void UITutorialSequence::Disable() {
    UnsubscribeFromEvents();
    if (const auto input = M::IN()) std::erase(input->UITutorialSequences, this);
    // A popup closed by the back key would leave the blocker up with its way out gone. The event plays again at the
    // next showing.
    if (UITutorialEvent* event = _open ? CurrentEvent() : nullptr) {
        event->Close(this);
        _open = false;
    }
}

void UITutorialSequence::SubscribeToEvents() {
    UnsubscribeFromEvents();
    const auto on = [this](EventType trigger, auto& event, void (UITutorialSequence::*handler)()) {
        if (trigger != triggerEvent) return;
        event.Subscribe(this, handler);
        _unsubscribe = {M::EM(), [self = Handle(this), &event, handler] { event.Unsubscribe(self, handler); }};
    };
    EventManager& events = *M::EM();
    constexpr auto kTrigger = &UITutorialSequence::OnTriggered;

    on(EventType::ContentLoaded, events.ContentLoaded, kTrigger);
    on(EventType::MLTransitionAnimationEnded, events.MLTransitionAnimationEnded, kTrigger);
    on(EventType::CollectiblePurchased, events.CollectiblePurchased, kTrigger);
    on(EventType::CollectibleUnlocked, events.CollectibleUnlocked, kTrigger);
    on(EventType::MenuShown, events.MenuShown, kTrigger);
    on(EventType::MenuTransitionEnded, events.SceneTransitionEnded, kTrigger);
    on(EventType::MenuBackgroundShown, events.MenuBackgroundShown, kTrigger);
    on(EventType::LocationMarkerStateShown, events.LocationMarkerStateShown, kTrigger);
    on(EventType::ObjectiveOpened, events.ObjectiveOpened, kTrigger);
    on(EventType::UITutorialSequenceFinished, events.UITutorialSequenceFinished,
       &UITutorialSequence::OnUITutorialSequenceFinished);
}

void UITutorialSequence::UnsubscribeFromEvents() { std::exchange(_unsubscribe, {})(); }

bool UITutorialSequence::CheckConditions(const std::vector<UITutorialCondition>& conditions) {
    return !conditions.empty() && std::ranges::all_of(conditions, &UITutorialCondition::Check);
}

void UITutorialSequence::OnTriggered() {
    if (CurrentEvent()) StartRoutine(HandleEvent());
}

void UITutorialSequence::OnUITutorialSequenceFinished() {
    if (!CurrentEvent()) return;
    OnTriggered();
    M::IN()->ReturnToPreviousView();
}

// Playing

// A finished sequence stays done: its trigger coming again while it is armed plays none of its events again.
UITutorialEvent* UITutorialSequence::CurrentEvent() {
    const bool hasEvent = _armed && !_finished && _currentEventIndex < tutorialEvents.size();
    return hasEvent ? &tutorialEvents[_currentEventIndex] : nullptr;
}

std::optional<engine::Rect> UITutorialSequence::ArrowReach() {
    const UITutorialEvent* event = CurrentEvent();
    return event && event->IsOpen() ? event->ArrowReach() : std::nullopt;
}

Routine UITutorialSequence::HandleEvent() {
    if (!(C::IF_ENABLE_FREE_TO_PLAY ? playOnF2P : playOnPremium)) co_return;
    co_await engine::RealSeconds(triggerDelay);
    // A lesson that stops the shift waits for the room to come to rest, so that the time it stops holds nobody in
    // mid-stride, as Bram on his way out of the door after the first shift's talk.
    while (blockTimeline && M::UI()->openPopups.empty() && !RoomAtRest()) co_await engine::NextFrame();
    // Lessons switched off in the settings are off on menus too; the sequence stays unseen, for a player who switches
    // them on again.
    if (!CurrentEvent() || !CheckConditions(triggerConditions) || !TutorialManager::LessonsWanted()) co_return;
    _popupsBeneath = M::UI()->openPopups;
    // One lesson speaks at a time: a step of the table that is up keeps the screen until it has been answered.
    if (IsCoveredByPopup() || PointsAtHidden() || TableStepOnShow() || WaitsForTheBar()) {
        // It plays once the popup has closed, and leaves the input to the popup until then.
        _open = _givenWay = true;
        co_return;
    }
    PlayCurrentEvent();
    M::IN()->SetView(this);
}

void UITutorialSequence::PlayCurrentEvent() {
    UITutorialEvent* event = CurrentEvent();
    if (!event) return;
    event->Close(this);
    _open = true;
    _givenWay = false;
    _timer = 0;
    _popupsBeneath = M::UI()->openPopups;

    InputManager& input = *M::IN();
    input.NoteLessonShown();
    input.DeselectSelectedObjects();
    if (event->objectToSelect) input.SetSelectableObject(event->objectToSelect);
    event->Play(this);
    if (!engine::Contains(input.UITutorialSequences, this)) input.UITutorialSequences.emplace_back(this);
}

void UITutorialSequence::CloseCurrentEvent(bool disableNextEvent) {
    UITutorialEvent* event = CurrentEvent();
    if (!event) return;
    event->Close(this);
    ++_currentEventIndex;
    std::erase(M::IN()->UITutorialSequences, this);
    if (!disableNextEvent && CurrentEvent()) return PlayCurrentEvent();

    M::UI()->clickToContinuePopup->Close();
    Finish();
}

void UITutorialSequence::Finish() {
    _open = false;
    _finished = true;
    const std::string id = GetSequeneID();
    M::PP()->SetSeenUITutorial(id);
    M::EM()->OnUITutorialSequenceFinished(id);
    ReturnToPreviousView();
}

void UITutorialSequence::OnMouseClick() {
    const UITutorialEvent* event = CurrentEvent();
    if (event && !event->closeButton && !event->closeClickCallback && _timer > _lifeTime) CloseCurrentEvent(false);
}

void UITutorialSequence::Update() {
    if (!CurrentEvent()) return;
    if (_open) {
        WatchCurrentEvent();
    } else if (!_seen && triggerEvent == EventType::CloseButtonEnabled) {
        WatchCloseButtons();
    }
}

// A popup that springs open moves what the arrow points at in its animation, which runs after Update: the arrow is
// put back on it once that has run, so that it never trails a frame behind.
void UITutorialSequence::LateUpdate() {
    if (UITutorialEvent* event = _open ? CurrentEvent() : nullptr) event->RefreshArrowPosition();
}

void UITutorialSequence::WatchCurrentEvent() {
    if (M::MM()->GetContentType() != initialContent) return CloseCurrentEvent(true);
    UITutorialEvent& event = *CurrentEvent();
    // Lessons switched off while this one waited beneath a popup, such as the settings themselves, or while it showed:
    // it goes down unseen.
    if (!TutorialManager::LessonsWanted()) {
        if (!std::exchange(_givenWay, false)) {
            event.Close(this);
            std::erase(M::IN()->UITutorialSequences, this);
            if (M::IN()->CurrentView() == this) ReturnToPreviousView();
        }
        _open = false;
        return;
    }
    // The blocker would leave only the lesson's button alive, and the popup's own buttons dead beneath it.
    // A lesson already up keeps its place when a step comes, as closing it would take down the step's blocker too.
    if (IsCoveredByPopup() || PointsAtHidden() || (_givenWay && TableStepOnShow()) || WaitsForTheBar()) {
        if (!std::exchange(_givenWay, true)) {
            event.Close(this);
            std::erase(M::IN()->UITutorialSequences, this);
        }
        return;
    }
    if (_givenWay) {
        PlayCurrentEvent();
        return M::IN()->SetView(this);
    }

    _timer += engine::Time::Delta();
    if (!M::UI()->buttonBlocker->blockerShown || event.PointedObjectMoved()) {
        event.ShowBlocker();
        event.RefreshArrowPosition();
    }
}

bool UITutorialSequence::IsCoveredByPopup() const {
    const auto holdsThis = [this](const Popup& popup) {
        for (const engine::Object* object = GetObject(); object; object = object->Parent()) {
            if (object == popup.GetObject()) return true;
        }
        return false;
    };
    // A lesson of a screen lies beneath every popup; one of a popup only beneath those opened after its own. The
    // order of the open popups tells which those are, also for one that opened while the lesson waited for its
    // delay, such as the shop that the map's lesson on it opens just as the level bar's lesson is due.
    const Popup* holder = GetComponentInParent<Popup>();
    const std::vector<Handle<Popup>>& open = M::UI()->openPopups;
    const auto holderAt = std::ranges::find(open, holder);
    for (auto at = open.begin(); at != open.end(); ++at) {
        const Handle<Popup>& popup = *at;
        if (!popup || !popup->isOpen || !popup->showPopupDim || holdsThis(*popup)) continue;
        if (!holder) return true;
        const bool above = holderAt != open.end() ? at > holderAt : !engine::Contains(_popupsBeneath, popup);
        if (above) return true;
    }
    return false;
}

// An arrow at something hidden, such as the padlock of a star that is open already, would teach nothing: the lesson
// waits until it shows. A step of the tutorials table waits in the same way for what it lights.
bool UITutorialSequence::PointsAtHidden() {
    const UITutorialEvent* event = CurrentEvent();
    return event && event->objectToPoint && !Extensions::IsShown(event->objectToPoint);
}

// A lesson of the map may take the level bar down as it speaks: it lets the bar show the stars just won and the shift
// that they unlock first.
bool UITutorialSequence::WaitsForTheBar() const {
    const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
    return bar && bar->isOpen && !GetComponentInParent<Popup>() && bar->AfterLevelUnderWay();
}

void UITutorialSequence::WatchCloseButtons() {
    const bool anyButtonShown = std::ranges::any_of(tutorialEvents, [](UITutorialEvent& event) {
        const auto button = event.FindCloseButton();
        return button && button->GetObject()->IsActive();
    });
    if (!anyButtonShown || !CheckConditions(triggerConditions) || !TutorialManager::LessonsWanted()) return;
    _seen = true;
    StartRoutine(HandleEvent());
}
