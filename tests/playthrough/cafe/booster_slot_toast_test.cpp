// An achievement won as the fourth café shift's lesson on the empty booster slot comes up waits for the lesson to go:
// the message would stand over the slot and the lesson's words, held there by the lesson's stopped time.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "goals/achievements/achievement.h"
#include "goals/achievements/achievements_config.h"
#include "goals/achievements/achievements_message_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "support/game/bare_screens.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "support/named_case.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

std::string LessonOnShow() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

/// When, from the paper's lesson answered, the achievement is won: just before the slot's lesson, which follows that
/// answer by a second and a half, so that its message would still show as the lesson comes up, or later, while the
/// lesson stands.
struct Unlock : NamedCase {
    float after;
};

class ToastAndBoosterSlotLesson : public testing::TestWithParam<Unlock> {};
INSTANTIATE_TEST_SUITE_P(, ToastAndBoosterSlotLesson,
                         testing::Values(Unlock{{"AsTheLessonComes"}, 1}, Unlock{{"WhileItStands"}, 3}), ByCaseName);

TEST_P(ToastAndBoosterSlotLesson, TheMessageWaitsForTheLessonToGo) {
    MapVisit game(Edition::FreeToPlay, "1_4", {}, UseBareLevelScreens);
    M::PP()->AddBooster("frost", 1);
    M::PP()->SetSeenUITutorial("cafe_booster_use");
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_4");
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunUntilContent(ContentType::GamePlay);
    const Handle<AchievementsMessagePopup> message =
        M::UI()->achievementsMessagePopup.GetHandle().As<AchievementsMessagePopup>();
    ASSERT_TRUE(message);
    const Handle<Achievement> won = M::CFG()->achievementConfig->achievements.front();
    double paperAnswered = -1;
    bool unlocked = false, overTheLesson = false, shot = false, shownAfter = false;
    game.afterEachFrame = [&] {
        if (paperAnswered < 0 && engine::Contains(M::PP()->GetSeenUITutorials(), std::string("cafe_paper"))) {
            paperAnswered = engine::Time::RealNow();
        }
        if (!unlocked && paperAnswered >= 0 && engine::Time::RealNow() - paperAnswered >= GetParam().after) {
            unlocked = true;
            won->Unlock(true);
        }
        const bool shown = message->isOpen && message->IsVisible();
        shownAfter = shownAfter || (shown && engine::Contains(M::PP()->GetSeenUITutorials(), "cafe_booster_empty"));
        if (shown && LessonOnShow() == "cafe_booster_empty") {
            overTheLesson = true;
            if (!std::exchange(shot, true)) game.Screenshot("toast_over_the_booster_slot_lesson");
        }
    };
    LevelPlayer player(game);
    player.PlayUntil([] { return LessonOnShow() == "cafe_booster_empty"; }, 200);
    game.RunSeconds(GetParam().after + 1.5f);
    ASSERT_TRUE(unlocked);
    game.Screenshot(fmt::format("booster_slot_lesson_with_a_toast_waiting_{}", GetParam().name));
    EXPECT_EQ(LessonOnShow(), "cafe_booster_empty");
    game.TapAt(Game::ScreenPointOf(M::UI()->buttonBlocker->GetExceptionButton()->GetObject()));
    EXPECT_FALSE(overTheLesson) << "the message stood over the lesson";
    // The slot's tap opens the boosters' choice with its own lesson, which the message waits for as well.
    player.FollowTutorials();
    game.RunUntil([&] { return shownAfter; }, 10, "the message once the lessons went");
    game.afterEachFrame = nullptr;
}

}  // namespace
