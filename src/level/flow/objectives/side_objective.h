#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

class ObjectivesUI;

/// A goal beside the score. It listens to the game's events from `Init` until it has succeeded or failed.
class SideObjective : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    virtual void Init();
    virtual void Clear();
    /// Counts one towards the goal.
    virtual void Score();
    /// A failure also fails a free-to-play level.
    virtual void Complete(bool success);
    void CheckSuccess();
    virtual void UnsubscribeFromEvents();

    bool IsComplete() const { return _complete; }
    bool Success() const { return _success; }
    int Count() const { return _count; }
    virtual std::string GetObjectivesName() const;
    std::string GetObjectiveDescription() const;
    /// What missed the goal and how near it came, in the player's words: the text of the description's key followed
    /// by "_missed", with the count and the goal in it. Empty when the description has no such text.
    std::string MissedReason() const;

    void SetCrownArrived();

    /// The outcome if the day ends first.
    bool succeedAtTimelineEnd = false;
    bool showProgressText = true;
    bool showProgressBar = true;
    Asset<engine::Sprite> icon;
    int goal = 1;
    int reward = 0;
    /// A translation key.
    std::string description;

protected:
    static Handle<ObjectivesUI> Panel();
    /// Whether the filter lists the subject's object by name. An empty filter accepts everything.
    static bool Accepts(const std::vector<std::string>& filter, const engine::Component* subject);

    /// Counts a deed if it was a success; once the goal is reached, its outcome is that of the objective.
    void ScoreOutcome(bool counts, bool success);

    /// Subscribes a handler to an event of the hub until the objective ends.
    template <class Kind, class HubEvent, class Handler>
    void Listen(Kind* self, HubEvent& event, Handler handler) {
        event.Subscribe(self, handler);
        _unsubscribers.emplace_back([self, &event, handler] { event.Unsubscribe(self, handler); });
    }

private:
    Routine AnimateSideObjectiveCrown();

    std::vector<std::function<void()>> _unsubscribers;
    bool _complete = false;
    bool _success = false;
    int _count = 0;
};

/// A side objective that succeeds at the end of the day unless something has failed it.
class AvoidanceSideObjective : public SideObjective {
public:
    void Init() override;
};

/// A side objective that fails when its countdown runs out. Its kinds start, stop and reset the countdown.
class TimeoutSideObjective : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;

    void Init() override;
    void Clear() override;

    void StartTimer() { stopped = false; }
    void StopTimer() { stopped = true; }
    void ResetTimer();
    void UpdateProgressBar();

    float timeout = 0;
    /// Seconds of the countdown until its first reset.
    float firstInteractionTimeout = 0;

protected:
    void Update() override;

    float _timer = 0;
    bool stopped = true;
    bool firstInteraction = false;

private:
    void Rewind();
};
