#pragma once

#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/bubbles/bubble_types.h"

/// A place in a scene that tutorial bubbles are anchored to: its child "TutorialPoint", or else itself.
class TutorialPoint : public BubbleSpeaker {
public:
    TutorialPoint() { _bubblePointName = "TutorialPoint"; }

    void Describe(engine::Fields& fields) override;

    Vec3 BubblePoint() override {
        const auto child = GetObject()->Find(_bubblePointName);
        return child ? child->Position() : Position();
    }

    /// The bubble hangs from the point by its tail even with the tail down, pointing at what lies below the point.
    bool tail = false;

protected:
    void Update() override;

private:
    /// Where the point was last drawn, on the bubbles' canvas.
    Vec3 _drawnAt;
};

/// How a lesson's bubble looks, in a level, on the map or on a menu. A character says it from under the bubble's
/// tail. A point beside what the lesson explains speaks without one, unless it turns the tail to one side, to what it
/// explains there (`tipPlace`), or asks for it (`tail`).
BubbleType LessonBubbleType(const BubbleSpeaker& speaker);
