// The hint that points at a tray slot to make room says nothing of why: the first time it would, a newcomer is told in
// words what a tap on a slot does; once that has been taught, the bare arrow is enough.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/world/operatives/operative.h"
#include "profile/player_profile.h"
#include "support/game/bubble_saying.h"
#include "support/game/player/level_player.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/hints/hint_search.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"

namespace {

/// The hint's own pointer stands on a slot of the tray, with no lesson to go with it.
bool BareArrowOnASlot() {
    const Handle<HintManager> hints = M::HM();
    const Handle<HintPointer> pointer = hints && hints->Initialized() ? hints->Pointer() : nullptr;
    return pointer && pointer->IsActive() && HintSearch::IsTraySlot(pointer->currentHintTarget);
}

Handle<engine::Object> AwaitedByAHint() {
    Handle<TimelineEvent> hint;
    Handle<engine::Object> object;
    M::IN()->GetTutorialBlocker(hint, object);
    return hint ? object : nullptr;
}

bool TrayFull() {
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    return odile->InventoryCount() >= odile->InventorySize();
}

TEST(FullTray, TheFirstSlotPointedAtToMakeRoomComesWithItsWords) {
    Game game({.edition = Edition::Premium});
    game.RunUntilContent(ContentType::MainMenu);
    const std::string words = M::LANG()->Item("hint_tray_full");
    game.StartLevel("1_1");
    LevelPlayer(game, Pace::Idle).PlayUntil([] { return M::TutorialManager()->LessonOnShow(); }, 120);  // the stars
    LevelPlayer(game).FollowTutorials();

    // Cocoa, which the first guests do not want, fills the tray; then the player waits, stuck, for the guest who
    // wants tea to grow impatient. No pick is turned away, so only the hint can bring the tray's lesson.
    for (int cup = 0; cup < 3; ++cup) game.Tap("Cocoa");
    LevelPlayer idle(game, Pace::Idle);
    idle.PlayUntil(TrayFull, 20);
    bool bareFirst = false;
    idle.PlayUntil(
        [&] {
            bareFirst = bareFirst || (BareArrowOnASlot() && !BubbleSaying(words));
            return bareFirst || BubbleSaying(words);
        },
        120);
    game.Screenshot("full_tray_first_time");
    ASSERT_FALSE(bareFirst) << "the hint's bare arrow came on a slot before the tray's words";
    const Handle<engine::Object> slot = AwaitedByAHint();
    ASSERT_TRUE(slot && HintSearch::IsTraySlot(slot->GetComponent<engine::Button>()))
        << "the lesson waits for no tap on a slot";
    EXPECT_FALSE(BareArrowOnASlot()) << "the hint's arrow stands beside the lesson's";
    game.RunSeconds(2);
    game.Tap(slot);
    game.RunUntil([&] { return !BubbleSaying(words); }, 5, "the lesson passed");
    EXPECT_TRUE(
        engine::Contains(M::PP()->GetSeenUITutorials(), std::string(PlayerProfile::kMetHintPrefix) + "hint_tray_full"));

    // Taught: the next full tray with something to spare gets the bare arrow, and no words.
    game.RunUntil([] { return !TrayFull(); }, 5, "the slot emptied");
    game.Tap("Cocoa");
    idle.PlayUntil(BareArrowOnASlot, 120);
    game.Screenshot("full_tray_taught");
    EXPECT_FALSE(BubbleSaying(words)) << "the lesson came again";
    EXPECT_FALSE(AwaitedByAHint());
}

}  // namespace
