#include "tutorials/tutorial_point.h"

#include "core/m.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/world/actors/actor.h"
#include "ui/ui_manager.h"

void TutorialPoint::Describe(engine::Fields& fields) {
    BubbleSpeaker::Describe(fields);
    fields("tail", tail);
}

// A point in a minigame's frame moves on the screen as the frame springs open, though it stands still in the world:
// its bubble follows it there.
void TutorialPoint::Update() {
    BubbleSpeaker::Update();
    if (!bubble) return;
    const Handle<BubbleCanvas> canvas = bubble->GetComponentInParent<BubbleCanvas>();
    if (!canvas) return;
    const Vec3 drawn = canvas->AnchorOf(this);
    if (std::exchange(_drawnAt, drawn) != drawn) canvas->AlignBubbles(true, false);
}

BubbleType LessonBubbleType(const BubbleSpeaker& speaker) {
    if (speaker.GetComponent<Actor>() || speaker.tipPlace != BubbleTipPlace::Down) return BubbleType::Simple;
    const Handle<TutorialPoint> point = speaker.GetComponent<TutorialPoint>();
    return point && point->tail ? BubbleType::Simple : BubbleType::SimpleNoTip;
}
