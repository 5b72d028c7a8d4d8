#pragma once

#include "engine/engine.h"

class Tutorial;
namespace engine {
class Renderer;
}

/// Builds the steps of the tutorials table, shows each when it asks to be, and records the finished ones as seen.
class TutorialManager : public engine::Component {
public:
    /// No step activates while it is false.
    bool AllowTutorials = true;
    /// A chain's steps are recorded only together, when its last one finishes.
    bool TutorialChainActive = false;
    /// The overlay that dims the screen, and its first light spot.
    Handle<engine::Object> SpotLight;
    Handle<engine::Object> SearchLight;

    void Describe(engine::Fields& fields) override;
    void Init();
    void ToggleTutorials(bool value);
    /// Whether the player wants lessons: the settings' switch, which every kind of lesson obeys, the steps of the
    /// table, the sequences on menus and a level script's question and hints alike.
    static bool LessonsWanted();

    // The steps.
    /// Starts afresh for the profile that has just been selected.
    void ResetTutorials();
    void InitTutorials();
    /// Lets every unseen step trigger again.
    void Refresh();
    const std::vector<std::shared_ptr<Tutorial>>& Tutorials() const { return _tutorials; }

    // The step on show.
    /// The step taken for activation last; it stays set after it has finished.
    Handle<Tutorial> CurrentTutorial() const { return _currentTutorial; }
    void OnActivateTutorialEvent(Tutorial* tutorial);
    Routine WaitUntilContentLoadAndActivate(Handle<Tutorial> tutorial, float delay);
    /// A step that is on its way, not yet up, is to light `object`.
    bool WaitsToLight(const engine::Object& object) const;
    /// A step is up on the screen.
    bool LessonOnShow() const;
    /// A step is up or about to come up, or a chain of them is under way.
    bool LessonUnderWay() const;
    /// Takes the current step down without recording it, and drops an unfinished chain.
    void ForceFinishCurrentTutorial();
    /// Every step still on its way goes down unseen, as the content that set it off is left: after the forced finish,
    /// which stops the current activation.
    void StandDownThoseOnTheirWay();
    const std::vector<Handle<Tutorial>>& FinishedTutorialsOnLevel() const { return _finishedTutorialsOnLevel; }
    /// Stands in as the only tappable object while taps are to do nothing.
    Handle<engine::Object> DummyObject() const { return _dummyObject; }

    // The spotlight.
    const std::vector<Handle<engine::Object>>& GetAvailableSpotLights() const { return _availableSpotlights; }
    Handle<engine::Object> CreateSearchLight();
    /// Keeps an active spot on its object, moved by `offset`, while the object moves, as a popup does when it opens.
    /// A `whole` spot on an element of the interface is given the element's shape, and all that it holds, instead.
    /// A spot `sizedByTarget` keeps to the size of what takes the target's tap, which grows as an order's bubble
    /// springs open.
    void FollowWithSpot(Handle<engine::Object> spot, Handle<engine::Object> target, Vec2 offset, bool whole = false,
                        bool sizedByTarget = false);
    /// Where a spot stands over its object, moved by `offset` in the object's own world; without one, over the middle
    /// of an element of the interface.
    static Vec2 SpotPlaceOf(const engine::Object& spot, const engine::Object& target, Vec2 offset);
    void ResetSpotlights();
    /// Moves the overlay beside the tutorial bubbles, above or below them, until `ResetSpotlight`.
    void SetSpotlightOnTop(bool setLast);
    void ResetSpotlight();
    /// Draws a lesson's pointer, a copy of the hints' hand placed in the room, just above the dimming, where it stands
    /// bright wherever it reaches beyond the light, under the lesson's words and whatever opens over the lesson.
    void RaiseAboveDimming(engine::Object& pointer) const;

    /// What a hint of a level's script points at while it shows, kept in sight as what a step lights is: an idle worker
    /// in front of it steps aside and whoever else stands there is drawn see-through. Null once the hint has gone.
    void KeepHintedInSight(Handle<engine::Object> hinted) { _hintedInSight = std::move(hinted); }
    Handle<engine::Object> HintedInSight() const { return _hintedInSight; }

    /// Answers a tap that the lesson on show refused, as it missed what the lesson waits for: each lesson's hand or
    /// arrow pokes towards its target and each light beats once. The tap itself stays refused.
    void NudgeTowardTarget();

    // Special actions, each run once when the step of that id is taken for activation.
    void AddSpecificEvent(const std::string& tutorialName, Action tutorialEvent);
    void CallSpecificEvent(const std::string& tutorialName);

private:
    struct SpotOnTarget {
        Handle<engine::Object> spot, target;
        Vec2 offset;
        bool whole = false;
        bool sizedByTarget = false;
    };

    void OnCreate() override;
    void LateUpdate() override;
    void OnLevelFinished(const std::string& levelID);
    void OnTutorialEventFinished(Tutorial* tutorial);
    void CloseCurrentTutorial();
    void TakeDownAStepWithNothingLeftToShow();
    void FinishAStepWhoseCritterIsTaken();
    void KeepWhatIsLitInSight();
    /// Draws whoever stands in front of what the step lights see-through, and so the workers in `passing`, and each of
    /// them whole again once they no longer do or the step has gone.
    void SeeThroughWhoeverHides(const std::vector<std::pair<engine::Rect, Handle<engine::Object>>>& lit,
                                const std::vector<engine::Object*>& passing = {});
    void TakeDownCurrentTutorialUnrecorded();
    /// A guest walks in front of the spot left dirty that the step lights, over more than its edge: time stopped now
    /// would hold her there, over what the step teaches.
    static bool GuestWalksInFrontOfTheMess(const Tutorial& step);
    /// The step, not yet on show, goes down unseen. Of the chain under way, it takes the chain down with it: the
    /// chain's steps that have finished listen again, so that the whole chain comes again from its start.
    void StandDownWithItsChain(Tutorial& step);
    /// A step other than `step`, and not one that waits for the room to rest as well, is past its trigger and on its
    /// way to show.
    bool AnotherOnItsWay(const Tutorial& step);
    /// The step belongs to the chain under way.
    bool IsOfTheRunningChain(const Tutorial& step) const;
    /// Gives a whole spot the shape of its element; false when the element is not on the screen's interface.
    static bool FitSpotToElement(engine::Object& spot, engine::Object& element);
    /// Records the steps that the running chain has finished, and ends it.
    void FinishChain();
    void DropChain();

    std::vector<std::shared_ptr<Tutorial>> _tutorials;
    std::vector<Handle<Tutorial>> _finishedTutorialsOnLevel;
    Handle<Tutorial> _currentTutorial;
    engine::RoutineHandle _currentTutorialActivationRoutine;
    /// The steps whose activation is under way, each with its routine.
    std::vector<std::pair<Handle<Tutorial>, engine::RoutineHandle>> _onTheirWay;
    Handle<engine::Object> _dummyObject;
    Handle<engine::Object> _spotlightDefaultParent;
    int _spotlightDefaultSibling = 0;
    std::vector<Handle<engine::Object>> _availableSpotlights;
    std::vector<SpotOnTarget> _spotsOnTargets;
    /// The renderers drawn see-through, with the alpha each had.
    std::vector<std::pair<Handle<engine::Renderer>, float>> _seeThrough;
    Handle<engine::Object> _hintedInSight;
    std::map<std::string, std::vector<Action>> _specificActionsForTutorials;
};
