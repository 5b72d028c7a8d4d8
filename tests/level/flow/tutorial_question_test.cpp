#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item_view.h"
#include "level/world/operatives/operative.h"
#include "level/world/surroundings.h"
#include "support/game/player/level_player.h"
#include "ui/ui_manager.h"

TEST(TutorialQuestion, ComesBackWhenItsBubbleIsTakenAway) {
    Game game;
    game.StartLevel("9_1");
    game.RunSeconds(4);
    const int questionRow = M::LM()->currentTimeline->CurrentEventIndex();
    M::UI()->bubbleCanvas->HideAllBubbles();
    LevelPlayer(game).PlayUntil([&] { return M::LM()->currentTimeline->CurrentEventIndex() > questionRow; }, 5);
}

namespace {

Handle<Bubble> AskedQuestion() {
    for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
        if (bubble && bubble->IsActive() && !bubble->IsHiding() &&
            bubble->GetBubbleType() == BubbleType::TutorialQuestion) {
            return bubble;
        }
    }
    return nullptr;
}

bool Answered() {
    bool wanted = false;
    return M::LM()->GetCurrentShowTutorial(wanted);
}

}  // namespace

// The question comes up where the taps on the talk before it land: the shift behind it is shaded, and a tap on an
// answer in its first moments, meant for the talk, answers nothing.
TEST(TutorialQuestion, IsSetOffFromTheShiftAndLetsTheTapsOfItsFirstMomentsGoBy) {
    Game game;
    game.StartLevel("9_1");
    game.RunUntil([] { return AskedQuestion(); }, 5, "the question");
    const Handle<engine::Object> shade = M::UI()->bubbleCanvas->GetObject()->FindDescendant("QuestionShade");
    ASSERT_TRUE(shade);
    game.RunSeconds(0.05f);
    EXPECT_TRUE(shade->IsActive());
    const Handle<engine::Object> yes = AskedQuestion()->GetObject()->FindDescendant("Yes");
    ASSERT_TRUE(yes);

    game.Tap(yes.Get());
    game.RunSeconds(0.1f);
    EXPECT_FALSE(Answered()) << "a tap as the question came up";
    EXPECT_TRUE(AskedQuestion());

    game.RunSeconds(1);
    game.Tap(yes.Get());
    game.RunUntil([] { return Answered(); }, 2, "the answer");
    game.RunSeconds(1);
    EXPECT_FALSE(shade->IsActive());
}

namespace {

int ItemsOnTheTray() {
    int items = 0;
    for (const auto& slot : world::Tray()->itemViews) items += slot->CurrentItem() ? 1 : 0;
    return items;
}

}  // namespace

// In the first shift, whatever the answer to its question, a tray filled with teas that nobody wants can be emptied:
// a tap on a slot throws its tea away, as in every other shift.
TEST(TutorialQuestion, WhateverTheAnswerTheFirstShiftsTrayCanBeEmptied) {
    for (const bool lessons : {true, false}) {
        SCOPED_TRACE(lessons ? "lessons taken" : "lessons declined");
        Game game;
        game.StartLevel("9_1");
        game.RunUntil([] { return AskedQuestion(); }, 5, "the question");
        game.RunSeconds(1);
        game.Tap(AskedQuestion()->GetObject()->FindDescendant(lessons ? "Yes" : "No").Get());
        game.RunUntil([] { return Answered(); }, 2, "the answer");
        // Past the lessons, which show at their own pace and pass with a tap on what they point at.
        LevelPlayer(game).PlayUntil([] { return M::LM()->currentTimeline->CurrentEventIndex() >= 9; }, 120);
        LevelPlayer(game).PlayUntil([] { return !M::LM()->GetMainOperative()->IsBusy() && ItemsOnTheTray() == 0; }, 60);
        for (int tea = 0; tea < 3; ++tea) game.Tap("Tea");
        game.RunUntil([] { return ItemsOnTheTray() == 3 && !M::LM()->GetMainOperative()->IsBusy(); }, 20,
                      "a full tray");
        game.RunSeconds(0.5f);
        game.Tap(world::Tray()->GetSlot(0).Get());
        game.RunUntil([] { return ItemsOnTheTray() == 2; }, 3, "the tea thrown away");
    }
}
