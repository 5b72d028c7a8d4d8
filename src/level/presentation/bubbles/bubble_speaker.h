#pragma once

#include "engine/engine.h"

#include "level/presentation/bubbles/bubble_types.h"

class Bubble;

/// Marks something that bubbles belong to, and supplies the point that they stand on.
class BubbleSpeaker : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init();

    /// In the world. A customer at an order target speaks from that target's point.
    virtual Vec3 BubblePoint();
    bool HasBubblePointChild() const;
    /// The speaker of the order target that this speaker's customer is at.
    Handle<BubbleSpeaker> OrderTargetSpeaker() const;

    /// Sends the bubble to the bubble point: as the alignment does, or else by a tween of its own.
    void UpdateBubblePosition(bool withoutMoveTo, bool forceChangePosition);
    /// The previous speaker is not told.
    void StealBubble(Bubble* bubbleSource);

    /// On an order target, it holds for the customers at the target too.
    BubbleTipPlace tipPlace = BubbleTipPlace::Down;
    /// The widest that the lines of its bubbles run, for a speaker beside something that a bubble of the usual width
    /// would cover; 0 keeps the bubble's own.
    int textWidth = 0;
    /// With the tip at a side, the body hangs from the tip by its upper part instead of standing level with it, and
    /// grows downwards as its words run to more lines: it keeps off what lies above the point, such as a face.
    bool hangFromTip = false;
    Handle<Bubble> bubble;
    Handle<engine::Object> bubblePointTransform;
    Handle<engine::Object> defaultBubblePointTransform;

protected:
    void Start() override;
    void Update() override;

    std::string _bubblePointName = "BubblePoint";

private:
    Handle<engine::Object> OwnBubblePoint();

    Vec3 _previousPosition;
    bool _initialized = false;
};
