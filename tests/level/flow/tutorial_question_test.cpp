#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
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
