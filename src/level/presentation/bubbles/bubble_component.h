#pragma once

#include "engine/engine.h"

#include "level/presentation/bubbles/bubble_types.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

class Bubble;

/// Lays out a bubble for its type and draws what is particular to that type. It is made once for each bubble.
class BubbleComponent : public engine::Component {
public:
    virtual void SetBubble(Bubble* newBubble) { bubble = newBubble; }
    /// Runs at every show, and every frame for a customer who is waiting.
    virtual void ComponentSpecificUpdate() = 0;
    virtual void AnimateComponent() {}
    /// Called at every show; the subscriptions end when the bubble goes.
    virtual void SubscribeToEvents() {}

protected:
    void OnDisable() override;

    Handle<Bubble> bubble;
};

/// A plain bubble that fills with colour, from the tip upwards, as far as the speaker's mood reaches.
class BubbleComponentFill : public BubbleComponent {
public:
    void Describe(engine::Fields& fields) override;
    void ComponentSpecificUpdate() override;
    /// Chooses the colour at every show, since a booster may have begun or ended while the bubble was in the pool.
    void SubscribeToEvents() override;
    void SetFillColor(Color fc);

    Color fillColor;
    Color currentColor;
};

class BubbleComponentSimpleNoTip : public BubbleComponent {
public:
    void ComponentSpecificUpdate() override;
};

/// A roomy cloud.
class BubbleComponentMind : public BubbleComponent {
public:
    void Describe(engine::Fields& fields) override;
    void ComponentSpecificUpdate() override;

private:
    Asset<engine::Sprite> _mindBackground;
};

/// A round bubble that shows its icons one after another.
class BubbleComponentThought : public BubbleComponent {
public:
    void Describe(engine::Fields& fields) override;
    void ComponentSpecificUpdate() override;
    void SubscribeToEvents() override;
    void OnSetAlpha(float alpha);

private:
    void OnCreate() override;
    void Update() override;
    void ShowThought(int index);

    Handle<engine::Image> _roundedRI;
    Handle<engine::Image> _iconRI;
    Asset<engine::Sprite> _thoughtBackground;
    float _thoughtDelayBetweenSprites = 0.6f;
    int _thoughtIndex = 0;
    double _nextChangeTime = 0;
};

/// A question with a yes and a no button.
class BubbleComponentTutorialQuestion : public BubbleComponent {
public:
    void Describe(engine::Fields& fields) override;
    /// The layout is made here, for the question of that moment.
    void SetBubble(Bubble* newBubble) override;
    void ComponentSpecificUpdate() override;
    virtual void ManageTips();

private:
    void OnYes();
    void OnNo();

    Handle<engine::RectTransform> _tutorialButtonsContainerRT;
    Handle<engine::Button> _tutorialButtonYes;
    Handle<engine::Button> _tutorialButtonNo;
};

class BubbleComponentTutorialQuestionNoTip : public BubbleComponentTutorialQuestion {
public:
    void ManageTips() override;
};
