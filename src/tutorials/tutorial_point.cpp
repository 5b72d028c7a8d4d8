#include "tutorials/tutorial_point.h"

#include "level/world/actors/actor.h"

void TutorialPoint::Describe(engine::Fields& fields) {
    BubbleSpeaker::Describe(fields);
    fields("tail", tail);
}

BubbleType LessonBubbleType(const BubbleSpeaker& speaker) {
    if (speaker.GetComponent<Actor>() || speaker.tipPlace != BubbleTipPlace::Down) return BubbleType::Simple;
    const Handle<TutorialPoint> point = speaker.GetComponent<TutorialPoint>();
    return point && point->tail ? BubbleType::Simple : BubbleType::SimpleNoTip;
}
