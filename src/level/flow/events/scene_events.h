#pragma once

#include "engine/engine.h"

#include "level/flow/timeline/timeline_event.h"

// The events that change the scene's objects and the actors' looks.

class Movement;

/// Changes which objects move along with a master.
class AttachmentTimelineEvent : public AnnouncedTimelineEvent {
public:
    void Init(const std::string& master, std::vector<std::string> slaves);

private:
    void Apply() final;
    virtual void Link(Movement& master, engine::Object& slave) = 0;

    std::string _masterName;
    std::vector<std::string> _slaveNames;
};

class TimelineEventATTACH : public AttachmentTimelineEvent {
    void Link(Movement& master, engine::Object& slave) override;
};

class TimelineEventDETACH : public AttachmentTimelineEvent {
    void Link(Movement& master, engine::Object& slave) override;
};

/// Records an attachment that actors of a name, or of a customer group, wear from now on.
class TimelineEventSTATE : public AnnouncedTimelineEvent {
public:
    void Init(const std::string& actorName, const std::string& status);

private:
    void Apply() override;

    std::vector<std::string> _actorNames;
    std::string _statusSufix;
};

/// Switches a togglable, or the attachments of a spawned actor.
class TimelineEventTOGGLE : public AnnouncedTimelineEvent {
public:
    void Init(const std::string& objectName, std::vector<std::string> states);

private:
    void Apply() override;
    void ToggleTogglable() const;

    std::string _objectName;
    std::vector<std::string> _states;
};
