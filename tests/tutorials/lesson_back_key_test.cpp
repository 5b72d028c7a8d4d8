// The back key is answered whatever lesson of a shift is up: it asks whether to leave, and "no" leaves the lesson as it
// was, the shift still held for it. A tap made in the same frame, as a key and a tap come close together on a busy
// device, does not swallow the key.

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"

#include "level/flow/level_manager.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

struct BackKeyLesson {
    const char* level;
    const char* step;
};
void PrintTo(const BackKeyLesson& lesson, std::ostream* out) { *out << lesson.step; }

/// The step of the level's lessons on show, or else the lesson of the interface that plays.
std::string LessonUp() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    if (step && step->PreparedForActivation()) return step->uniqueId;
    for (const Handle<UITutorialSequence>& sequence : M::IN()->UITutorialSequences) {
        if (sequence && M::UI()->buttonBlocker->blockerShown) return sequence->GetSequeneID();
    }
    return "";
}

class LessonBackKey : public testing::TestWithParam<BackKeyLesson> {};
INSTANTIATE_TEST_SUITE_P(, LessonBackKey,
                         testing::Values(BackKeyLesson{"3_1", "inn_towel"},    // a hand on a station
                                         BackKeyLesson{"1_1", "cafe_stars"},   // "Tap to continue" on the HUD
                                         BackKeyLesson{"1_1", "level_goal"}),  // all blocked but the goal's medal
                         testing::PrintToStringParamName());

TEST_P(LessonBackKey, AsksToLeaveAndNoLeavesTheLessonUp) {
    const BackKeyLesson lesson = GetParam();
    Game game;
    game.SetScreenSize(1024, 768);
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(lesson.level);
    LevelPlayer player(game);
    player.PlayUntil([&] { return LessonUp() == lesson.step; }, 300);
    game.RunSeconds(1);
    const float heldTime = engine::Time::Scale();
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.5f);
    ASSERT_TRUE(question->isOpen) << "the first press went unanswered";
    game.PressKey(engine::Key::Escape);  // "no"
    game.RunSeconds(0.5f);
    EXPECT_FALSE(question->isOpen);
    EXPECT_EQ(LessonUp(), lesson.step);
    EXPECT_EQ(engine::Time::Scale(), heldTime);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::GamePlay);

    // Released in the frame of the key: a tap on the middle of the room, where no lesson waits for one.
    game.PressAt(Vec2(engine::Screen::Size()) / 2.f);
    engine::Service<engine::Input>().Post(engine::input::PointerButton{false});
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.5f);
    EXPECT_TRUE(question->isOpen) << "the tap swallowed the key";
    game.Screenshot(std::string("lesson_back_key_") + lesson.step);
}

}  // namespace
