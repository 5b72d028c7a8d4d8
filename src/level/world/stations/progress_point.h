#pragma once

#include "engine/engine.h"

#include "level/world/stations/operative_target.h"

namespace engine {
class Slider;
}

class Bubble;
class BubbleSpeaker;

/// A station whose job fills a bar over several visits, and moves its stageable on as it does.
class ProgressPoint : public OperativeTarget {
public:
    void Describe(engine::Fields& fields) override;

    void Init();
    void Show(bool show);
    Routine showBubble();

    void Interact(PathWalker* walker, Action onFinish) override;
    /// Works until the bar is full, the work is interrupted or the operative is given something else to do.
    Routine Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> mechanics) override;
    void OnFullProgress();

    void ActivateHelpers();
    void PlayHelpersPostInteractionAnimation();
    static void StopHelpingActor(const std::string& helpingActorPostInteractionAnimation, Actor* helpingActor);

    /// From 0 to 1, kept between visits.
    float progress = 0;
    float progressSpeed = 0.1f;
    Handle<engine::Slider> progressBar;
    /// Where the operative goes at an interruption. Without one it idles.
    Handle<OperativeTarget> interruptTarget;
    /// Ascending.
    std::vector<float> interruptProgressValues;
    int currentInterruptProgressIndex = 0;

private:
    void OnDisable() override;
    void Update() override;
    /// The bar stands while the job is under way, outside a story.
    void ShowBar(bool shown);

    float NextStageThreshold() const;
    void StepStage();
    void Advance();
    bool InterruptionIsDue() const;
    void Interrupt(Operative& worker);

    Action _onFinish;
    int _currentStageIndex = 0;
    Handle<BubbleSpeaker> _bubbleSpeaker;
    Handle<Bubble> _bubble;
    bool _barShown = false;
};
