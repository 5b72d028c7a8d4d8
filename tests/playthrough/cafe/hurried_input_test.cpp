#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "support/named_case.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// How a player taps through the second shift's opening talk.
struct TalkPace : NamedCase {
    /// Seconds between taps: a player who does not wait for the words taps on at her own rhythm.
    float every;
    /// When the first tap comes, from the start of the talk.
    float first;
};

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
                         testing::Values(TalkPace{{"EveryTwoSeconds"}, 2, 0.5f},
                                         TalkPace{{"EveryTwoAndAHalf"}, 2.5f, 1.3f},
                                         TalkPace{{"EveryThreeSeconds"}, 3, 2.1f},
                                         TalkPace{{"EveryTwoFromLate"}, 2, 1.6f}),
                         ByCaseName);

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

/// Plays the level from the main menu and wins it; the results, once open, or null.
Handle<SummaryPopup> WinAndOpenTheResults(Game& game, const char* level) {
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(level, 0);
    LevelPlayer player(game);
    EXPECT_TRUE(player.PlayToResult().won);
    const Handle<SummaryPopup> summary = M::UI()->summaryPopup.GetHandle();
    return summary->isOpen ? summary : nullptr;
}

/// How a player who taps on at a steady pace meets the results of a shift she has just won.
struct ResultsTaps : NamedCase {
    const char* level;
    /// When her first tap comes, from the moment the results open.
    float first;
    /// Where across Continue her taps land, from its left end (0) to its right end (1): the table at the bottom of the
    /// first shift's room lies under its left end.
    float along;
};

class ResultsTappedThrough : public testing::TestWithParam<ResultsTaps> {};
INSTANTIATE_TEST_SUITE_P(, ResultsTappedThrough,
                         testing::Values(ResultsTaps{{"FirstShiftAtTheTable"}, "1_1", 0.3f, 0.08f},
                                         ResultsTaps{{"SecondShiftOnContinue"}, "1_2", 0.6f, 0.5f}),
                         ByCaseName);

// The player taps on every 0.85 s as the shift ends. The results open with their stars still to be counted; her taps
// on Continue, whether aimed at it or at the room under it, take her on only once the stars and prizes have been told.
TEST_P(ResultsTappedThrough, ShowTheirCountBeforeContinueAnswers) {
    constexpr float kPace = 0.85f;
    Game game({.edition = Edition::Premium});
    const Handle<SummaryPopup> summary = WinAndOpenTheResults(game, GetParam().level);
    ASSERT_TRUE(summary);
    const Handle<engine::Animator> clips = summary->Animator;
    const auto playing = [&](const char* layer) { return clips->CurrentState(clips->LayerIndex(layer)).name; };
    bool applauded = false, left = false, toldWhenLeft = false;
    std::string lastStarWhenLeft;
    game.afterEachFrame = [&] { applauded = applauded || playing("Applause") == "Loud"; };
    M::EM()->SummaryPopupClosed.Subscribe(&game, [&] {
        if (std::exchange(left, true)) return;
        toldWhenLeft = applauded;
        lastStarWhenLeft = playing("Star1Fill");
    });

    game.RunSeconds(GetParam().first);
    for (int taps = 0; !left && taps < 12; ++taps) {
        const engine::Rect button = summary->buttonSuccContinue->GetRectTransform()->ScreenBounds();
        game.TapAt({button.min.x + GetParam().along * button.Width(), button.Center().y});
        game.RunSeconds(kPace - 0.05f);
    }
    game.afterEachFrame = nullptr;
    M::EM()->SummaryPopupClosed.UnsubscribeAll(&game);
    ASSERT_TRUE(left) << "Continue never answered the taps";
    EXPECT_TRUE(toldWhenLeft) << "Continue answered before the results had been counted";
    EXPECT_EQ(lastStarWhenLeft, "Full") << "the first star was still filling";
    game.RunUntil([&] { return !summary->isOpen; }, 5, "the results to close");
}

/// A won shift whose results a player taps through from the moment they open.
struct CountedResults : NamedCase {
    const char* level;
    Edition edition;
};

class ResultsCountedFirst : public testing::TestWithParam<CountedResults> {};
INSTANTIATE_TEST_SUITE_P(, ResultsCountedFirst,
                         testing::Values(CountedResults{{"DiningCarPremium"}, "9_1", Edition::Premium},
                                         CountedResults{{"FirstShiftFree"}, "1_1", Edition::FreeToPlay}),
                         ByCaseName);

// She taps Continue four times a second as soon as the results open. The gems that the shift has paid fly one by one to
// their counter, and in the free edition its score is counted into the coins: until both counters show what the
// profile holds, Continue and the button beside it are greyed out and her taps take her nowhere.
TEST_P(ResultsCountedFirst, TheButtonsWaitUntilTheGemsAndCoinsAreCounted) {
    constexpr float kPace = 0.25f;
    Game game({.edition = GetParam().edition});
    const Handle<SummaryPopup> summary = WinAndOpenTheResults(game, GetParam().level);
    ASSERT_TRUE(summary);
    ASSERT_NE(summary->gatheredDiamondsCounter->GetText(), "X0") << "no gems to count";
    const Handle<engine::Object> coins = summary->GetObject()->FindDescendant("Coins");
    ASSERT_TRUE(coins);
    ASSERT_EQ(coins->IsActiveSelf(), GetParam().edition == Edition::FreeToPlay);

    const auto uncounted = [&] {
        std::string missing;
        if (summary->coinsLabel->GetText() != std::to_string(M::PP()->GetPremiumCurrency())) missing += " gems";
        if (coins->IsActive() &&
            coins->GetComponentInChildren<engine::Text>()->GetText() != std::to_string(M::PP()->GetVirtualCurrency())) {
            missing += " coins";
        }
        return missing;
    };
    std::string readyWhileUncounted, uncountedWhenLeft;
    bool left = false;
    game.afterEachFrame = [&] {
        const bool ready = summary->buttonSuccContinue->IsInteractable() || summary->buttonSuccReplay->IsInteractable();
        if (ready && readyWhileUncounted.empty()) readyWhileUncounted = uncounted();
    };
    M::EM()->SummaryPopupClosed.Subscribe(&game, [&] {
        if (!std::exchange(left, true)) uncountedWhenLeft = uncounted();
    });
    for (int taps = 0; !left && taps < 60; ++taps) {
        game.TapAt(engine::RectTransform::Of(summary->buttonSuccContinue->GetObject())->ScreenBounds().Center());
        game.RunSeconds(kPace);
    }
    game.afterEachFrame = nullptr;
    M::EM()->SummaryPopupClosed.UnsubscribeAll(&game);
    ASSERT_TRUE(left) << "Continue never answered the taps";
    EXPECT_EQ(uncountedWhenLeft, "") << "Continue answered while these were still being counted";
    EXPECT_EQ(readyWhileUncounted, "") << "the buttons looked ready while these were still being counted";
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
