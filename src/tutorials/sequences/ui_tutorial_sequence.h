#pragma once

#include "core/content_type.h"
#include "tutorials/sequences/ui_tutorial_event.h"
#include "tutorials/tutorial_condition.h"
#include "ui/input/input_view.h"

class Popup;

/// Teaches the buttons of the menu or popup it is on: after its trigger it plays its events one by one, and is then
/// recorded as seen. The tutorials switch of the settings does not apply to it.
class UITutorialSequence : public InputView {
public:
    using UITutorialCondition = ::UITutorialCondition;

    enum class EventType {
        None,
        ContentLoaded,
        MLTransitionAnimationEnded,
        CollectiblePurchased,
        CollectibleUnlocked,
        MenuShown,
        MenuTransitionEnded,
        MenuBackgroundShown,
        LocationMarkerStateShown,
        CloseButtonEnabled,
        ObjectiveOpened,
        UITutorialSequenceFinished,
    };

    bool playOnPremium = true;
    bool playOnF2P = true;
    /// In the free-to-play edition, a fresh copy plays even when it has been seen.
    bool showMultipleTimes = false;
    EventType triggerEvent = EventType::None;
    /// Seconds of real time.
    float triggerDelay = 0;
    /// The shift's time stands still while an event shows, as under a lesson of the level.
    bool blockTimeline = false;
    /// All must hold; a sequence without any never plays.
    std::vector<UITutorialCondition> triggerConditions;
    std::vector<UITutorialEvent> tutorialEvents;

    void Describe(engine::Fields& fields) override;
    /// Applies the configuration's overrides.
    void Init() override;
    bool IsStackable() const override { return false; }
    std::string GetSequeneID() const;

    // Arming. A popup makes these calls for the sequences on it; any other sequence makes them itself.
    void Initialize();
    void Disable();
    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    static bool CheckConditions(const std::vector<UITutorialCondition>& conditions);

    // Playing.
    Routine HandleEvent();
    void PlayCurrentEvent();
    /// Goes on to the next event; finishes when there is none or when told to.
    void CloseCurrentEvent(bool disableNextEvent);
    void Finish();
    /// Closes an event that waits for nothing in particular, once it has been up for a moment.
    void OnMouseClick();
    /// Where the arrow of the event on show lies, in screen pixels, all through its bob.
    std::optional<engine::Rect> ArrowReach();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void OnTriggered();
    void OnUITutorialSequenceFinished();
    void WatchCurrentEvent();
    void WatchCloseButtons();
    /// Whether a popup that asks the player something lies over the event.
    bool IsCoveredByPopup() const;
    /// Whether the event's arrow would point at an object that is switched off.
    bool PointsAtHidden();
    /// A lesson of the map waits while the level bar plays what follows a level.
    bool WaitsForTheBar() const;
    /// Null once all have played.
    UITutorialEvent* CurrentEvent();

    std::string _customID;
    bool _initialized = false;
    bool _armed = false;
    bool _seen = false;
    bool _open = false;
    bool _finished = false;
    /// The event gives way while a popup above it is up, and plays again once that has closed.
    bool _givenWay = false;
    std::vector<Handle<Popup>> _popupsBeneath;
    size_t _currentEventIndex = 0;
    ContentType initialContent = ContentType::None;
    /// Seconds of game time since the current event started.
    float _timer = 0;
    float _lifeTime = 1;
    Action _unsubscribe;
};
