#include <gmock/gmock.h>

#include "engine/widgets/button.h"

#include "core/c.h"
#include "economy/payment/payment_popup.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// The ways a player leaves a shift, and the developer panel's map button.
enum class Way { PauseMenu, BackKey, Lost, Panel };
void PrintTo(Way way, std::ostream* out) { *out << engine::EnumName(way); }

/// The moment of the scales' lesson at which the shift is left.
enum class Moment {
    /// A guest waits at the scales, and the lesson counts down its delay.
    OnItsWay,
    /// The lesson is up.
    OnShow,
    /// A guest of the shift reaches the scales under the curtain, as the room fades out after the leave.
    UnderTheCurtain,
};
void PrintTo(Moment moment, std::ostream* out) { *out << engine::EnumName(moment); }

bool Prepared(const std::string& id) {
    const auto& steps = M::TutorialManager()->Tutorials();
    const auto found = std::ranges::find(steps, id, [](const auto& step) { return step->uniqueId; });
    return found != steps.end() && (*found)->PreparedForActivation();
}

/// Any step of the table that is on its way or up.
std::string StepUnderWay() {
    for (const auto& step : M::TutorialManager()->Tutorials())
        if (step->PreparedForActivation()) return step->uniqueId;
    return "";
}

void Leave(Game& game, Way way) {
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    switch (way) {
        case Way::PauseMenu:
            game.Tap(M::UI()->gamePlayMenu->currentHUD->menuButton);
            game.RunSeconds(0.5f);
            game.Tap(M::UI()->settingsPopup->mapButton);
            game.RunUntil([&] { return question->isOpen; }, 5, "the question whether to leave");
            game.RunSeconds(0.5f);
            return game.Tap(question->confirmButton);
        case Way::BackKey:
            game.PressKey(engine::Key::Escape);
            game.RunUntil([&] { return question->isOpen; }, 5, "the question whether to leave");
            game.RunSeconds(0.5f);
            return game.Tap(question->confirmButton);
        case Way::Lost: {
            // The shift's clock runs out: the level asks whether to buy more time, and the player gives up.
            M::LM()->currentTimeline->FailLevel(false);
            const Handle<PaymentPopup> offer = M::UI()->paymentPopup;
            game.RunUntil([&] { return offer->isOpen; }, 5, "the offer of more time");
            game.RunSeconds(0.5f);
            return game.Tap(offer->cancelButton);
        }
        case Way::Panel: return M::MM()->PlayContent(ContentType::MapMenu, M::MM()->GetContentType(), true);
    }
}

}  // namespace

// Nothing of a shift's lessons comes after the shift is left, whichever way it is left and whatever its lesson is
// doing then: waiting out its delay, up on the screen, or only set off by a guest who walks on under the curtain as the
// room fades out. The map then shows its own lesson and nothing else.
class LeavingAShift : public testing::TestWithParam<std::tuple<Way, Moment>> {};

/// Seconds from the start of the shift to the first guest who waits at the scales.
float UntilAGuestWaitsAtTheScales(Edition edition) {
    Game game({.edition = edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_3");
    const float start = engine::Time::Now();
    game.RunUntil([] { return Prepared("tailor_scales"); }, 60, "a guest waiting at the scales");
    return engine::Time::Now() - start;
}

TEST_P(LeavingAShift, TakesItsLessonsAwayWithIt) {
    const auto [way, moment] = GetParam();
    const Edition edition = way == Way::Lost ? Edition::FreeToPlay : Edition::Premium;
    const float guestArrives = moment == Moment::UnderTheCurtain ? UntilAGuestWaitsAtTheScales(edition) : 0;
    Game game({.edition = edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_3");
    if (moment == Moment::UnderTheCurtain) {
        // Left a moment before the guest reaches the scales, who does so as the room fades out.
        const float start = engine::Time::Now();
        game.RunUntil([&] { return engine::Time::Now() - start >= guestArrives - 0.3f; }, 60, "the guest on her way");
        ASSERT_FALSE(Prepared("tailor_scales"));
    } else {
        game.RunUntil([] { return Prepared("tailor_scales"); }, 60, "a guest waiting at the scales");
    }
    if (moment == Moment::OnShow) {
        game.RunUntil([] { return M::TutorialManager()->LessonOnShow(); }, 10, "the scales' lesson");
        game.RunSeconds(0.5f);
    }

    Leave(game, way);
    game.RunUntilContent(ContentType::MapMenu);
    std::string cameOnTheMap;
    game.afterEachFrame = [&] {
        if (const std::string step = StepUnderWay(); step.starts_with("tailor") && cameOnTheMap.empty())
            cameOnTheMap = step;
    };
    game.RunSeconds(4);
    game.afterEachFrame = nullptr;
    EXPECT_EQ(cameOnTheMap, "") << game.Screenshot("shift_lesson_on_the_map");
    EXPECT_FALSE(engine::Contains(M::PP()->GetSeenUITutorials(), "tailor_scales"));
}

// A lesson on show that waits for the scales refuses the tap on the pause button, and holds the shift's clock. A lost
// shift gives the guest her time while its question stands, so she is not under way as it is given up.
INSTANTIATE_TEST_SUITE_P(
    , LeavingAShift,
    testing::Values(std::tuple(Way::PauseMenu, Moment::OnItsWay), std::tuple(Way::PauseMenu, Moment::UnderTheCurtain),
                    std::tuple(Way::BackKey, Moment::OnItsWay), std::tuple(Way::BackKey, Moment::OnShow),
                    std::tuple(Way::BackKey, Moment::UnderTheCurtain), std::tuple(Way::Lost, Moment::OnItsWay),
                    std::tuple(Way::Panel, Moment::OnShow), std::tuple(Way::Panel, Moment::UnderTheCurtain)),
    [](const auto& info) {
        return std::string(engine::EnumName(std::get<0>(info.param))) + "_" +
               std::string(engine::EnumName(std::get<1>(info.param)));
    });

// The bar's lesson in the café's first shift waits some seconds after the first order. A shift left in those seconds
// leaves the lesson behind it, even as the shift's guests show their orders again while the map loads: the map shows
// no darkened screen with a prompt and no words. The lesson comes again in the shift's next play. The forced finish of
// the switch is what stops it, and tells the developer's console so.
TEST(LeavingTheFirstShift, TakesTheBarsLessonOnItsWayAwayWithIt) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_1");
    game.RunUntil([] { return Prepared("cafe_stars"); }, 60, "the bar's lesson on its way");
    ASSERT_FALSE(M::TutorialManager()->LessonOnShow());

    C::SetDebugMode(true);
    testing::internal::CaptureStderr();
    Leave(game, Way::BackKey);
    game.RunUntilContent(ContentType::MapMenu);
    const std::string console = testing::internal::GetCapturedStderr();
    C::SetDebugMode(false);
    EXPECT_TRUE(engine::HasText(console, "REMOVED COROUTINE")) << console;
    bool cameOnTheMap = false;
    game.afterEachFrame = [&] { cameOnTheMap = cameOnTheMap || Prepared("cafe_stars"); };
    game.RunSeconds(8);
    game.afterEachFrame = nullptr;
    EXPECT_FALSE(cameOnTheMap) << game.Screenshot("bar_lesson_on_the_map");
    EXPECT_FALSE(engine::Contains(M::PP()->GetSeenUITutorials(), "cafe_stars"));

    game.StartLevel("1_1");
    game.RunUntil([] { return M::TutorialManager()->LessonOnShow() && StepUnderWay() == "cafe_stars"; }, 60,
                  "the bar's lesson in the shift played again");
}
