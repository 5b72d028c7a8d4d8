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

bool Seen(const char* lesson) { return engine::Contains(M::PP()->GetSeenUITutorials(), std::string(lesson)); }

/// The fourth café shift of the free edition, begun from the map with a booster to spare for the slot's lesson, which
/// comes some seconds after the paper's lesson has been answered, once Odile stands idle.
class FourthCafeShift : public MapVisit {
public:
    FourthCafeShift() : MapVisit(Edition::FreeToPlay, "1_4", {}, UseBareLevelScreens) {
        M::PP()->AddBooster("frost", 1);
        M::PP()->SetSeenUITutorial("cafe_booster_use");
        TapAndSettle("CafeMarker/Sign");
        TapAndSettle("1_4");
        TapAt(Game::ScreenPointOf(Game::Find("Start")));
        RunUntilContent(ContentType::GamePlay);
        afterEachFrame = [this] {
            if (_sincePaper >= 0) {
                ++_sincePaper;
            } else if (Seen("cafe_paper")) {
                _sincePaper = 0;
            }
            if (_slotsLessonAt < 0 && LessonOnShow() == "cafe_booster_empty") _slotsLessonAt = _sincePaper;
            if (onFrame) onFrame();
        };
    }
    ~FourthCafeShift() override { afterEachFrame = nullptr; }

    /// Frames since the one in which the paper's lesson was answered; -1 before.
    int SincePaper() const { return _sincePaper; }
    /// The frame, counted so, in which the slot's lesson came up; -1 before.
    int SlotsLessonAt() const { return _slotsLessonAt; }
    /// Called after each frame, once the frames have been counted.
    std::function<void()> onFrame;

private:
    int _sincePaper = -1;
    int _slotsLessonAt = -1;
};

/// When the achievement is won, in frames from the one in which the slot's lesson comes up: just before, so that its
/// message is on show as the lesson comes up, or later, while the lesson stands.
struct Unlock : NamedCase {
    int framesFromTheLesson;
};

class ToastAndBoosterSlotLesson : public testing::TestWithParam<Unlock> {};
INSTANTIATE_TEST_SUITE_P(, ToastAndBoosterSlotLesson,
                         testing::Values(Unlock{{"AsTheLessonComes"}, -30}, Unlock{{"WhileItStands"}, 60}), ByCaseName);

TEST_P(ToastAndBoosterSlotLesson, TheMessageWaitsForTheLessonToGo) {
    // A play of the shift without the achievement tells in which frame the lesson comes; the shift plays alike each
    // time, so the achievement can be won a set number of frames before it.
    int lessonAt = -1;
    {
        FourthCafeShift rehearsal;
        LevelPlayer(rehearsal).PlayUntil([&] { return rehearsal.SlotsLessonAt() >= 0; }, 200);
        lessonAt = rehearsal.SlotsLessonAt();
    }
    const int unlockAt = lessonAt + GetParam().framesFromTheLesson;
    ASSERT_GT(unlockAt, 0);

    FourthCafeShift game;
    const Handle<AchievementsMessagePopup> message =
        M::UI()->achievementsMessagePopup.GetHandle().As<AchievementsMessagePopup>();
    ASSERT_TRUE(message);
    const Handle<Achievement> won = M::CFG()->achievementConfig->achievements.front();
    bool shownBefore = false, shownAsItCame = false, overTheLesson = false, shot = false, shownAfter = false;
    game.onFrame = [&] {
        const bool shown = message->isOpen && message->IsVisible();
        if (game.SincePaper() == unlockAt) won->Unlock(true);
        if (game.SlotsLessonAt() < 0) shownBefore = shown;
        if (game.SincePaper() == game.SlotsLessonAt()) shownAsItCame = shownBefore;
        shownAfter = shownAfter || (shown && Seen("cafe_booster_empty"));
        if (shown && LessonOnShow() == "cafe_booster_empty") {
            overTheLesson = true;
            if (!std::exchange(shot, true)) game.Screenshot("toast_over_the_booster_slot_lesson");
        }
    };
    LevelPlayer player(game);
    player.PlayUntil([&] { return game.SlotsLessonAt() >= 0; }, 200);
    ASSERT_EQ(game.SlotsLessonAt(), lessonAt) << "the shift went otherwise than in its rehearsal";
    game.RunUntil([&] { return game.SincePaper() > unlockAt; }, 5, "the achievement");
    game.RunSeconds(1.5f);
    if (GetParam().framesFromTheLesson < 0) ASSERT_TRUE(shownAsItCame) << "the message was not up as the lesson came";
    game.Screenshot(fmt::format("booster_slot_lesson_with_a_toast_waiting_{}", GetParam().name));
    EXPECT_EQ(LessonOnShow(), "cafe_booster_empty");
    game.TapAt(Game::ScreenPointOf(M::UI()->buttonBlocker->GetExceptionButton()->GetObject()));
    EXPECT_FALSE(overTheLesson) << "the message stood over the lesson";
    // The slot's tap opens the boosters' choice with its own lesson, which the message waits for as well.
    player.FollowTutorials();
    game.RunUntil([&] { return shownAfter; }, 10, "the message once the lessons went");
}

}  // namespace
