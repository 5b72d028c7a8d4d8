#pragma once

#include "engine/engine.h"

#include "level/presentation/bubbles/bubble_types.h"

class Bubble;
class BubbleSpeaker;

/// The layer that bubbles are shown on. It reuses them, and keeps them apart and within its rectangle.
class BubbleCanvas : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // Showing. A speaker's earlier bubble is removed; without a speaker the bubble stands at the world's origin.
    Handle<Bubble> ShowBubble(BubbleSpeaker* bs, const BubbleContent& arg, BubbleType type = BubbleType::Simple,
                              BubbleTipType tipType = BubbleTipType::Simple, bool flipH = false, bool flipV = false,
                              Action openAnimationFinishCallback = {}, bool tryTakeFromPool = true,
                              bool isCheckoutBubble = false);
    /// It stays until the player taps.
    Handle<Bubble> ShowStoryBubble(BubbleSpeaker* bs, const BubbleContent& arg, BubbleType type = BubbleType::Simple,
                                   BubbleTipType tipType = BubbleTipType::Simple, bool flipH = false,
                                   bool flipV = false);
    Handle<Bubble> ShowTutorialBubble(BubbleSpeaker* bs, const BubbleContent& arg, BubbleType bubbleType,
                                      Action onAnimationFinish = {});
    /// A script's question whether to teach something stands open.
    bool Asking() const;
    Handle<Bubble> ShowTutorialQuestion(const BubbleContent& arg, Action yes, Action no, BubbleSpeaker* bubbleSpeaker,
                                        BubbleType bubbleType);
    /// Only the first answer to a question counts.
    void TutorialYes() { Answer(_tutorialYes); }
    void TutorialNo() { Answer(_tutorialNo); }

    // All bubbles
    void AlignBubbles(bool onLateUpdate = false, bool forceChangePosition = false);
    std::vector<engine::Rect> BodiesAtTheirPlaces() const;
    /// On the screen; none for one that is not on show.
    std::optional<engine::Rect> BodyAtItsPlace(const Bubble& bubble) const;
    /// Without their closing animations.
    void HideAllBubbles();
    void DestroyAllBubbles();
    void ShowAllBubbles();
    void RefreshBubbles();
    /// Where the bubbles on show are on the screen, for what must not cover them.
    std::vector<engine::Rect> ShownBubbleBounds() const;

    // The canvas's own units
    Vec3 GetLocalPointByWorldPoint(Vec3 point) const;
    /// Where the speaker's bubble point is drawn, on the canvas: a point of a minigame in a popup as its frame shows
    /// it.
    Vec3 AnchorOf(BubbleSpeaker* speaker) const;
    static engine::Rect GetLocalRectByLocalPoint(const Bubble* b, Vec3 localPoint);
    void RefreshCanvas();
    void OnScreenSizeChange() { StartRoutine(RefreshBubbleCanvas()); }

    /// In the order they were first shown; those that are inactive are the pool.
    std::vector<Handle<Bubble>> bubbles;
    std::vector<Handle<BubbleSpeaker>> bubbleSpekers;

private:
    void Start() override;
    void LateUpdate() override;
    void SeeOdileThroughBubbles();
    Routine RefreshBubbleCanvas();

    Handle<Bubble> TakeBubbleFromPool(BubbleType bubbleType, BubbleTipType tipType, bool tryTakeFromPool);
    /// The part of the canvas that bubbles may take.
    engine::Rect RoomForBubbles() const;
    /// On the canvas: the workers' faces, and with `withTheMarked` whatever the room marks as kept in sight.
    std::vector<engine::Rect> WhatLessonsKeepOff(bool withTheMarked) const;
    std::vector<engine::Rect> StationsOnTheCanvas() const;
    /// Where the pivot of words hung from `point` by a tail turned up goes for them to stand beside the stations that
    /// they cover where they hang (`hangsAt`), in narrower lines, with their tail still under what it points at; none
    /// where no side of those stations holds them and hides less.
    std::optional<Vec2> AsideUnder(Bubble& bubble, Vec2 point, Vec2 hangsAt, const std::vector<engine::Rect>& keptOff,
                                   const std::vector<engine::Rect>& others);
    /// On the canvas: the arrows of the menus' lessons on show, all through their bob.
    std::vector<engine::Rect> LessonArrows() const;
    void Answer(Action answer);
    /// Dims what lies behind the bubbles for as long as a question is asked.
    void ShadeForQuestion();

    Handle<Bubble> _bubbleTemplate;
    /// Behind every bubble of the canvas; a tap on it goes nowhere.
    Handle<engine::Object> _questionShade;
    engine::Rect _canvasR;
    Action _tutorialYes;
    Action _tutorialNo;
    bool _mustAlign = false;
};
