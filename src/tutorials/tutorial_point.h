#pragma once

#include "level/presentation/bubbles/bubble_speaker.h"

/// A place in a scene that tutorial bubbles are anchored to: its child "TutorialPoint", or else itself.
class TutorialPoint : public BubbleSpeaker {
public:
    TutorialPoint() { _bubblePointName = "TutorialPoint"; }

    Vec3 BubblePoint() override {
        const auto child = GetObject()->Find(_bubblePointName);
        return child ? child->Position() : Position();
    }
};
