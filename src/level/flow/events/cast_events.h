#pragma once

#include "engine/engine.h"

#include "level/flow/timeline/timeline_event.h"

// The events that give actors their roles.

class ActionOperativeTarget;
class Actor;
class CustomerTarget;
class PathTarget;
class StoryCustomer;

/// Makes an actor a story customer, and the other actors of its row its followers.
class TimelineEventINITSC : public AnnouncedTimelineEvent {
public:
    void Init(std::vector<std::string> actorNames, const std::string& place);

private:
    void Apply() override;
    void AddFollowers(StoryCustomer& lead, const CustomerTarget* place) const;

    std::vector<std::string> _actors;
    std::string _place;
};

/// Makes an actor the level's next operative.
class TimelineEventINITPC : public InstantTimelineEvent {
public:
    void Init(const std::string& actorParamsString);

private:
    void Apply() override;

    std::string _actor;
    bool _ignoreIdleAnimation = false;
};

/// Makes a spawned actor the level's next action operative.
class TimelineEventINITAO : public InstantTimelineEvent {
public:
    void Init(const std::string& actorParamsString, const std::string& placeName);

private:
    void Apply() override;

    std::string _actor;
    Handle<ActionOperativeTarget> _target;
};

/// Lets the player send an actor home with a tap. The actor must have been spawned by an earlier script.
class TimelineEventCLICKABLEACTOR : public AnnouncedTimelineEvent {
public:
    void Init(const std::string& actorName, const std::string& placeName, bool ignoreClicksBetweenStops);

private:
    void Apply() override;

    Handle<Actor> _actor;
    Handle<PathTarget> _target;
    bool _ignoreClicksBetweenStops = false;
};

/// Sends a clickable actor on its way from stop to stop.
class TimelineEventTRYREACHTARGET : public AnnouncedTimelineEvent {
public:
    void Init(const std::vector<std::string>& actorNames, const std::string& animName,
              const std::vector<std::string>& placeNames);

private:
    void Apply() override;

    Handle<Actor> _actor;
    std::vector<Handle<Actor>> associatedActors;
    std::vector<Handle<PathTarget>> _targets;
    std::string _animationName;
};
