#include <gmock/gmock.h>

#include "engine/widgets/button.h"

#include "core/event_manager.h"
#include "economy/boosters/booster_object.h"
#include "level/flow/events/order_events.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/story_customer.h"
#include "support/game/player/trial.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

class EveryLevel : public testing::TestWithParam<ShippedLevel> {};

// `build/playtest LEVEL` shows the same plays with their scores, taps and pictures.
TEST_P(EveryLevel, IsWonByThoseWhoWorkAndLostByThoseWhoDoNot) {
    for (Trial& trial : Trial::AllOf(GetParam())) {
        const LevelResult result = trial.Run();
        SCOPED_TRACE(fmt::format("{}, score {}", trial.Name(), result.score));
        EXPECT_THAT(trial.problems, testing::IsEmpty());
        EXPECT_EQ(result.won, trial.pace != Pace::Idle);
        if (trial.pace != Pace::Brisk || !GetParam().hasGameplay) continue;
        EXPECT_EQ(result.stars, 3);
        EXPECT_TRUE(result.critter);
        EXPECT_TRUE(result.objective);
    }
}

TEST_P(EveryLevel, HasNoFaultyScriptRow) {
    Trial trial{.level = GetParam().id, .edition = Edition::FreeToPlay, .debugMode = true};
    trial.Run();
    EXPECT_THAT(trial.problems, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, EveryLevel, testing::ValuesIn(ShippedLevel::All()), testing::PrintToStringParamName());

// The shifts played at these locations, in table order.
std::vector<ShippedLevel> ShiftsAt(const std::vector<std::string>& locations) {
    std::vector<ShippedLevel> shifts;
    for (const ShippedLevel& level : ShippedLevel::All()) {
        const std::string location = level.id.substr(0, level.id.find('_'));
        if (level.hasGameplay && engine::Contains(locations, location)) shifts.push_back(level);
    }
    return shifts;
}

void ExpectNewcomerWinsOnEasyInTheFreeEdition(const ShippedLevel& level) {
    Trial trial{.level = level.id, .edition = Edition::FreeToPlay, .pace = Pace::Newcomer};
    const LevelResult result = trial.Run();
    EXPECT_TRUE(result.won) << "score " << result.score << ", critter " << result.critter << ", objective "
                            << result.objectiveCount;
}

// The dining car and the café make the first episode, which a player in their first hour must be able to win.
class FirstEpisode : public testing::TestWithParam<ShippedLevel> {};

TEST_P(FirstEpisode, IsWonOnEasyByANewcomerToTheFreeEdition) { ExpectNewcomerWinsOnEasyInTheFreeEdition(GetParam()); }

INSTANTIATE_TEST_SUITE_P(, FirstEpisode, testing::ValuesIn(ShiftsAt({"9", "1"})), testing::PrintToStringParamName());

// The tailor's shop makes the second, which that player meets next and must be able to win as well.
class SecondEpisode : public testing::TestWithParam<ShippedLevel> {};

TEST_P(SecondEpisode, IsWonOnEasyByANewcomerToTheFreeEdition) { ExpectNewcomerWinsOnEasyInTheFreeEdition(GetParam()); }

INSTANTIATE_TEST_SUITE_P(, SecondEpisode, testing::ValuesIn(ShiftsAt({"2"})), testing::PrintToStringParamName());

// The inn makes the third, which comes after the tailor's shop.
class ThirdEpisode : public testing::TestWithParam<ShippedLevel> {};

TEST_P(ThirdEpisode, IsWonOnEasyByANewcomerToTheFreeEdition) { ExpectNewcomerWinsOnEasyInTheFreeEdition(GetParam()); }

INSTANTIATE_TEST_SUITE_P(, ThirdEpisode, testing::ValuesIn(ShiftsAt({"3"})), testing::PrintToStringParamName());

// The notice at closing time says that no more guests are coming: it must not come while one is still to be sent in.
class ClosingTime : public testing::TestWithParam<const char*> {};

TEST_P(ClosingTime, IsToldOnceTheLastGuestOfTheShiftHasBeenSentIn) {
    Trial trial{.level = GetParam(), .edition = Edition::FreeToPlay};
    int notices = 0, guestsAfter = 0;
    trial.Run([&](Game& game, LevelPlayer&) {
        M::EM()->PopupShow.Subscribe(&game, [&](Popup* popup) {
            if (popup == M::UI()->gamePlayMenu->dayEndPopup.Get()) ++notices;
        });
        M::EM()->TimelineEventStarted.Subscribe(&game, [&](TimelineEvent* event) {
            if (notices > 0 && dynamic_cast<TimelineEventORDER*>(event)) ++guestsAfter;
        });
    });
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(guestsAfter, 0);
}

void PlayUntilTheOutroStarts(Game& game, LevelPlayer& player) {
    bool outro = false;
    M::EM()->TimelineStarted.Subscribe(
        &game, [&outro](TimelineType type, Timeline*) { outro = outro || type == TimelineType::Outro; });
    player.PlayUntil([&] { return outro; });
}

// As the outro takes the camera away from the shift, the HUD goes; the story's pause button comes in its place, never
// beside the HUD's own.
TEST(FirstOutro, ShowsOnePauseButtonAtATime) {
    Trial trial{.level = "9_1"};
    int framesWithTwo = 0;
    bool storyButtonSeen = false;
    trial.Run([&](Game& game, LevelPlayer& player) {
        PlayUntilTheOutroStarts(game, player);
        const IngameMenu& menu = *M::UI()->gamePlayMenu;
        game.RunUntil(
            [&] {
                const bool hudButton =
                    menu.currentHUD->GetObject()->IsActive() && menu.currentHUD->menuButton->GetObject()->IsActive();
                const bool storyButton = menu.menuButton->GetObject()->IsActive();
                framesWithTwo += hudButton && storyButton;
                storyButtonSeen = storyButtonSeen || storyButton;
                return storyButton && !menu.currentHUD->GetObject()->IsActive();
            },
            10, "the HUD to give way to the story's pause button");
    });
    EXPECT_EQ(framesWithTwo, 0);
    EXPECT_TRUE(storyButtonSeen);
}

// An outro is a scene of the story: from its first moment the shift's HUD and booster are gone, and so are the guests
// who were still about, such as one on the way out, who would walk through the story.
class FirstEpisodeOutro : public testing::TestWithParam<const char*> {};

TEST_P(FirstEpisodeOutro, LeavesNothingOfTheShiftOnTheScene) {
    Trial trial{.level = GetParam(), .pace = Pace::Newcomer};
    int framesWithHud = 0, framesWithBooster = 0, framesWithGuests = 0;
    trial.Run([&](Game& game, LevelPlayer& player) {
        PlayUntilTheOutroStarts(game, player);
        const IngameMenu& menu = *M::UI()->gamePlayMenu;
        const double end = engine::Time::Now() + 3;
        game.RunUntil([&] {
            framesWithHud += menu.currentHUD->GetObject()->IsActive();
            framesWithBooster += menu.BoosterObject()->GetObject()->IsActive();
            framesWithGuests +=
                std::ranges::any_of(engine::FindAllOfType<Customer>(),
                                    [](const Handle<Customer>& guest) { return !guest.As<StoryCustomer>(); });
            return engine::Time::Now() >= end;
        });
    });
    EXPECT_EQ(framesWithHud, 0);
    EXPECT_EQ(framesWithBooster, 0);
    EXPECT_EQ(framesWithGuests, 0);
}

INSTANTIATE_TEST_SUITE_P(, FirstEpisodeOutro, testing::Values("1_1", "1_2", "1_3", "1_4"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(, ClosingTime, testing::Values("9_1", "1_2", "2_1", "3_1"),
                         [](const auto& info) { return std::string(info.param); });

// A story's minigame may bring up the booster slot, but a booster is for the shift: once the minigame is over, the
// story's lines after it play without the slot, as every story's do, until the shift begins.
class StoryAfterItsMinigame : public testing::TestWithParam<const char*> {};

TEST_P(StoryAfterItsMinigame, PlaysWithoutTheBooster) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(GetParam(), 0, TimelineType::Intro);
    int framesWithBooster = 0, framesAfterTheMinigame = 0;
    bool boosterInTheMinigame = false, minigameDone = false;
    const auto inTheIntro = [] {
        const Handle<Timeline> timeline = M::LM()->currentTimeline;
        return timeline && timeline->type == TimelineType::Intro;
    };
    M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame*) { minigameDone = minigameDone || inTheIntro(); });
    game.afterEachFrame = [&] {
        const Handle<LevelManager> level = M::LM();
        if (!inTheIntro()) return;
        const bool booster = M::UI()->gamePlayMenu->BoosterObject()->GetObject()->IsActive();
        if (!minigameDone) {
            boosterInTheMinigame = boosterInTheMinigame || (booster && level->MinigameIsActive());
            return;
        }
        ++framesAfterTheMinigame;
        framesWithBooster += booster;
    };
    LevelPlayer(game, Pace::Brisk).PlayUntil([] { return M::LM()->gameplayStarted; }, 300);
    game.afterEachFrame = {};
    EXPECT_TRUE(boosterInTheMinigame) << "the minigame never brought the booster up: the case shows nothing";
    EXPECT_GT(framesAfterTheMinigame, 0);
    EXPECT_EQ(framesWithBooster, 0);
}

// The inn's and the tailor's first stories go on talking after their minigame.
INSTANTIATE_TEST_SUITE_P(, StoryAfterItsMinigame, testing::Values("3_1", "2_1"),
                         [](const auto& info) { return std::string(info.param); });
