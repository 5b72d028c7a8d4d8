#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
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
