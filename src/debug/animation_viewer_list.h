#pragma once

#include "engine/engine.h"

namespace engine {
class Button;
class ScrollRect;
class SkeletonData;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Root {
class Button;
}

/// One animation of the viewer, looping above its name.
class AnimationViewerSlot : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetAnimation(Asset<engine::SkeletonData> skeletonData, const std::string& animation);
    /// Widens the slot for an animation that never reaches left of its origin.
    void MeasureViewport();
    void CopyAnimationNameToClipboard();

    Handle<engine::SkeletonGraphic> skeletonGraphic;
    Handle<engine::Text> animationName;
    Handle<engine::Button> copyButton;

private:
    void Start() override;
};

/// The viewer's row for one facing of one actor. A tap on an arrow turns a page; holding it scrolls.
class AnimationViewerList : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void TurnPage(int direction);

    Handle<engine::Object> contentTransform;
    Handle<Root::Button> closeButton, forwardButton, rewindButton;
    std::string actorName;
    std::string skeletonName;  // its index, as text
    std::vector<Handle<AnimationViewerSlot>> slots;
    float scrollVelocity = 100;

private:
    void Start() override;
    void Update() override;

    Handle<engine::ScrollRect> _scrollArea;
    float _widthInUnits = 0;
    float _clickTimer = 0;
    float _clickTimerThreshold = 0.25f;
    int _previousDirection = 0;
};
