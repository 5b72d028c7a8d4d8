// What a lesson has taught in one play of a shift is known in the next, stored with the lessons seen: neither its hint
// nor the tag that marked the new thing comes back.

#include <gmock/gmock.h>

#include "engine/scene/lookup.h"
#include "engine/widgets/button.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "support/game/bubble_saying.h"
#include "support/game/player/level_player.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

int NewTags() { return engine::Count(engine::FindAllOfType<NewItemPopup>()); }

void PlayOnce(Game& game, const std::string& level, const std::function<void()>& watch = nullptr) {
    game.StartLevel(level, 0);
    LevelPlayer player(game);
    player.PlayUntil([&] {
        if (watch) watch();
        return M::UI()->summaryPopup->isOpen || M::LM()->LevelID() != level;
    });
}

TEST(LessonsMet, TheDirtyTablesHintIsNotShownAgainOnTheNextPlayOfTheShift) {
    Game game({.edition = Edition::Premium});
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    M::PP()->SetCurrentName("Ada");
    const std::string words = M::LANG()->Item("tutorial_clean");
    bool shown = false;
    const auto watch = [&] { shown = shown || BubbleSaying(words); };
    PlayOnce(game, "1_1", watch);
    ASSERT_TRUE(shown) << "the first play never met a dirty table";

    shown = false;
    PlayOnce(game, "1_1", watch);
    EXPECT_FALSE(shown) << "the hint came again";
}

TEST(LessonsMet, TheOvensNewTagStaysAwayOnceTheOvenHasBeenTaught) {
    Game game({.edition = Edition::Premium});
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    M::PP()->SetCurrentName("Ada");
    game.StartLevel("1_2", 0);
    game.RunSeconds(1);
    ASSERT_GT(NewTags(), 0) << "the oven is new in this shift";
    // The tag waits unseen while the goal and the lesson stand; the lesson that lights the oven takes it down, so it
    // does not unfold over the oven once the lesson lets time run.
    const std::string words = M::LANG()->Item("tut_cafe_oven");
    LevelPlayer player(game);
    player.PlayUntil([&] { return BubbleSaying(words); }, 120);
    game.RunFrames(2);
    EXPECT_EQ(NewTags(), 0) << "the oven's tag outlived its lesson";
    player.PlayUntil([] { return engine::Contains(M::PP()->GetSeenUITutorials(), "cafe_oven"); }, 120);
    game.RunSeconds(2);
    game.Screenshot("oven_lesson_over");
    EXPECT_EQ(NewTags(), 0);

    game.StartLevel("1_2", 0);
    game.RunSeconds(3);
    EXPECT_EQ(NewTags(), 0);
}

// The back key takes the oven's lesson down before it is answered, and the shift is left: the oven has not been
// taught, so its tag comes again in the next play, with the lesson.
TEST(LessonsMet, TheOvensNewTagComesBackWhenItsLessonWasLeftUnanswered) {
    Game game({.edition = Edition::Premium});
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    M::PP()->SetCurrentName("Ada");
    game.StartLevel("1_2", 0);
    const std::string words = M::LANG()->Item("tut_cafe_oven");
    LevelPlayer player(game);
    player.PlayUntil([&] { return BubbleSaying(words); }, 120);
    game.RunFrames(2);
    ASSERT_EQ(NewTags(), 0) << "the lesson left the oven's tag standing";
    game.PressKey(engine::Key::Escape);
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    game.RunUntil([&] { return question->isOpen; }, 2, "the question whether to leave");
    game.RunSeconds(0.5f);
    game.Tap(question->confirmButton);
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::GamePlay; }, 10, "the way out");
    for (const std::string& seen : M::PP()->GetSeenUITutorials()) {
        EXPECT_FALSE(seen.starts_with(PlayerProfile::kKnownItemPrefix)) << seen;
    }

    game.StartLevel("1_2", 0);
    game.RunSeconds(1);
    EXPECT_GT(NewTags(), 0) << "the oven's tag stays away though its lesson was never answered";
}

// The tray's lesson, which each of the first café shifts carries for a newcomer who has not yet met a full tray with
// something to spare, is taught once: neither a restart of the shift that taught it nor a later shift says it again,
// though the tray is filled so there too.
TEST(LessonsMet, TheFullTraysLessonIsTaughtOnceForEveryShiftThatCarriesIt) {
    Game game({.edition = Edition::Premium});
    game.RunUntilContent(ContentType::MainMenu);
    const std::string words = M::LANG()->Item("hint_tray_full");
    int refused = 0;
    M::EM()->InventoryFull.Subscribe(M::LM(), [&] { ++refused; });
    const auto awaited = [] {
        Handle<TimelineEvent> hint;
        Handle<engine::Object> object;
        M::IN()->GetTutorialBlocker(hint, object);
        return hint ? object : nullptr;
    };
    const auto fill = [&](std::initializer_list<const char*> stations) {
        refused = 0;
        for (const char* station : stations) game.Tap(station);
        game.RunUntil([&] { return refused > 0; }, 10, "a pick refused for a full tray");
        game.RunSeconds(1);
    };

    game.StartLevel("1_1");
    LevelPlayer(game, Pace::Idle).PlayUntil([] { return M::TutorialManager()->LessonOnShow(); }, 120);  // the stars
    LevelPlayer(game).FollowTutorials();
    fill({"Cocoa", "Cocoa", "Cocoa", "Sandwich"});
    ASSERT_TRUE(BubbleSaying(words)) << "the first shift did not teach the full tray";
    game.RunSeconds(0.5f);
    const Handle<engine::Object> slot = awaited();
    ASSERT_TRUE(slot && slot->Name().starts_with("Slot_0"));
    game.Tap(slot);
    game.RunUntil([&] { return !BubbleSaying(words); }, 5, "the lesson passed");

    // Played again from its start.
    game.StartLevel("1_1");
    game.RunSeconds(3);
    LevelPlayer(game).FollowTutorials();
    fill({"Cocoa", "Cocoa", "Cocoa", "Sandwich"});
    EXPECT_FALSE(BubbleSaying(words)) << "the lesson came again in a new play of its shift";

    // The third shift, whose own lessons on the tart and the basket come first.
    game.StartLevel("1_3");
    for (const std::string lesson : {"cafe_tart", "cafe_basket"}) {
        game.RunUntil(
            [&] {
                return M::TutorialManager()->LessonOnShow() || engine::Contains(M::PP()->GetSeenUITutorials(), lesson);
            },
            60, lesson);
        LevelPlayer(game).FollowTutorials();
    }
    fill({"Tea", "Cocoa", "Sandwich", "Tea"});
    EXPECT_FALSE(BubbleSaying(words)) << "a later shift taught the full tray again";
    EXPECT_FALSE(awaited()) << "a hint waits for a tap on the tray";
}

}  // namespace
