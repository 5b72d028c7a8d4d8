#pragma once

#include "engine/engine.h"

#include "core/c.h"
#include "level/flow/timeline/timeline_event.h"

// The events of a tutorial that is written into a level's script.

class Bubble;
class Customer;
class Item;
class BubbleSpeaker;
class Order;
class OrderTarget;
class Timeline;
enum class BubbleType;
enum class BubbleTipType;

/// Asks whether the player wants the tutorial, and jumps over its rows if not.
class TimelineEventTUTORIAL : public TimelineEvent {
public:
    void Init(const std::string& text, Timeline* t, const std::string& linesToSkip,
              const std::string& bubbleSpeakerName);
    void Play() override;
    void PlayEmpty() override;
    void OnUpdate() override;
    /// Without an answer it counts as declined.
    void Finish() override;
    void Finish(bool value);

private:
    void Ask();

    Handle<Timeline> timeline;
    int skipLines = 0;
    std::string _text;
    std::string _speakerName;
    BubbleType _bubbleType{};
    Handle<Bubble> _bubble;
};

/// Points at an object, explains it with game time stopped and waits for a tap: now, or when something happens.
class TimelineEventTUTORIALHINT : public TimelineEvent {
public:
    static constexpr const char* POINTERONLY_PARAMETER = "pointerOnly";
    static constexpr const char* INVENTORYFULL_PARAMETER = "inventoryFull";
    static constexpr const char* DELETEITEM_PARAMETER = "deleteInventory";
    static constexpr const char* ORDERTARGETDIRTY_PARAMETER = "orderTargetDirty";
    static constexpr const char* ORDERSHOWN_PARAMETER = "orderShown";
    static constexpr const char* WANTSHOWN_PARAMETER = "wantShown";
    static constexpr const char* HEARTTOWIN_PARAMETER = "heartToWin";

    void Init(const std::string& bubbleSpeakerName, const std::string& hintedObjectName, const std::string& text,
              const std::string& arg);
    void Play() override;
    /// Takes the hint down; the input layer calls it on the tap.
    void Finish() override;

    void OnInventoryFull();
    /// The hint search is about to point at a tray slot to make room: a lesson on the full tray that is still to come
    /// takes that moment, so that the first such pointing comes with its words. True when one shows or waits for
    /// another lesson to go; false leaves the slot to the hint's bare arrow.
    static bool TeachTheFullTray();
    void OnDeleteItemAttempt();
    void OnOrderTargetSetDirty(OrderTarget* orderTarget, bool dirty);
    void OnOrderShown(Order* order, Bubble* orderBubble);
    void OnWantShown(Customer* customer, Item* want, Bubble* wantBubble);
    /// Tries again the moment that a waiting hint has met, while another lesson stood.
    void OnUpdate() override;

    /// Lets the script go on while it waits for its moment: it has not yet been shown and passed.
    bool StillToCome() const { return _waiting; }
    /// The lesson of the script ends with this hint, which comes later than the row that holds it.
    void EndLessonWhenPassed() { _endsLesson = true; }

private:
    void OnDisable() override;
    /// Shows the hint now, or sets it to wait for its moment.
    void ShowOrAwaitItsMoment();
    /// Without a clickable object, a tap anywhere counts.
    void ShowHint(BubbleSpeaker* speaker, engine::Object* clickable);
    void ShowPointer();
    Handle<engine::Object> PointerTarget() const;
    void PlacePointer();
    /// The pointer keeps to what it points at, after the frame's animations have moved it.
    void LateUpdate() override;
    void TakeDown();
    void KeepGuestsInSight(Bubble* bubble);
    /// The wish of the first guest whose order waits for what the station makes, or none.
    static Handle<Bubble> WishServedBy(const engine::Object& station);
    /// A hint that waits for its moment in the shift, such as the first dirty table, teaches a situation once: shown
    /// and passed, it is stored in the profile under this id, the same in every shift that carries it, and goes by
    /// unshown in later plays of any of them. Empty for the others, which come where the script puts them.
    std::string SeenId() const;
    bool MetBefore() const;
    /// The moment has come for a hint that waits for one: it shows unless another lesson stands, and `moment`, which
    /// shows it, is tried again each frame until it returns that it has shown the hint or that the moment has gone.
    void Meet(std::function<bool()> moment);
    void TryTheMoment();
    /// The dirty table's lesson shows once the guests who left the table have walked clear of it.
    bool ShowDirtyTableOnceClear();
    /// The lesson on the helper's cheer shows once a guest whom it can cheer has a heart to win.
    bool ShowOnAHeartToWin();

    std::string _hintedObjectName;
    std::string _hintKey;
    std::string _hintText;
    TimelineParams _arg;
    std::string _speakerName;
    BubbleType _bubbleType{};
    BubbleTipType _tipType{};
    /// Without one, an arrow on the interface turns to come from the middle of the screen.
    std::optional<float> _arrowRotation;
    Handle<engine::Object> _arrowTargetObject;
    Handle<engine::Object> _hintedObject;
    /// The table left dirty that the hint waits to show, the guests who got up from it, and how long it has waited.
    Handle<OrderTarget> _dirtyTable;
    std::vector<Handle<engine::Object>> _leftTable;
    float _waitedForTable = 0;
    /// What the bubble's "tap to continue" leaves in sight besides the speaker, such as the guest the hint is about.
    std::vector<Handle<engine::Object>> _keptInSight;
    /// The new things whose tags the hint took down as it showed; they are taught once it is passed.
    std::vector<std::string> _taughtItems;

    bool _shown = false;
    /// The room is dimmed around what the hint names.
    bool _lit = false;
    bool _waiting = false;
    /// Subscribed to a full tray, and not yet shown for one.
    bool _awaitsFullTray = false;
    std::function<bool()> _moment;
    bool _endsLesson = false;
    Handle<Bubble> _bubble;
    Handle<engine::Object> _arrowObject;
    Handle<TimelineEvent> _prevBlockerTE;
    Handle<engine::Object> _prevBlockerGO;
};
