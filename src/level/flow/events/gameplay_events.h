#pragma once

#include "engine/engine.h"

#include "level/flow/timeline/timeline_event.h"

// The events that set up the gameplay, or interrupt it with a minigame.

class Minigame;

/// Chooses where the hidden critter may appear.
class TimelineEventCRITTER : public InstantTimelineEvent {
public:
    static constexpr const char* INSTANTSHOW_PARAMETER = "instantShow";
    static constexpr const char* DONTHIDE_PARAMETER = "dontHide";

    void Init(std::vector<std::string> critterNames, const std::vector<std::string>& args);

private:
    void Apply() override;

    std::vector<std::string> _critterName;
    bool _instantShow = false;
    bool _dontHide = false;
};

/// Sets the number of an operative's inventory slots.
class TimelineEventINVENTORY : public InstantTimelineEvent {
public:
    void Init(const std::string& actorName, int size);

private:
    void Apply() override;

    std::string _actor;
    int _size = 0;
};

/// Runs a piece of set-up that was prepared when its row was read.
class TimelineEventSETUP : public InstantTimelineEvent {
public:
    void Init(Action callback) { _setupCallback = std::move(callback); }

private:
    void Apply() override { _setupCallback(); }

    Action _setupCallback;
};

/// Plays a story minigame, which finishes the event when it ends.
class TimelineEventMINIGAME : public TimelineEvent {
public:
    void Init(Minigame* mg, std::vector<std::string> actors, const std::string& animaName, const std::string& txt,
              bool closable, bool closesOnClick, Action onEventFinishAction);
    void Play() override;
    void Skip() override;
    void Finish() override;

private:
    Handle<Minigame> minigame;
    std::vector<std::string> _actors;
    std::string _animName;
    std::string _text;
    bool closablePopup = false;
    bool closeOnClick = false;
    Action _onMinigameEventFinish;
};
