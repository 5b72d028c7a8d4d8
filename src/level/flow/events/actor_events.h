#pragma once

#include "engine/engine.h"

#include "level/flow/events/stage.h"
#include "level/flow/timeline/timeline_event.h"

// The events that bring actors into the scene, move them, let them speak and take them out again.

class ActorWalk;
class Bubble;

/// Walks an actor along its places, plays its emotes and lets it say its line.
class TimelineEventACT : public TimelineEvent {
public:
    using ActTarget = ::ActTarget;

    /// A global movement animation replaces those of the single places. A negative duration is that of the emotes.
    void Init(const std::string& actorName, const std::vector<ActTarget>& places, const std::string& text,
              std::vector<std::string> emotes, float duration, const std::vector<std::string>& movementAnimations,
              const std::string& globalMovementAnimation, const std::string& textModifier);
    void Play() override;
    void Skip() override;
    void OnUpdate() override;

protected:
    std::string _actorName;
    std::shared_ptr<ActorWalk> _walk;

private:
    void PlayEmotes();
    void ShowBubble();
    void CloseBubble();
    bool Has(const char* textParam) const { return _textParams.contains(textParam); }

    std::string _text;
    TimelineParams _textParams;
    std::vector<std::string> _emotes;
    float _duration = 0;
    Handle<Actor> _actor;
    Handle<Bubble> _bubble;
    float _emotesDuration = 0;
    float _timer = 0;  // since the walk ended
    bool _animationsStarted = false;
    bool _animationsFinished = false;
};

/// Takes an actor out of the scene, after a walk that the script does not wait for.
class TimelineEventDESPAWN : public TimelineEventACT {
public:
    void Play() override;
    void Skip() override;

private:
    /// Renames the actor, so that nothing finds it any more.
    Handle<Actor> Dismiss() const;
};

/// Brings the actors of its row into the scene.
class TimelineEventSPAWN : public InstantTimelineEvent {
public:
    /// Each call adds one actor.
    void Init(const std::string& actorName, Vec3 position, const std::string& animationName);
    void Init(const std::string& actorName, PathTarget* pathTarget, const std::string& animationName);

private:
    struct Entrance {
        std::string actor;
        ActTarget place;
        std::string animation;
    };

    void Apply() override;
    static void Spawn(const Entrance& entrance);
    static Handle<engine::Object> CreateAtPlace(const Entrance& entrance);

    std::vector<Entrance> _entrances;
};

/// Puts an actor at a place at once.
class TimelineEventTELEPORT : public InstantTimelineEvent {
public:
    void Init(const std::string& actorName, Vec3 place, const std::string& animationName, PathTarget* pathTarget);

private:
    void Apply() override;

    std::string _actor;
    Vec3 _place;
    Handle<PathTarget> _pathTarget;
    std::string _animationName;
};
