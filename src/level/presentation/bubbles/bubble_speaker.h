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
    /// The size of its bubbles' words, for a speaker whose room holds fewer lines than the words would run to at the
    /// bubble's own size; 0 keeps the bubble's own.
    int textSize = 0;
    /// With the tip at a side, the body hangs from the tip by its upper part instead of standing level with it, and
    /// grows downwards as its words run to more lines: it keeps off what lies above the point, such as a face.
    bool hangFromTip = false;
    /// With the tip above the body, where along the body's upper edge it stands, from the left: a body that hangs below
    /// something narrow beside another thing can reach out past the other.
    float tipAlong = 0.5f;
    /// Its bubbles' words go up or down just enough to keep off what the room marks `KeptInSight`, as they keep off
    /// the workers' faces. Only for a speaker whose tail still reaches what it explains from there: a bubble moved off
    /// its point takes its tail along.
    bool keepsMarkedInSight = false;
    /// With the tip above the body and `keepsMarkedInSight`, how far to either side, on the canvas, its bubbles may go,
    /// tail and all, to leave the room's stations in sight as well: as far as the tail still points at what it
    /// explains from there. 0 keeps them where they hang.
    float slideReach = 0;
    /// With `slideReach`, what the tail points up at: where no slide within reach leaves the stations in sight, as on
    /// a screen more than twice as wide as high, whose counter's end stands under the whole goal, the words take
    /// narrower lines beside the stations, their tail anywhere under this that stays on their body.
    Handle<engine::Object> tailUnder;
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

/// Something drawn into the room that a lesson's words keep off as they keep off the workers' faces, going up or down
/// just enough, when said from a point that asks for it (`keepsMarkedInSight`): the café's chalkboard and wall clock,
/// which the HUD, keeping to the screen's corner while the room is centred, would have them cover on one shape of
/// screen or another.
class KeptInSight : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// In world units, centred on the object.
    Vec2 size{1, 1};
};
