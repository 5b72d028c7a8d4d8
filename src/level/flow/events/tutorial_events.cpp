#include "level/flow/events/tutorial_events.h"

#include "engine/scene/lookup.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/surroundings.h"
#include "profile/player_profile.h"
#include "tutorials/hints/arrow_place.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/hints/hint_search.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/message_popups.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kName = "name";
constexpr const char* kTrigger = "arg";
constexpr float kPointerDepth = -9;

/// Reads a cell such as "Odile(dtp)", or "Odile(btp=SimpleLong)" for a tip that holds the bubble higher over her.
struct SpeakerCell {
    explicit SpeakerCell(const std::string& cell) {
        const TimelineParams params = C::GetTimelineParams(cell, kName);
        name = params.at(kName);
        hasTip = !params.contains(C::DONT_USE_BUBBLE_TIP_ID);
        if (params.contains(C::BUBBLE_TIP_ID)) {
            tipType = engine::ParseEnum<BubbleTipType>(params.at(C::BUBBLE_TIP_ID)).value_or(BubbleTipType::Simple);
        }
    }

    std::string name;
    bool hasTip;
    BubbleTipType tipType = BubbleTipType::Simple;
};

/// Looked up when it is to speak, as the same script may have spawned it.
Handle<BubbleSpeaker> FindSpeaker(const std::string& name) { return Timeline::FindOfName<BubbleSpeaker>(name); }

/// Bubbles are reused, so one is forgotten as it is hidden.
void HideAndForget(Handle<Bubble>& bubble) {
    if (bubble && bubble->IsActive()) bubble->Hide();
    bubble = nullptr;
}

}  // namespace

void TimelineEventTUTORIAL::Init(const std::string& text, Timeline* t, const std::string& linesToSkip,
                                 const std::string& bubbleSpeakerName) {
    timeline = t;
    skipLines = engine::ParseInt(linesToSkip).value_or(0);
    _text = M::LANG()->Item(text.empty() ? "tutorial_if_show_question" : text);
    const SpeakerCell cell(bubbleSpeakerName);
    _speakerName = cell.name;
    _bubbleType = cell.hasTip ? BubbleType::TutorialQuestion : BubbleType::TutorialQuestionNoTip;
}

void TimelineEventTUTORIAL::Play() {
    TimelineEvent::Play();
    // A player who has switched lessons off is not asked: the answer is theirs already, and the script jumps over the
    // lesson as for a no.
    if (M::DM()->autoplay || !TutorialManager::LessonsWanted()) return Finish(false);
    Ask();
}

// The speaker has one bubble only, so anything else that it says takes the question away.
void TimelineEventTUTORIAL::OnUpdate() {
    if (started && !finished && !(_bubble && _bubble->IsActive())) Ask();
}

// The question takes the taps of its first moments for ones aimed at the talk or the shift, and lets them go by.
void TimelineEventTUTORIAL::Ask() {
    M::IN()->NoteLessonShown();
    M::IN()->NoteLessonPassedByAnyTap();
    _bubble = M::UI()->bubbleCanvas->ShowTutorialQuestion(_text, {this, [this] { Finish(true); }},
                                                          {this, [this] { Finish(false); }}, FindSpeaker(_speakerName),
                                                          _bubbleType);
}

void TimelineEventTUTORIAL::PlayEmpty() {
    HideAndForget(_bubble);
    started = finished = true;
}

void TimelineEventTUTORIAL::Finish(bool value) {
    M::LM()->SetCurrentShowTutorial(value);
    Finish();
}

void TimelineEventTUTORIAL::Finish() {
    HideAndForget(_bubble);
    bool wanted = false;
    M::LM()->GetCurrentShowTutorial(wanted);
    if (!wanted) timeline->TutorialSkip(skipLines);
    TimelineEvent::Finish();
}

void TimelineEventTUTORIALHINT::Init(const std::string& bubbleSpeakerName, const std::string& hintedObjectName,
                                     const std::string& text, const std::string& arg) {
    isTutorialEvent = true;
    _hintKey = text;
    _hintText = text.empty() ? text : M::LANG()->Item(text);
    _arg = C::GetTimelineParams(arg, kTrigger);

    const TimelineParams place = C::GetTimelineParams(hintedObjectName, kName);
    _hintedObjectName = place.at(kName);
    if (place.contains(C::ROTATION_ID)) _arrowRotation = engine::ParseFloat(place.at(C::ROTATION_ID)).value_or(0);
    if (place.contains(C::ARROW_POINT_ID)) _arrowTargetObject = M::LM()->FindObject(place.at(C::ARROW_POINT_ID));

    const SpeakerCell cell(bubbleSpeakerName);
    _speakerName = cell.name;
    _bubbleType = cell.hasTip ? BubbleType::Simple : BubbleType::SimpleNoTip;
    _tipType = cell.tipType;
}

void TimelineEventTUTORIALHINT::Play() {
    TimelineEvent::Play();
    ShowOrAwaitItsMoment();
    // Started, the hint holds the workers' orders, which its tap gives; one that lets the script go on unshown, to
    // wait for its moment or as one that goes by, holds nothing meanwhile, and the room's taps reach the workers as
    // ever until it shows.
    if (!_shown) M::IN()->SetOperativeTutorialBlocker(false);
}

void TimelineEventTUTORIALHINT::ShowOrAwaitItsMoment() {
    // With lessons switched off the script goes on as past a hint that never comes.
    if (!TutorialManager::LessonsWanted()) {
        finished = true;
        return;
    }
    // One that has taught its situation, in an earlier play or in another shift, goes by in the same way.
    if (MetBefore()) {
        finished = true;
        return;
    }
    _hintedObject = M::LM()->FindObject(_hintedObjectName);

    const std::string& trigger = _arg.at(kTrigger);
    if (trigger == POINTERONLY_PARAMETER) {
        ShowHint(FindSpeaker(_speakerName), nullptr);
    } else if (trigger == INVENTORYFULL_PARAMETER) {
        M::EM()->InventoryFull.Subscribe(this, &TimelineEventTUTORIALHINT::OnInventoryFull);
        _awaitsFullTray = true;
        finished = true;
    } else if (trigger == DELETEITEM_PARAMETER) {
        M::EM()->DeleteItemAttemptCallback.Subscribe(this, &TimelineEventTUTORIALHINT::OnDeleteItemAttempt);
        finished = true;
    } else if (trigger == ORDERTARGETDIRTY_PARAMETER) {
        M::EM()->OrderTargetSetDirty.Subscribe(this, &TimelineEventTUTORIALHINT::OnOrderTargetSetDirty);
        // Like the tray's hints it lets the script go on: in a shift where no guest ever leaves a table dirty, a hint
        // that waited for one would keep the shift from ever ending.
        finished = true;
    } else if (trigger == ORDERSHOWN_PARAMETER) {
        // A hint about what a guest's order shows, such as her hearts, waits for the next order to show; the script
        // goes on meanwhile, as it may be the script that brings that guest.
        M::EM()->OrderShown.Subscribe(this, &TimelineEventTUTORIALHINT::OnOrderShown);
        finished = _waiting = true;
    } else if (trigger == WANTSHOWN_PARAMETER) {
        // A hint about what a guest needs before she orders, such as the key of a room or the oars of a boat, comes as
        // she shows that want: her order, later, would come after she had waited with no word.
        M::EM()->WantShown.Subscribe(this, &TimelineEventTUTORIALHINT::OnWantShown);
        finished = _waiting = true;
    } else if (trigger == HEARTTOWIN_PARAMETER) {
        // A hint on the heart that the helper's cheer gives waits for a guest who has one to win: a guest whose hearts
        // are all full would show none. A brisk player may never keep one waiting so long, so the script goes on.
        finished = _waiting = true;
        Meet([this] { return ShowOnAHeartToWin(); });
    } else {
        DebugManager::Log("default");
        // A hint on a station speaks of the guest who waits for what it makes, as the first shift's urn of the guest
        // who would like tea: her wish is lit beside the station, and she with it.
        if (const Handle<Bubble> wish = _hintedObject ? WishServedBy(*_hintedObject) : nullptr) KeepGuestsInSight(wish);
        ShowHint(FindSpeaker(_speakerName), _hintedObject);
    }
}

namespace {

constexpr std::string_view kTraySlotPrefix = "Slot_0";

}  // namespace

Handle<Bubble> TimelineEventTUTORIALHINT::WishServedBy(const engine::Object& station) {
    const Handle<ItemMaker> maker = station.GetComponent<ItemMaker>();
    if (!maker) return nullptr;
    for (const auto& order : M::OM()->GetActiveOrders()) {
        const Handle<Customer> guest = order ? order->customer : nullptr;
        const Handle<Bubble> wish = guest ? guest->Bubble() : nullptr;
        if (!wish || !wish->GetObject()->IsActive()) continue;
        const bool served = std::ranges::any_of(maker->recipes, [&](const MakerRecipe& recipe) {
            return recipe.output && order->ContainsItemName(recipe.output->Name());
        });
        if (served) return wish;
    }
    return nullptr;
}

namespace {

// The slot of the main tray that a lesson on making room may point at: never one whose item a waiting guest needs.
Handle<engine::Object> SpareTraySlot() {
    const auto operative = M::LM()->GetMainOperative();
    return operative ? HintSearch::TraySlot(HintSearch::SpareTraySlot(*operative)) : nullptr;
}

// As the player sees it: every slot of the main tray holds an item, carried or on its way, that is not being thrown
// away.
bool TrayFull() {
    const auto operative = M::LM()->GetMainOperative();
    if (!operative || operative->InventorySize() <= 0) return false;
    int held = 0;
    bool ghost = false, removing = false;
    float left = 0;
    for (int slot = 0; operative->GetItemData(slot, ghost, removing, left); ++slot) {
        if (!removing) ++held;
    }
    return held >= operative->InventorySize();
}

}  // namespace

void TimelineEventTUTORIALHINT::OnInventoryFull() {
    if (!TutorialManager::LessonsWanted()) return;
    Meet([this] {
        // A lesson on throwing an item away points at an item nobody waits for; while every item on the tray is
        // wanted the way on is to serve, so the lesson waits for a full tray that has something to spare.
        // One that waited for another lesson to go speaks of the tray as it is then: emptied meanwhile, it waits for
        // the next full tray rather than say that this one is full.
        if (!TutorialManager::LessonsWanted() || !TrayFull()) return true;
        if (_hintedObjectName.starts_with(kTraySlotPrefix)) {
            const Handle<engine::Object> spare = SpareTraySlot();
            if (!spare) return true;
            _hintedObject = spare;
        }
        ShowHint(FindSpeaker(_speakerName), _hintedObject);
        M::EM()->InventoryFull.UnsubscribeAll(this);
        _awaitsFullTray = false;
        return true;
    });
}

bool TimelineEventTUTORIALHINT::TeachTheFullTray() {
    for (const Handle<TimelineEventTUTORIALHINT>& hint : engine::FindAllOfType<TimelineEventTUTORIALHINT>()) {
        if (!hint->_awaitsFullTray) continue;
        hint->OnInventoryFull();
        if (hint->_shown || hint->_moment) return true;
    }
    return false;
}

void TimelineEventTUTORIALHINT::OnDeleteItemAttempt() {
    if (_shown || !TutorialManager::LessonsWanted()) return;
    M::IN()->GetTutorialBlocker(_prevBlockerTE, _prevBlockerGO);
    ShowHint(nullptr, nullptr);
}

void TimelineEventTUTORIALHINT::OnOrderTargetSetDirty(OrderTarget* orderTarget, bool dirty) {
    if (_shown || (_arg.contains(C::AWAITED_OBJECT_ID) && _arg.at(C::AWAITED_OBJECT_ID) != orderTarget->Name())) return;
    if (!dirty) {
        // Cleared before its lesson came: the player knows how, and the lesson waits for the next table left dirty.
        if (_dirtyTable.Get() == orderTarget) _dirtyTable = nullptr;
        return;
    }
    if (_dirtyTable || !TutorialManager::LessonsWanted()) return;
    _dirtyTable = orderTarget;
    _waitedForTable = 0;
    _leftTable.clear();
    if (const Handle<Customer> guest = orderTarget->customer) {
        _leftTable.emplace_back(guest->GetObject());
        for (const auto& follower : guest->followers) {
            if (follower) _leftTable.emplace_back(follower->GetObject());
        }
    }
    Meet([this] { return ShowDirtyTableOnceClear(); });
}

namespace {

/// Long enough for a guest to walk off from a table; one who stays, as to pay there, is then shown through.
constexpr float kLongestWaitForTheTable = 6;

}  // namespace

// The lesson stops time, so a guest still getting up, or walking off through the table's light, would stand frozen
// over the table with the hand on her: it waits until the guests who left the table are clear of where the table and
// the hand on its top are drawn.
bool TimelineEventTUTORIALHINT::ShowDirtyTableOnceClear() {
    const Handle<OrderTarget> table = _dirtyTable;
    if (!table) return true;
    // Lessons switched off meanwhile, or the shift over, let this table go untaught: the hint waits for the next one.
    if (!TutorialManager::LessonsWanted() || world::ShiftIsOver()) {
        _dirtyTable = nullptr;
        _leftTable.clear();
        return true;
    }
    const std::optional<engine::Rect> drawn = DrawnRect(*table->GetObject());
    if (drawn && _waitedForTable < kLongestWaitForTheTable) {
        const engine::Rect sight{drawn->min - Vec2(0, drawn->Height()), drawn->max + Vec2(0, drawn->Height())};
        const bool inTheWay = std::ranges::any_of(_leftTable, [&](const Handle<engine::Object>& guest) {
            const std::optional<engine::Rect> figure = guest && guest->IsActive() ? DrawnRect(*guest) : std::nullopt;
            return figure && figure->Overlaps(sight);
        });
        if (inTheWay) return false;
    }
    _dirtyTable = nullptr;
    _leftTable.clear();
    // Which table it is about is known only now: the pointer goes onto it, unless the script names a place, and the
    // script's speaker keeps the bubble clear of it, as the middle of the room, where a bubble with no speaker
    // stands, is where the tables are. The lesson says to tap the table, so it waits for that tap, which goes on to
    // the table and clears it; a tap anywhere would pass the lesson and leave the table as it is.
    if (!_hintedObject) _hintedObject = table->GetObject();
    ShowHint(FindSpeaker(_speakerName), _hintedObject);
    M::EM()->OrderTargetSetDirty.UnsubscribeAll(this);
    return true;
}

// A hint about what a bubble shows can wait for another lesson to go only while the bubble still shows it; once it has
// closed, the hint waits for the next such bubble.
void TimelineEventTUTORIALHINT::OnOrderShown(Order* order, Bubble* orderBubble) {
    if (!order || !orderBubble || !TutorialManager::LessonsWanted()) return;
    Meet([this, shownOrder = Handle<Order>(order), bubble = Handle<Bubble>(orderBubble)] {
        if (!TutorialManager::LessonsWanted() || !shownOrder || !shownOrder->Active() || !bubble || !bubble->IsActive())
            return true;
        KeepGuestsInSight(bubble.Get());
        // A hint that names a place, such as the keys a guest wanting a room needs, waits for the tap on it; one that
        // only speaks of the order passes with any tap, and lights and points at the hearts that the order shows,
        // which such a hint is about.
        const Handle<engine::Object> clickable = _hintedObject;
        if (!_hintedObject) {
            const Handle<BubbleComponentHearts> hearts =
                bubble->GetObject()->GetComponentInChildren<BubbleComponentHearts>();
            if (hearts && hearts->Row() && hearts->Row()->GetObject()->IsActive())
                _hintedObject = hearts->Row()->GetObject();
        }
        ShowHint(FindSpeaker(_speakerName), clickable);
        M::EM()->OrderShown.UnsubscribeAll(this);
        return true;
    });
}

void TimelineEventTUTORIALHINT::OnWantShown(Customer* customer, Item* want, Bubble* wantBubble) {
    if (!customer || !want || !wantBubble || !TutorialManager::LessonsWanted()) return;
    if (_hintedObject && want->GetObject() != _hintedObject.Get()) return;
    Meet([this, guest = Handle<Customer>(customer), bubble = Handle<Bubble>(wantBubble)] {
        if (!TutorialManager::LessonsWanted() || !guest || !bubble || !bubble->IsActive()) return true;
        KeepGuestsInSight(bubble.Get());
        ShowHint(FindSpeaker(_speakerName), _hintedObject);
        M::EM()->WantShown.UnsubscribeAll(this);
        return true;
    });
}

namespace {

/// The first guest waiting at a spot that the helper cheers, such as a bath, with a whole heart or more lost.
Handle<Customer> GuestWithAHeartToWin() {
    for (const Handle<Customer>& guest : M::OM()->customers) {
        const Handle<OrderTarget> spot = guest && guest->IsOrdering() ? guest->orderTarget() : nullptr;
        if (!spot || !spot->GetComponent<ActionOperativeTarget>() || !guest->Bubble()) continue;
        if (guest->satisfaction <= Customer::kMaxSatisfaction - 1) return guest;
    }
    return nullptr;
}

/// One lesson at a time: a step of the table, another hint of a script or a question already stands on the screen.
bool AnotherLessonOnShow(const TimelineEvent& hint) {
    const Handle<TutorialManager> lessons = M::TutorialManager();
    if (lessons && lessons->LessonOnShow()) return true;
    const Handle<UIManager> ui = M::UI();
    if (ui && ui->bubbleCanvas && ui->bubbleCanvas->Asking()) return true;
    Handle<TimelineEvent> shown;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(shown, awaited);
    return shown && shown.Get() != &hint;
}

}  // namespace

// Every hint that waits for its moment shows through here: the moment may come while a lesson, another hint or a
// question stands, and the hint waits for that to go, the moment being tried again each frame until it settles.
void TimelineEventTUTORIALHINT::Meet(std::function<bool()> moment) {
    _moment = std::move(moment);
    TryTheMoment();
}

void TimelineEventTUTORIALHINT::TryTheMoment() {
    if (!_moment || _shown || AnotherLessonOnShow(*this)) return;
    const std::function<bool()> moment = _moment;
    if (moment()) _moment = nullptr;
}

void TimelineEventTUTORIALHINT::OnUpdate() { TryTheMoment(); }

// Named on the helper's home, the hint comes while the helper is at home to be picked; named on nothing, it comes
// once the helper has been picked, and lights the spot of the guest who has a heart to win.
bool TimelineEventTUTORIALHINT::ShowOnAHeartToWin() {
    if (!_waiting || !TutorialManager::LessonsWanted()) return false;
    const Handle<ActionOperative> helper = M::LM()->GetMainActionOperative();
    const Handle<Customer> guest = GuestWithAHeartToWin();
    if (!helper || !guest) return false;
    const auto wanted = _hintedObjectName.empty() ? ActionOperative::State::Waiting : ActionOperative::State::Idle;
    if (helper->CurrentState() != wanted) return false;
    if (_hintedObjectName.empty()) _hintedObject = guest->orderTarget()->GetObject();
    KeepGuestsInSight(guest->Bubble().Get());
    ShowHint(FindSpeaker(_speakerName), _hintedObject);
    return true;
}

// The guest and what she wants stay in sight under the hint that speaks of them, and so does any other guest about,
// one on her way out included: the hint stops time, so she stands where the line would otherwise lie over her.
void TimelineEventTUTORIALHINT::KeepGuestsInSight(Bubble* bubble) {
    _keptInSight = {bubble->GetObject()};
    for (const Handle<Customer>& guest : M::OM()->customers) {
        if (!guest) continue;
        _keptInSight.emplace_back(guest->GetObject());
        if (const Handle<Bubble> own = guest->Bubble()) _keptInSight.emplace_back(own->GetObject());
    }
    for (const Handle<engine::Object>& leaving : M::LM()->customersGoingToDespawn) {
        if (leaving && !engine::Contains(_keptInSight, leaving)) _keptInSight.emplace_back(leaving);
    }
}

void TimelineEventTUTORIALHINT::ShowHint(BubbleSpeaker* speaker, engine::Object* clickable) {
    _shown = true;
    M::IN()->NoteLessonShown();
    // Any tap passes a hint that waits for no object. Its words, said in the middle of the shift as a lesson's are,
    // stand until they can have been read, as the shift's taps keep coming at the work's pace.
    if (!clickable && _hintText.empty()) M::IN()->NoteLessonPassedByAnyTap();
    if (!clickable && !_hintText.empty()) M::IN()->NoteLessonToReadPassedByAnyTap();
    const Handle<Popup> tapAnywhere = M::UI()->clickToContinueTutorialPopup;
    M::IN()->SetTutorialBlocker(this, clickable);
    if (!clickable) tapAnywhere->Open();
    ShowPointer();
    // As a lesson of the table does, the hint dims the room around what it names, and around the wish of the guest
    // that it speaks of; its words then stand over the dimming with the lessons'.
    if (_hintedObject) {
        Tutorial::LightUp(0, *_hintedObject);
        if (!_keptInSight.empty() && _keptInSight.front()) Tutorial::LightUp(1, *_keptInSight.front());
        _lit = true;
        const bool handInTheRoom = _arrowObject && _arrowObject->GetComponentInChildren<HintPointer>();
        if (handInTheRoom) M::TutorialManager()->RaiseAboveDimming(*_arrowObject);
        _taughtItems = NewItemPopup::ClearOff(*_hintedObject);
    }
    // What the hint points at stays in sight while it shows, as the table that the dirty table's hint is about, which
    // the guest who leaves it and the waiter who served there would otherwise stand before while time stands still.
    if (const Handle<TutorialManager> lessons = M::TutorialManager()) lessons->KeepHintedInSight(_hintedObject);
    if (_hintText.empty()) return;

    BubbleCanvas& canvas = _lit ? *M::UI()->UITutorialBubbleCanvas : *M::UI()->bubbleCanvas;
    _bubble = canvas.ShowBubble(speaker, _hintText, _bubbleType, _tipType);
    const auto prompt = tapAnywhere.As<ContinuePopup>();
    if (prompt && prompt->isOpen) prompt->StandBy(_bubble, _keptInSight);
    M::MM()->TimeScaleTutorial(true);
}

Handle<engine::Object> TimelineEventTUTORIALHINT::PointerTarget() const {
    return _arrowTargetObject ? _arrowTargetObject : _hintedObject;
}

void TimelineEventTUTORIALHINT::ShowPointer() {
    const Handle<engine::Object> target = PointerTarget();
    if (!target) return;
    // The level's pointer would lie under the interface, so an element of it, such as a tray slot, gets the arrow
    // that lessons on menus use.
    const bool onElement = target->GetComponent<engine::RectTransform>() != nullptr;
    const Handle<engine::Object> pointer = onElement ? M::HM()->arrowTemplate : M::HM()->pointerTemplate;
    _arrowObject = engine::Instantiate(pointer.Get(), Vec3(Vec2(target->Position()), kPointerDepth));
    PlacePointer();
    _arrowObject->SetActive(true);
}

// From where the target is drawn now: a tray slot that has just come up may still be on its way into its place, and
// the tray may move while the hint shows.
void TimelineEventTUTORIALHINT::PlacePointer() {
    const Handle<engine::Object> target = PointerTarget();
    if (!_arrowObject || !target) return;
    const Handle<engine::RectTransform> element = target->GetComponent<engine::RectTransform>();
    hints::ArrowPlace place{Vec2(target->Position()), _arrowRotation.value_or(0)};
    if (element && !_arrowRotation) {
        place = hints::BesideElement(*element);
    } else if (!element && !_arrowTargetObject) {
        // A thing of the room is pointed at as a hint or a lesson points at it, the tip on its top, so that the hand
        // leaves it in sight, as the urn of the first shift, and turned as its hint point turns it unless the script
        // turns it itself; a place that the script names stands where it is.
        const HintPointer::Place on = HintPointer::PlaceOn(*target);
        place.tip = Vec2(on.tip);
        if (!_arrowRotation) place.rotation = on.turn;
    }
    _arrowObject->SetPosition(Vec3(place.tip, kPointerDepth));
    _arrowObject->SetRotation(place.rotation);
}

void TimelineEventTUTORIALHINT::LateUpdate() {
    if (_shown) return PlacePointer();
    if (_dirtyTable) _waitedForTable += engine::Time::Delta();
}

std::string TimelineEventTUTORIALHINT::SeenId() const {
    const std::string& trigger = _arg.at(kTrigger);
    const bool waitsForItsMoment = trigger == INVENTORYFULL_PARAMETER || trigger == ORDERTARGETDIRTY_PARAMETER ||
                                   trigger == ORDERSHOWN_PARAMETER || trigger == WANTSHOWN_PARAMETER;
    if (!waitsForItsMoment || _hintKey.empty()) return {};
    return std::string(PlayerProfile::kMetHintPrefix) + _hintKey;
}

// Saves made before a situation counted as taught for every shift kept it under the shift that taught it, as
// "met_hint:1_1:hint_tray_full"; such an entry teaches it as well.
bool TimelineEventTUTORIALHINT::MetBefore() const {
    const std::string seen = SeenId();
    if (seen.empty()) return false;
    const std::string inAShift = ":" + _hintKey;
    return std::ranges::any_of(M::PP()->GetSeenUITutorials(), [&](const std::string& met) {
        return met == seen || (met.starts_with(PlayerProfile::kMetHintPrefix) && met.ends_with(inAShift) &&
                               met.find(':', PlayerProfile::kMetHintPrefix.size()) + inAShift.size() == met.size());
    });
}

void TimelineEventTUTORIALHINT::Finish() {
    const bool passed = _shown && std::exchange(_waiting, false);
    if (const std::string seen = _shown ? SeenId() : std::string(); !seen.empty()) M::PP()->SetSeenUITutorial(seen);
    if (_shown) NewItemPopup::Learn(_taughtItems);
    TakeDown();
    if (_prevBlockerTE) M::IN()->SetTutorialBlocker(std::exchange(_prevBlockerTE, nullptr), _prevBlockerGO);
    TimelineEvent::Finish();
    if (passed && std::exchange(_endsLesson, false)) M::EM()->OnTutorialFinished(false);
}

// A hint that waited for something may still be up when its script ends, and must not leave time standing.
void TimelineEventTUTORIALHINT::OnDisable() {
    _moment = nullptr;
    if (M::MM()) TakeDown();
}

void TimelineEventTUTORIALHINT::TakeDown() {
    if (!std::exchange(_shown, false)) return;
    _taughtItems.clear();
    const Handle<TutorialManager> lessons = M::TutorialManager();
    if (lessons && lessons->HintedInSight() == _hintedObject) lessons->KeepHintedInSight(nullptr);
    M::MM()->TimeScaleTutorial(false);
    HideAndForget(_bubble);
    engine::Destroy(_arrowObject.Get());
    if (std::exchange(_lit, false) && lessons) {
        lessons->SpotLight->SetActive(false);
        lessons->ResetSpotlights();
    }
}
