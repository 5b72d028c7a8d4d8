/*
 * Turns one row of a script into an event component on the timeline's own object. Read looks the
 * row's keyword up in a table, whose entries either hand the cells straight to an event's Init or
 * call a method that first parses them. Faulty cells are logged and mostly replaced by a fallback,
 * so that one bad row does not stop the script from loading. Some rows also change the timeline
 * itself: its breaks, its tutorial, its minigame list or its continueBlock flag. Rows have to be
 * read in sheet order, because a row without a keyword extends the event made last.
 */
#include "level/flow/timeline/row_reader.h"

#include "core/c.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"
#include "level/flow/events/actor_events.h"
#include "level/flow/events/cast_events.h"
#include "level/flow/events/gameplay_events.h"
#include "level/flow/events/order_events.h"
#include "level/flow/events/presentation_events.h"
#include "level/flow/events/scene_events.h"
#include "level/flow/events/stage.h"
#include "level/flow/events/story_events.h"
#include "level/flow/events/tutorial_events.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_manager.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/paths/path_target.h"
#include "level/world/spots/chair.h"

namespace {

/// A path target's name, or else a location on the story grid.
ActTarget ReadPlace(const std::string& place, const char* complaint) {
    // The position is parsed only when no path target has the name, so a named target wins over a
    // location. If both fail, the place is logged and the target is returned without a path
    // target.
    ActTarget target;
    target.pathTarget = Stage::FindPathTarget(place);
    if (!target.pathTarget && !TimelineSheet::TryParseLocation(place, target.position)) {
        DebugManager::LogTimelineError(complaint, place);
    }
    return target;
}

}  // namespace

const std::map<std::string_view, Timeline::RowReader::Reading>& Timeline::RowReader::Keywords() {
    using R = RowReader;
    // Built on the first call and shared from then on. The keys are views of string literals,
    // which live as long as the program, and the lambdas capture nothing, which is what lets them
    // convert to the plain function pointers of Reading.
    static const std::map<std::string_view, Reading> kKeywords = {
        // Customers
        {"ORDER", [](R& r) { return r.Order(); }},
        {"SIMPLE_SERVICE", [](R& r) { return r.SimpleService(); }},
        {"ORDERTABLE", [](R& r) { return r.OrderTable(); }},
        {"", [](R& r) { return r.OrderExtension(); }},
        // Actors
        {"SPAWN", [](R& r) { return r.Spawn(); }},
        {"DESPAWN", [](R& r) { return r.Walk<TimelineEventDESPAWN>("walk"); }},
        {"ACT", [](R& r) { return r.Act(); }},
        {"ACT_R", [](R& r) { return r.ActRunning(); }},
        {"DIALOGUE", [](R& r) { return r.Dialogue(); }},
        {"TELEPORT", [](R& r) { return r.Teleport(); }},
        // Roles
        {"INIT_SC", [](R& r) -> Result { return r.Make<TimelineEventINITSC>(r._row.actors, r.Place()); }},
        {"INIT_PC", [](R& r) -> Result { return r.Make<TimelineEventINITPC>(r.Actor()); }},
        {"INIT_AO", [](R& r) -> Result { return r.Make<TimelineEventINITAO>(r.Actor(), r.Place()); }},
        {"CLICKABLE_ACTOR", [](R& r) { return r.ClickableActor(); }},
        {"TRY_REACH_TARGET",
         [](R& r) -> Result { return r.Make<TimelineEventTRYREACHTARGET>(r._row.actors, r.LastArg(), r._row.places); }},
        // The scene
        {"ATTACH", [](R& r) -> Result { return r.Make<TimelineEventATTACH>(r.Actor(), r.Args()); }},
        {"DETACH", [](R& r) -> Result { return r.Make<TimelineEventDETACH>(r.Actor(), r.Args()); }},
        {"STATE", [](R& r) -> Result { return r.Make<TimelineEventSTATE>(r.Actor(), r.Arg()); }},
        {"TOGGLE", [](R& r) { return r.Toggle(); }},
        {"SCENE", [](R& r) { return r.Toggle(); }},
        // Presentation
        {"CAMERA", [](R& r) { return r.Camera(); }},
        {"THEME", [](R& r) -> Result { return r.Make<TimelineEventTHEME>(r.Actor(), r._row.duration); }},
        {"SOUND", [](R& r) { return r.Sound(); }},
        {"VIDEO", [](R& r) -> Result { return r.Make<TimelineEventVIDEO>(r.Arg()); }},
        {"FADEIN", [](R& r) -> Result { return r.Make<TimelineEventFADEIN>(r._row.duration); }},
        {"FADEOUT", [](R& r) -> Result { return r.Make<TimelineEventFADEOUT>(r._row.duration); }},
        {"TEXT", [](R& r) -> Result { return r.Make<TimelineEventTEXT>(r.Place(), r._row.text); }},
        {"CREDITS_LINE", [](R& r) -> Result { return r.Make<TimelineEventCREDITSLINE>(r._row.text); }},
        // Speaking to the player
        {"OBJECTIVE", [](R& r) { return r.Objective(); }},
        {"SHOW_DESCRIPTION", [](R& r) { return r.Objective(); }},
        {"HIDE_DESCRIPTION", [](R& r) { return r.Objective(); }},
        {"AWARD", [](R& r) -> Result { return r.Make<TimelineEventAWARD>(r.Args(), r._row.text); }},
        {"ACHIEVEMENT", [](R& r) -> Result { return r.Make<TimelineEventSTORYACHIEVEMENT>(r.LastArg()); }},
        {"TUTORIAL", [](R& r) { return r.Tutorial(); }},
        {"TUTORIAL_HINT",
         [](R& r) -> Result { return r.Make<TimelineEventTUTORIALHINT>(r.Actor(), r.Place(), r._row.text, r.Arg()); }},
        // Gameplay
        {"MINIGAME", [](R& r) { return r.Minigame(); }},
        {"QTE", [](R& r) { return r.Minigame(); }},
        {"POPUP", [](R& r) { return r.Minigame(); }},
        {"CRITTER", [](R& r) { return r.Critter(); }},
        {"INVENTORY", [](R& r) { return r.Inventory(); }},
        {"STOCKER", [](R& r) { return r.Stocker(); }},
        {"ENDLEVEL", [](R& r) { return r.EndLevel(); }},
        {"BREAK", [](R& r) { return r.Break(); }},
    };
    return kKeywords;
}

// The empty string is a key too, so this answers true for a row with no event name. The match is
// exact, including upper case.
bool Timeline::IsKeyword(std::string_view eventName) { return RowReader::Keywords().contains(eventName); }

Handle<TimelineEvent> Timeline::RowReader::Read() {
    const auto keyword = Keywords().find(_row.ev);
    // The reading may give back an empty handle, which is passed on as it is: such a row makes no
    // event.
    if (keyword != Keywords().end()) return keyword->second(*this);
    DebugManager::LogTimelineError("Unrecognized timeline event name", _row.ev);
    // An unknown name still yields an event, so the row keeps a place in the script.
    return Add<TimelineEventDummy>();
}

auto Timeline::RowReader::Followers() const -> Tokens {
    // The first actor is the main one and the rest follow: A B C gives B C, and A alone gives an
    // empty list. The check for emptiness is needed because begin() + 1 would lie past the end of
    // an empty list.
    return _row.actors.empty() ? Tokens() : Tokens(_row.actors.begin() + 1, _row.actors.end());
}

auto Timeline::RowReader::Spawn() const -> Result {
    const Handle<TimelineEventSPAWN> event = Add<TimelineEventSPAWN>();
    // Runs at least once, so a row without actors still makes one Init call, with an empty actor
    // name.
    for (int index = 0; index < std::max(engine::Count(_row.actors), 1); ++index) {
        const std::string actor = TokenAt(_row.actors, index);
        // The last place serves all actors beyond it: three actors and two places use places 0, 1
        // and 1. With no places the index is -1, which TokenAt reads as empty. Animations are not
        // shared this way; an actor without one gets an empty string.
        const std::string place = TokenAt(_row.places, std::min(index, engine::Count(_row.places) - 1));
        const std::string animation = TokenAt(_row.args, index);
        // Coordinates are tried before names here, the reverse of ReadPlace.
        if (Vec3 location; TimelineSheet::TryParseLocation(place, location)) {
            event->Init(actor, location, animation);
            continue;
        }
        const Handle<PathTarget> target = FindOfName<PathTarget>(place);
        if (!target) DebugManager::LogTimelineError("SPAWN set valid place", place);
        // An unknown place has been logged by now, but the actor is still handed over, with an
        // empty target.
        event->Init(actor, target, animation);
    }
    return event;
}

// Shared by walking, speaking and despawning. E must have an Init that takes this exact list of
// cells. The parameter is the animation used until a place brings its own.
template <class E>
auto Timeline::RowReader::Walk(std::string movementAnimation) const -> Result {
    // Only a report: reading goes on with the first actor, or with an empty name if there is none.
    if (_row.actors.size() != 1) {
        DebugManager::LogTimelineError(_row.ev + " supports exactly one actor", engine::Join(_row.actors, " "));
    }
    Tokens emotes;
    std::string globalMovementAnimation;
    for (const std::string& arg : _row.args) {
        // The tilde marks the animation for the whole move, and any other argument is an emote.
        // For ~limp wave the global animation is limp and the emotes hold wave. If several carry a
        // tilde, the last one wins.
        if (arg.starts_with('~')) {
            globalMovementAnimation = arg.substr(1);
        } else {
            emotes.push_back(arg);
        }
    }

    std::vector<ActTarget> places;
    Tokens movementAnimations;
    for (const std::string& token : _row.places) {
        const size_t separator = token.find(C::TIMELINE_SHEET_SEPARATOR);
        if (separator != std::string::npos) {
            // This overwrites the parameter, so the animation also holds for the places after it.
            // If the default is walk and only the second of three places names run, the list
            // becomes walk, run, run.
            movementAnimation = token.substr(separator + 1);
            DebugManager::LogTimelineWarning("You are using an obsolete way for setting movement animation: ",
                                             token.substr(separator));
        }
        // Without a separator the length is npos, and substr then returns the whole token. Both
        // lists grow by one on each pass, so the entries of places and movementAnimations stay
        // paired by index.
        places.push_back(ReadPlace(token.substr(0, separator), "ACT bad unknown place"));
        movementAnimations.push_back(movementAnimation);
    }
    return Make<E>(Actor(), places, _row.text, emotes, _row.duration, movementAnimations, globalMovementAnimation,
                   _row.textModifier);
}

auto Timeline::RowReader::Act() const -> Result {
    // The text is not dropped: Walk passes it on, so old sheets keep their lines.
    if (!_row.text.empty()) DebugManager::LogTimelineWarning("ACT with text is obsolete. Use DIALOGUE instead.");
    return Walk<TimelineEventACT>("walk");
}

auto Timeline::RowReader::ActRunning() const -> Result {
    DebugManager::LogTimelineWarning("ACT_R is obsolete. Use ACT instead.");
    // Differs from ACT only in the starting animation, which a place can still override.
    return Walk<TimelineEventACT>("run");
}

auto Timeline::RowReader::Dialogue() const -> Result {
    // Makes the same event type as ACT; the keyword only changes which of the two complains about
    // the text.
    if (_row.text.empty()) DebugManager::LogTimelineError("DIALOGUE event has to have text.");
    return Walk<TimelineEventACT>("walk");
}

auto Timeline::RowReader::Teleport() const -> Result {
    const ActTarget target = ReadPlace(Place(), "TELEPORT bad unknown place");
    // If the path target has a seat, the actor is put at the seat's position and not at the
    // target's own. The path target is handed over as well, and stays empty for a bare location.
    const Handle<Chair> seat = target.pathTarget ? target.pathTarget->seat : nullptr;
    return Make<TimelineEventTELEPORT>(Actor(), seat ? seat->Position() : target.WorldPosition(), LastArg(),
                                       target.pathTarget);
}

auto Timeline::RowReader::ClickableActor() const -> Result {
    // Both are required: the argument in the row and a controller in the main configuration.
    // Without the controller the argument has no effect.
    const bool ignoreClicksBetweenStops =
        engine::Contains(_row.args, C::IGNORE_CLICKS_IN_MOVEMENT) && M::CFG()->mainConfig->useController;
    return Make<TimelineEventCLICKABLEACTOR>(Actor(), Place(), ignoreClicksBetweenStops);
}

auto Timeline::RowReader::Toggle() const -> Result {
    if (_row.actors.empty()) DebugManager::LogTimelineError("TOGGLE event has to have actor");
    return Make<TimelineEventTOGGLE>(Actor(), Args());
}

auto Timeline::RowReader::Camera() const -> Result {
    // An empty cell takes the fallback silently, while a cell that is not a number is logged
    // first. Places 3 and x give x = 3, y = 0 with an error, and size 1.
    const auto number = [this](int index, float fallback) {
        const std::string token = TokenAt(_row.places, index);
        const std::optional<float> value = engine::ParseFloat(token);
        if (!value && !token.empty()) DebugManager::LogTimelineError("CAMERA #place must hold numbers", token);
        return value.value_or(fallback);
    };
    float size = number(2, 1);
    if (size <= 0) {
        DebugManager::LogTimelineError("CAMERA size(third number in #place) must be greater than 0",
                                       engine::FormatFloat(size));
        size = 1;
    }
    // An outro begins in view of the player, so its first move is never a cut.
    constexpr float kFirstOutroMoveTime = 1;
    // The order of the two tests matters: the flag is cleared only in an outro. The first camera
    // row of the outro uses it up, even if that row has a duration of its own.
    const bool opensOutro =
        _timeline.type == TimelineType::Outro && std::exchange(_timeline.firstOutroCameraEvent, false);
    // On the first outro row a duration of 0 becomes 1 and 2.5 stays 2.5; on a later row 0 stays
    // 0.
    const float duration = opensOutro && _row.duration <= 0 ? kFirstOutroMoveTime : _row.duration;
    return Make<TimelineEventCAMERA>(Vec2{number(0, 0), number(1, 0)}, size, duration);
}

auto Timeline::RowReader::Sound() const -> Result {
    if (_row.args.empty()) DebugManager::LogTimelineError("SOUND event can't have empty #arg field");
    return Make<TimelineEventSOUND>(LastArg());
}

auto Timeline::RowReader::Objective() const -> Result {
    // The obsolete keywords make the same event, so the warning is their only difference.
    if (_row.ev != "OBJECTIVE") DebugManager::LogTimelineWarning(_row.ev + " is obsolete. Use OBJECTIVE instead");
    return Make<TimelineEventOBJECTIVE>(_row.text, Arg());
}

auto Timeline::RowReader::Tutorial() const -> Result {
    _timeline.SetTutorialRange(_row, _index);
    // The timeline remembers this event so that it can tell when the lesson starts. A later
    // TUTORIAL row replaces it.
    return _timeline._tutorialEvent = Make<TimelineEventTUTORIAL>(_row.text, &_timeline, Arg(), Actor());
}

auto Timeline::RowReader::Minigame() const -> Result {
    // Here a faulty row is left out altogether: both early returns come before any component is
    // added.
    if (_row.args.empty()) {
        DebugManager::LogTimelineWarning(_row.ev + " missing arg, skipping");
        return nullptr;
    }
    // The leading colons are needed because inside this class the bare name means the method.
    const Handle<::Minigame> minigame = M::MGM()->minigames.ValueOr(Arg(), nullptr);
    if (!minigame) {
        DebugManager::LogTimelineWarning(_row.ev + " cannot find QTE, skipping");
        return nullptr;
    }

    const Handle<TimelineEventMINIGAME> event = Add<TimelineEventMINIGAME>();
    Action onFinish;
    // Only MINIGAME rows are listed with the timeline, and the callback takes the event off that
    // list when it finishes. QTE and POPUP rows keep an empty callback.
    if (_row.ev == "MINIGAME") {
        _timeline._minigameEvents.push_back(event);
        onFinish = {&_timeline, [timeline = &_timeline, event] { timeline->RemoveMinigameEvent(event); }};
    }
    const bool isPopup = _row.ev == "POPUP";
    event->Init(minigame, _row.actors, Place(), _row.text, isPopup, isPopup, onFinish);
    return event;
}

auto Timeline::RowReader::Order() const -> Result {
    _timeline.continueBlock = true;
    // The place tokens are joined with nothing between them, so A and B arrive as AB.
    // SimpleService reads only the first token.
    const Handle<TimelineEventORDER> event = Make<TimelineEventORDER>(
        Actor(), engine::Join(_row.places, ""), Followers(), _row.args, _row.text, _customerTimelineId);
    // Only an order that is not queued itself takes in the queued ones that come next. This
    // follows Make, since the test needs an event that has been through Init.
    if (!event->IsQueuedOrder()) _timeline.ExtendByNextQueuedOrdersIfTheyExist(event);
    return event;
}

auto Timeline::RowReader::SimpleService() const -> Result {
    _timeline.continueBlock = true;
    return Make<TimelineEventSIMPLESERVICE>(Actor(), Place(), Followers(), _row.args, _row.text, "");
}

auto Timeline::RowReader::OrderTable() const -> Result {
    _timeline.continueBlock = true;
    // No cells are handed over here. Because the event is of the ORDER type, rows without a
    // keyword that come after it can extend it.
    return Add<TimelineEventORDER>();
}

auto Timeline::RowReader::OrderExtension() const -> Result {
    const auto& events = _timeline._events;
    // Only the very last event counts: if anything but an ORDER was made in between, the cast
    // gives an empty handle and the row is logged and dropped.
    if (const Handle<TimelineEventORDER> order = events.empty() ? nullptr : events.back().As<TimelineEventORDER>()) {
        order->Extend(_row);
    } else {
        DebugManager::LogError(
            "Row has no #event specified, so it tried to extend ORDER, but previous event is not of type ORDER");
    }
    return nullptr;
}

auto Timeline::RowReader::Critter() const -> Result {
    _timeline.continueBlock = true;
    return Make<TimelineEventCRITTER>(_row.actors, Args());
}

auto Timeline::RowReader::Inventory() const -> Result {
    const std::optional<int> size = engine::ParseInt(Arg());
    // A count that cannot be read is logged and becomes 0, and the event is still made.
    if (!size) DebugManager::LogTimelineError("INVENTORY unable to set this count", Arg());
    return Make<TimelineEventINVENTORY>(Actor(), size.value_or(0));
}

auto Timeline::RowReader::Stocker() const -> Result {
    const Handle<::Stocker> stocker = FindOfName<::Stocker>(Actor());
    // Without a stocker or an argument the event is added but gets no action through Init.
    if (!stocker || _row.args.empty()) return Add<TimelineEventSETUP>();

    const std::string arg = Arg();
    // A sign makes the change relative, no sign makes it absolute: +3 adds 3, -2 takes 2 away, and
    // 5 sets the counter to 5. The sign is cut off before the number is parsed.
    const int direction = arg.starts_with('+') ? 1 : arg.starts_with('-') ? -1 : 0;
    const std::string digits = arg.substr(direction == 0 ? 0 : 1);
    const std::optional<int> amount = engine::ParseInt(digits);
    if (!amount) {
        DebugManager::LogTimelineError("STOCKER unsupported arg", digits);
        return Add<TimelineEventSETUP>();
    }
    // The count is read when the action runs, not when the row is read, so a relative change
    // builds on what play has done by then. With 4 in stock, -3 leaves 1.
    return Make<TimelineEventSETUP>(Action(stocker, [stocker, direction, amount = *amount] {
        stocker->SetCounter(direction == 0 ? amount : stocker->Count() + direction * amount);
    }));
}

auto Timeline::RowReader::EndLevel() const -> Result {
    // The opposite of orders, simple services and critters, which set this flag.
    _timeline.continueBlock = false;
    return Add<TimelineEventENDLEVEL>();
}

auto Timeline::RowReader::Break() const -> Result {
    // A break is only a row index in a queue. ManageBrakes looks at the front alone, which works
    // because rows are read from top to bottom.
    _timeline._breaks.push_back(_index);
    return nullptr;
}
