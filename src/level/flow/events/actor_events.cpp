/*
 * Carries out the script events that spawn, move, teleport and despawn actors. An ACT event finds
 * its actor when it plays, hands it to a shared ActorWalk and has PlayEmotes called on arrival;
 * from then on OnUpdate runs the clock that shows the bubble and ends the event. DESPAWN reuses
 * the walk but does not wait for it, and lets the walk's callback remove the actor. SPAWN and
 * TELEPORT do their work in Apply. An actor must have been spawned before the other events can use
 * it.
 */
#include "level/flow/events/actor_events.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/events/actor_walk.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/path_target.h"
#include "level/world/spots/chair.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

/// Simple for anything that is not a value of the enumeration.
template <class E>
E ReadBubbleLook(const std::string& text) {
    const std::optional<E> value = engine::ParseEnum<E>(text);
    return value && engine::Contains(engine::EnumValues<E>(), *value) ? *value : E::Simple;
}

void Despawn(const std::string& name, Actor* actor) {
    engine::Destroy(actor->GetObject());
    // A despawning walk may end when no timeline is current, so the timeline's own list is updated
    // only if there is one.
    if (const Handle<Timeline> timeline = M::LM()->currentTimeline) engine::RemoveFirst(timeline->spawnedActors, name);
    M::LM()->spawnedActors.erase(name);
}

}  // namespace

void TimelineEventACT::Init(const std::string& actorName, const std::vector<ActTarget>& places, const std::string& text,
                            std::vector<std::string> emotes, float duration,
                            const std::vector<std::string>& movementAnimations,
                            const std::string& globalMovementAnimation, const std::string& textModifier) {
    if (actorName.empty()) DebugManager::LogTimelineError("Actor name for ACT event cannot be empty");
    _actorName = actorName;
    _text = text;
    _emotes = std::move(emotes);
    _duration = duration;
    _textParams = C::GetTimelineParams(textModifier, "");

    std::vector<ActorWalk::Leg> legs;
    for (size_t index = 0; index < places.size(); ++index) {
        // Without a global animation there must be an entry for every place, as at() throws
        // otherwise: three places with two animations fail at index 2. With a global one the list
        // is not read.
        legs.push_back(
            {places[index], globalMovementAnimation.empty() ? movementAnimations.at(index) : globalMovementAnimation});
    }
    // ActorWalk hands out shared_from_this() in its callbacks, so it must be owned by a
    // shared_ptr.
    _walk = std::make_shared<ActorWalk>(std::move(legs));
}

void TimelineEventACT::Play() {
    TimelineEvent::Play();
    if (!M::LM()->spawnedActors.contains(_actorName)) DebugManager::LogTimelineError("Actor not spawned", _actorName);
    _actor = Stage::FindActor(_actorName);
    if (!_actor) return Finish();
    _actor->SetMissingAnimation("");
    // With no places to walk to, the callback runs inside this call, so PlayEmotes may even finish
    // the event before Play returns.
    _walk->Begin(_actor, {this, &TimelineEventACT::PlayEmotes});
}

void TimelineEventACT::PlayEmotes() {
    Stage::Seat(_actor, _walk->Destination());
    if (_emotes.empty()) {
        _actor->Idle();
    } else {
        _emotesDuration = _actor->PlaySequence(std::exchange(_emotes, {}), _text.empty());
    }
    // A duration of -1 with emotes of 2.5 seconds becomes 2.5. Without emotes it becomes 0, and an
    // event with no text then finishes right here.
    if (_duration < 0) _duration = _emotesDuration;
    _animationsStarted = true;
    if (_duration <= 0 && _text.empty()) Finish();
}

void TimelineEventACT::OnUpdate() {
    // Comes before the test for finished, because a DESPAWN event has already finished while its
    // actor still walks.
    _walk->Advance();
    if (!started || finished) return;
    if (!_actor) return Finish();  // it was despawned meanwhile
    if (!_animationsStarted) return;

    if (!_animationsFinished && _timer >= _emotesDuration) ShowBubble();
    // A line without the autoclose parameter ignores the duration and waits until no story bubble
    // is open. With emotes of 2 seconds and a duration of 5, its bubble appears at 2 and may stay
    // past 5, while with autoclose it is closed at 5.
    const bool endsByTime = _text.empty() || Has(C::AUTOCLOSE_BUBBLE_ID);
    if (endsByTime && _timer >= _duration) {
        CloseBubble();
        Finish();
    } else if (!_text.empty() && _animationsFinished && !M::LM()->storyBubble) {
        Finish();
    }
    _timer += engine::Time::Delta();
}

void TimelineEventACT::ShowBubble() {
    // Set even if there is nothing to show, so that OnUpdate calls this method only once.
    _animationsFinished = true;
    BubbleContent content;
    if (Has(C::SPEECH_VISUALS_ID)) {
        content = _actor->GetSpeechVisualsSprite(Stage::Param(_textParams, C::SPEECH_VISUALS_ID));
    } else if (!_text.empty()) {
        content = M::LANG()->Item(_text);
    } else {
        return;
    }

    const Handle<BubbleSpeaker> speaker = _actor->GetComponent<BubbleSpeaker>();
    if (speaker) speaker->bubblePointTransform = speaker->defaultBubblePointTransform;
    const std::string direction = engine::ToUpper(Stage::Param(_textParams, C::DIRECTION_ID));
    _bubble = M::UI()->bubbleCanvas->ShowStoryBubble(
        speaker, content, ReadBubbleLook<Bubble::BubbleType>(Stage::Param(_textParams, C::BUBBLE_ID)),
        ReadBubbleLook<Bubble::TipType>(Stage::Param(_textParams, C::BUBBLE_TIP_ID)), engine::HasText(direction, "W"),
        engine::HasText(direction, "N"));
}

void TimelineEventACT::CloseBubble() {
    // Bubbles are reused: once the player has tapped this one away, it may be somebody else's.
    if (!_bubble || !_bubble->IsActive() || _bubble->speaker != _actor->GetComponent<BubbleSpeaker>()) return;
    _bubble->Hide();
    // The flag stays set while another bubble is open, or an event waiting on that one would end
    // too early. The bubble just hidden is left out of the search.
    M::LM()->storyBubble = std::ranges::any_of(M::UI()->bubbleCanvas->bubbles, [this](const Handle<Bubble>& bubble) {
        return bubble && bubble != _bubble && bubble->IsActive() && !bubble->IsHiding();
    });
}

void TimelineEventACT::Skip() {
    if (const Handle<Actor> actor = Stage::FindActor(_actorName)) {
        // JumpToEnd drops the arrival callback, so PlayEmotes does not follow. The animation below
        // is the first emote, or "ambient" if there were none or they have already been handed to
        // the actor.
        _walk->JumpToEnd(actor);
        actor->PlaySequence({_emotes.empty() ? "ambient" : _emotes.front()}, true);
        Stage::Seat(actor, _walk->Destination());
    }
    ForceFinish();
}

void TimelineEventDESPAWN::Play() {
    TimelineEvent::Play();
    if (!_walk->HasPlaces()) return Skip();
    if (const Handle<Actor> actor = Dismiss()) {
        // The name is copied into the callback, which may run long after the event has finished.
        _walk->Begin(actor, {actor, [name = _actorName, actor] { Despawn(name, actor); }});
    }
    Finish();
}

void TimelineEventDESPAWN::Skip() {
    if (const Handle<Actor> actor = Dismiss()) Despawn(_actorName, actor);
    ForceFinish();
}

Handle<Actor> TimelineEventDESPAWN::Dismiss() const {
    const Handle<engine::Object> object = M::LM()->GetSpawnedActor(_actorName);
    if (!object) {
        DebugManager::LogTimelineError("Trying to despawn actor that has not been spawned.", _actorName);
        return nullptr;
    }
    object->SetName("ToDespawn");
    const Handle<Actor> actor = object->GetComponent<Actor>();
    if (!actor) DebugManager::LogTimelineError("Could not find actor: ", _actorName);
    return actor;
}

void TimelineEventSPAWN::Init(const std::string& actorName, Vec3 position, const std::string& animationName) {
    _entrances.push_back({actorName, {position, nullptr}, animationName});
}

void TimelineEventSPAWN::Init(const std::string& actorName, PathTarget* pathTarget, const std::string& animationName) {
    _entrances.push_back({actorName, {Vec3(), pathTarget}, animationName});
}

void TimelineEventSPAWN::Apply() {
    // Taking the list out leaves it empty, so a second Apply spawns nothing.
    for (const Entrance& entrance : std::exchange(_entrances, {})) Spawn(entrance);
}

void TimelineEventSPAWN::Spawn(const Entrance& entrance) {
    const std::string& name = entrance.actor;
    if (name.empty()) return DebugManager::LogTimelineError("Actor name for SPAWN event cannot be empty");
    if (M::LM()->GetSpawnedActor(name)) return DebugManager::LogTimelineError("Actor is already spawned", name);

    // An object already in the scene is adopted where it stands; the entrance's position serves
    // only for a newly created one.
    Handle<engine::Object> object = M::LM()->FindObject(name);
    if (!object) object = CreateAtPlace(entrance);
    if (!object) return;
    Stage::Register(name, object);

    const Handle<Actor> actor = object->GetComponent<Actor>();
    if (!actor) {
        return DebugManager::LogTimelineError(
            "Object has been found in the scene but does not have an ACTOR component: ", name);
    }
    actor->Init(entrance.animation, "");
    Stage::Seat(actor, entrance.place.pathTarget);
}

Handle<engine::Object> TimelineEventSPAWN::CreateAtPlace(const Entrance& entrance) {
    const Handle<engine::Object> original = M::LM()->GetActorTemplate(entrance.actor);
    if (!original) {
        DebugManager::LogTimelineError("You try to spawn actor that had not been declared for this level",
                                       C::GetActorTemplateName(entrance.actor));
        return nullptr;
    }
    if (!original->GetComponent<Actor>()) {
        DebugManager::LogTimelineError("Actor is hasn't actor component", entrance.actor);
        return nullptr;
    }

    const Handle<engine::Object> actor = Stage::CreateActor(entrance.actor);
    if (const Handle<PathTarget> target = entrance.place.pathTarget) {
        actor->SetPosition(target->seat ? target->seat->Position() : target->Position());
        // ActorWalk follows paths only for a walker with a current node, so the new actor starts
        // out on its target's node.
        Stage::EnsureWalker(actor)->SetNodes(target->node, target->node);
    } else {
        actor->SetPosition(entrance.place.WorldPosition());
    }
    return actor;
}

void TimelineEventTELEPORT::Init(const std::string& actorName, Vec3 place, const std::string& animationName,
                                 PathTarget* pathTarget) {
    if (actorName.empty()) DebugManager::LogTimelineError("Actor name for TELEPORT cannot be empty");
    _actor = actorName;
    _place = place;
    _animationName = animationName;
    _pathTarget = pathTarget;
}

void TimelineEventTELEPORT::Apply() {
    const Handle<Actor> actor = Stage::FindActor(_actor);
    if (!actor) return;
    if (const Handle<Movement> movement = actor->GetComponent<Movement>()) movement->Stop();
    // The position is taken from _place alone; _pathTarget supplies just the seat and the node, so
    // the two must agree.
    actor->SetPosition(_place);
    if (_animationName.empty()) {
        actor->ClearAnimation();
    } else {
        actor->PlaySequence({_animationName}, true);
    }
    Stage::Seat(actor, _pathTarget);
    const Handle<Node> node = _pathTarget ? _pathTarget->node : nullptr;
    // For a bare position the nodes are null, which clears the old ones; otherwise the walker
    // would still count as standing at its former node.
    Stage::EnsureWalker(actor->GetObject())->SetNodes(node, node);
}
