#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "support/game/game.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// How a player taps through the second shift's opening talk.
struct TalkPace {
    const char* name;
    /// Seconds between taps: a player who does not wait for the words taps on at her own rhythm.
    float every;
    /// When the first tap comes, from the start of the talk.
    float first;
};
void PrintTo(const TalkPace& pace, std::ostream* out) { *out << pace.name; }

bool TalkGoesOn() {
    const Handle<Timeline> timeline = M::LM() ? M::LM()->currentTimeline : nullptr;
    return timeline && timeline->type == TimelineType::Intro;
}

/// How long each line of the talk stood on the screen, in seconds, as a player taps through at that pace, or, with no
/// pace, as one who reads each line and then taps.
std::vector<float> LinesOnShow(std::optional<TalkPace> pace) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_2", 0, TimelineType::Intro);
    game.RunUntil(TalkGoesOn, 30, "the talk");
    std::vector<float> shown;
    double lineUpAt = 0;
    bool lineUp = false;
    game.afterEachFrame = [&] {
        const bool up = M::LM() && M::LM()->storyBubble;
        if (up && !lineUp) lineUpAt = engine::Time::RealNow();
        if (!up && lineUp) shown.push_back(static_cast<float>(engine::Time::RealNow() - lineUpAt));
        lineUp = up;
    };
    const Vec2 floor = engine::Screen::Size() * Vec2(0.5f, 0.3f);
    if (pace) {
        game.RunSeconds(pace->first);
        while (TalkGoesOn()) {
            game.TapAt(floor);
            game.RunSeconds(pace->every);
        }
    } else {
        while (TalkGoesOn()) {
            game.RunUntil([] { return M::LM()->storyBubble || !TalkGoesOn(); }, 60, "a line or the end of the talk");
            if (!TalkGoesOn()) break;
            game.RunSeconds(1.5f);
            game.TapAt(floor);
        }
    }
    game.afterEachFrame = nullptr;
    return shown;
}

class TalkTappedThrough : public testing::TestWithParam<TalkPace> {};
INSTANTIATE_TEST_SUITE_P(, TalkTappedThrough,
                         testing::Values(TalkPace{"EveryTwoSeconds", 2, 0.5f}, TalkPace{"EveryTwoAndAHalf", 2.5f, 1.3f},
                                         TalkPace{"EveryThreeSeconds", 3, 2.1f}, TalkPace{"EveryTwoFromLate", 2, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A newcomer taps through the second shift's opening talk every few seconds, without waiting for the words. Between
// lines, Pip walks in and strikes his pose with no bubble up; a tap in that pause, or one that lands as the next
// bubble opens, must not take that line away: every line the reader sees stands on the screen for a while.
TEST_P(TalkTappedThrough, EveryLineStaysOnTheScreenForAWhile) {
    static const std::vector<float> read = LinesOnShow(std::nullopt);
    ASSERT_GE(read.size(), 4u) << "the talk was not read through";
    const std::vector<float> tapped = LinesOnShow(GetParam());
    EXPECT_EQ(tapped.size(), read.size()) << "a line never came on the screen";
    for (size_t line = 0; line < tapped.size(); ++line) {
        EXPECT_GE(tapped[line], 0.3f) << "line " << line + 1 << " was taken away as it came up";
    }
}

// A key struck faster than a frame, its down and its up coming in together, as a script or a quick finger sends them:
// the back key in the middle of a shift asks at once whether to leave, in the talk before it and in the shift alike.
TEST(QuickBackKey, AsksToLeaveAtTheFirstPress) {
    for (const TimelineType part : {TimelineType::Intro, TimelineType::Gameplay}) {
        SCOPED_TRACE(engine::EnumName(part));
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("1_2", 0, part);
        game.RunSeconds(3);
        engine::Input& input = engine::Service<engine::Input>();
        input.Post(engine::input::KeyChange{engine::Key::Escape, true});
        input.Post(engine::input::KeyChange{engine::Key::Escape, false});
        game.RunSeconds(0.5f);
        EXPECT_TRUE(M::UI()->confirmationPopup->isOpen) << "the first press of the back key was lost";
    }
}

}  // namespace
