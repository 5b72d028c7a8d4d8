// What a lesson has taught in one play of a shift is known in the next, stored with the lessons seen: neither its hint
// nor the tag that marked the new thing comes back.

#include <gmock/gmock.h>

#include "engine/scene/lookup.h"
#include "engine/widgets/button.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "support/game/bubble_saying.h"
#include "support/game/player/level_player.h"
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

}  // namespace
