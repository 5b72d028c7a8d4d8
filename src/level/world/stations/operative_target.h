#pragma once

#include "engine/engine.h"

#include "level/world/operatives/operative_role.h"
#include "level/world/paths/path_target.h"
#include "level/world/stations/interaction_type.h"

class Actor;
class Mechanics;
class Operative;
class Stageable;

/// An actor that animates along with the operative at a station.
struct OperativeHelper {
    void Describe(engine::Fields& fields);

    std::string actorName;
    std::string interactionAnimation;
    std::string postInteractionAnimation;
};

/// A station that an operative walks to and works at. The mechanics on its object decide what the work does.
class OperativeTarget : public PathTarget {
public:
    using InteractionType = ::InteractionType;

    enum class PostInteractionTargetBehaviour { Always, OnSuccess, WhenIdle };

    void Describe(engine::Fields& fields) override;

    /// The role of the operative that a tap sends here now.
    ::OperativeRole OperativeRole() const;
    bool IsWorking() const { return _working; }

    // Being scheduled.
    void OnBubbleCicked();
    virtual void OnTargetAdded();
    /// The visit came to nothing, so the customer here stops counting on it.
    void OnVisitAbandoned(const Operative& visitor);
    /// The station that the operative should really walk to for a visit here.
    virtual Handle<OperativeTarget> GetTarget() { return this; }

    // The visit. `onFinish` is called exactly once, when it is over.
    void Interact(PathWalker* walker, Action onFinish) override;
    virtual Routine Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> mechanics);
    virtual Routine UnlockNextTarget();
    void HandlePostInteractionTarget(InteractionType finishedType, bool breakLock);
    void PlayInteractionAnimation(PathWalker* walker, const std::string& animationName);
    static Handle<Actor> GetHelpingActor(const std::string& actorName);

    ::OperativeRole operativeRole = ::OperativeRole::Main;
    /// The kind of the last interaction.
    InteractionType interactionType = InteractionType::Default;
    std::string interactionAnimation;
    /// Replaces the balance table's work time when above 0.
    float customWorkTime = 0;
    bool useStorySpeed = false;
    bool forcePulseOnClick = false;
    /// No refusal gesture is made here.
    bool noAnimationDisabler = false;
    bool ignoreAmbientAfterInteraction = false;

    bool hideWhileWorking = false;
    Sprites otherObjectsToHideWhileWorking;
    bool disappearAfterInteraction = false;
    Handle<PathTarget> targetToUnlock;
    float unlockDelay = 0;

    /// Scheduled first when the work here is done.
    Handle<OperativeTarget> postInteractionTarget;
    PostInteractionTargetBehaviour postInteractionTargetBehaviour = PostInteractionTargetBehaviour::Always;
    bool ignoreLockForPostInteractionTaret = false;

    /// The operative of the current or last interaction.
    Handle<Operative> operative;
    Handle<Mechanics> currentMechanics;

protected:
    void Start() override;

    /// Ends the visit at once when somebody else is working here, so that the newcomer goes on with its schedule.
    bool TurnAwayIfWorking(PathWalker& walker, const Action& onFinish);
    /// Keeps the worker waiting here at the station's ambient while `coming` holds, and then has her `begin`. She stops
    /// waiting when she is called off, or when she has a visit lined up elsewhere: that one goes first, this one after.
    Routine WaitForGuest(Handle<Operative> worker, std::function<bool()> coming, Action onFinish,
                         std::function<void(Action)> begin);
    void RecordVisit() const;
    void StopBlinkingUnlessScheduled(const Operative& visitor);
    /// `customWorkTime`, or else the balance value of that name for this station.
    float WorkTime(const std::string& balanceName) const;
    /// Does nothing unless the station hides while working.
    void SetHiddenForWork(bool hidden);

    std::vector<OperativeHelper> _mainOperativeHelpers;
    Handle<Stageable> _stageable;
    bool _working = false;
    bool _actionStarted = false;
};
