#pragma once

#include "engine/engine.h"

/// Moves bubbles sideways so that they keep clear of each other and stay within the canvas. Each of its passes deals
/// only with a bubble's first overlap, so a crowd may still overlap; in return bubbles stay near their speakers.
class BubbleAlignment {
public:
    explicit BubbleAlignment(const engine::Rect& canvas) : _canvas(canvas) {}

    /// A bubble is modelled as a rectangle centred on its speaker's point, though its body stands on that point.
    void Add(const engine::Rect& rect);
    /// Where the bubbles belong, in the order they were added.
    std::vector<Vec2> Resolve();

    /// Rectangles that only touch do not intersect. `area` becomes the overlap.
    static bool Intersects(const engine::Rect& r1, const engine::Rect& r2, engine::Rect& area);

private:
    struct Participant {
        bool IsFree() const { return canBePushed && !settled; }
        void PutLeftEdgeAt(float x);
        void PutRightEdgeAt(float x);

        engine::Rect rect;
        float speakerX;
        bool canBePushed = true;
        bool settled = false;
    };

    void SeparateBackwards();
    void PushFromFixed();
    void YieldToFixed();
    void SeparateTheRest();

    /// The nearest one that overlaps it, among those before it (step -1) or after it (step 1).
    Participant* FirstOverlapping(int index, int step);
    void FitToCanvas(Participant& bubble) const;
    static void ConstrictRect(Participant& moved, const Participant& fixed);
    static void SplitAtOverlap(Participant& judged, Participant& other);

    engine::Rect _canvas;
    std::vector<Participant> _participants;
};
