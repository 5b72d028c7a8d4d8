#pragma once

#include "engine/engine.h"

/// One step of a level's script. Its block waits until it has finished, so every way through it must end in `Finish`.
class TimelineEvent : public engine::Component {
public:
    using ConditionDelegate = std::function<bool()>;

    /// Whether skipping still has something to do.
    virtual bool Skipable() const { return !finished; }
    virtual void Play();
    /// Takes the place of Play and Skip when the row's condition does not hold.
    virtual void PlayEmpty() { ForceFinish(); }
    /// Leaves the level as playing to the end would have.
    virtual void Skip() { ForceFinish(); }
    virtual void Pause() { paused = true; }
    virtual void Unpause() { paused = false; }
    /// Called every frame, whatever state the event is in.
    virtual void OnUpdate() {}
    virtual void Finish() { finished = true; }
    void ForceFinish();

    bool finished = false;
    bool started = false;
    bool paused = false;
    ConditionDelegate ConditionToPlay;
    /// Seconds after the start of the previous event of the block.
    float delay = 0;
    /// Operatives take no commands while a tutorial event is the last one started.
    bool isTutorialEvent = false;
    int sourceRow = 0;
};

/// An event that is over as soon as it is played. It stands for an unknown keyword.
class TimelineEventDummy : public TimelineEvent {
public:
    void Play() override;
};

/// Closing time: the timeline ends after this event's block, unless the player buys more play.
class TimelineEventENDLEVEL : public TimelineEventDummy {
public:
    void Play() override;
};

/// An event whose work is done in one go, whether it is played or skipped.
class InstantTimelineEvent : public TimelineEventDummy {
public:
    void Skip() final;

private:
    virtual void Apply() = 0;
};

/// Like an instant event, except that skipping it counts as playing it and is announced as such.
class AnnouncedTimelineEvent : public TimelineEvent {
public:
    void Play() final;
    void Skip() final { Play(); }

private:
    virtual void Apply() = 0;
};
