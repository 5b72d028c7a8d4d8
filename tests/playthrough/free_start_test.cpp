// The first visits to the map, where gifts, lessons and the level bar all come at once: mostly of the free-to-play
// edition, which gives the most at once.

#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "economy/rewards/reward_popup.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "goals/achievements/achievement.h"
#include "goals/achievements/achievements_config.h"
#include "goals/achievements/achievements_popup.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "profile/player_profile.h"
#include "support/game/bubble_saying.h"
#include "support/game/player/newcomer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

bool IsShowing(ContentType content) { return M::MM()->GetContentType() == content && !M::MM()->IsLoadingScene(); }

bool ShowsStep(const std::string& id) {
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    return step && step->uniqueId == id && step->PreparedForActivation();
}

class FreeStart : public testing::Test {
protected:
    /// From the title through the levels that go without the map; with `briefingSeen` the briefing's lesson has been
    /// met already, as by a player who retried the first shift from its briefing.
    void PlayToTheMap(bool briefingSeen = true) {
        game.RunUntilContent(ContentType::MainMenu);
        game.Tap("Play");
        game.RunUntilContent(ContentType::CutsceneIntro);
        while (!IsShowing(ContentType::MapMenu)) {
            LevelPlayer player(game);
            player.PlayUntil([] { return IsShowing(ContentType::GamePlay); }, 200);
            if (briefingSeen) M::PP()->SetSeenUITutorial("briefing_play");
            ASSERT_TRUE(player.PlayToResult().won);
            player.LeaveSummary();
        }
    }

    Game game{{.edition = Edition::FreeToPlay}};
};

// The map's first lessons come one at a time, each alone: Odile's welcome, then the café, then the level bar's
// upgrades, which the first shifts' coins already buy, and the trophy. The booster that the first shifts have earned
// waits for them all, and comes once the map stands quiet.
TEST_F(FreeStart, TheWelcomeAndTheCafeComeAloneAndTheBoosterGiftAfterTheLessons) {
    PlayToTheMap();
    const Handle<RewardPopup> gift = M::UI()->rewardPopup;
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const auto pointsAt = [&](const Handle<engine::Object>& button) {
        return blocker->blockerShown && blocker->GetExceptionButton() &&
               blocker->GetExceptionButton()->GetObject() == button;
    };
    const Handle<engine::Object> upgrades = M::UI()->navbarPopup->GetObject()->FindDescendant("Upgrades");
    const Handle<engine::Object> trophy = Game::Find("Features/Achievements");
    const auto answer = [&](const Handle<engine::Object>& button, const Handle<Popup>& opened) {
        game.TapAt(Game::ScreenPointOf(button));
        game.RunUntil([&] { return opened->isOpen; }, 3, opened->Name());
        EXPECT_FALSE(gift->isOpen) << "the gift opens over " << opened->Name();
        game.PressKey(engine::Key::Escape);
        game.RunUntil([&] { return !opened->isOpen; }, 3, "the popup to close");
    };

    game.RunUntil([] { return ShowsStep("map_welcome"); }, 10, "the welcome");
    for (int glance = 0; glance < 8; ++glance) {
        game.RunSeconds(0.5f);
        EXPECT_FALSE(gift->isOpen) << "the gift opens over the welcome";
        EXPECT_TRUE(blocker->blockerShown) << "the welcome lets taps through to the map";
        EXPECT_TRUE(M::IN()->UITutorialSequences.empty()) << "a lesson of the menus speaks over the welcome";
    }
    game.Screenshot("free_start_welcome");
    game.TapAt(Game::ScreenPointOf(Game::Find("TutorialObjects/Welcome")));
    game.RunUntil([] { return ShowsStep("map_cafe"); }, 2, "the café's lesson");
    for (int glance = 0; glance < 4; ++glance) {
        game.RunSeconds(0.5f);
        EXPECT_FALSE(gift->isOpen) << "the gift opens over the café's lesson";
        EXPECT_TRUE(M::IN()->UITutorialSequences.empty()) << "a lesson of the menus speaks over the café's";
    }
    game.Screenshot("free_start_cafe_lesson");
    // It is the host's, said from her pin on the café: the bubble hangs from its tail there, which reaches out of the
    // bubble's side to the pin.
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tutorial_marker"));
    ASSERT_TRUE(bubble);
    const Handle<engine::RectTransform> tail = bubble->TipRT();
    ASSERT_TRUE(tail && tail->GetObject()->IsActive()) << "the café's lesson has no tail";
    const engine::Rect tip = tail->ScreenBounds();
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    const engine::Rect pin = engine::RectTransform::Of(Game::Find("CafeMarker/Pin"))->ScreenBounds();
    EXPECT_LT(tip.min.x, body.min.x) << "the tail does not stand out of the bubble's side";
    EXPECT_LT(tip.min.x - pin.max.x, 0.25f * pin.Width()) << "the tail stops short of the host's pin";
    EXPECT_TRUE(tip.max.y >= pin.min.y && tip.min.y <= pin.max.y) << "the tail points beside the host's pin";
    ASSERT_TRUE(blocker->GetExceptionButton());
    game.TapAt(Game::ScreenPointOf(blocker->GetExceptionButton()->GetObject()));
    EXPECT_FALSE(ShowsStep("map_cafe"));

    game.RunUntil([&] { return pointsAt(upgrades); }, 5, "the upgrades' lesson");
    EXPECT_FALSE(gift->isOpen) << "the gift opens over the upgrades' lesson";
    answer(upgrades, M::UI()->shopPopup.GetHandle());
    // The trophy's lesson is said below the counters along the top.
    game.RunUntil([&] { return pointsAt(trophy); }, 5, "the trophy's lesson");
    game.RunSeconds(1);
    EXPECT_FALSE(gift->isOpen) << "the gift opens over the trophy's lesson";
    const engine::Rect gems = engine::RectTransform::Of(Game::Find("Full/Gems"))->ScreenBounds();
    int bubbles = 0;
    for (const Handle<Bubble>& bubble : M::UI()->UITutorialBubbleCanvas->bubbles) {
        if (!bubble || !bubble->GetObject()->IsActive() || bubble->IsHiding()) continue;
        ++bubbles;
        const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
        EXPECT_FALSE(body.Overlaps(gems)) << "the trophy's lesson covers the gems";
    }
    EXPECT_EQ(bubbles, 1);
    answer(trophy, M::UI()->achievementsPopup.GetHandle());
    // And the shop's, which the trophy's brings.
    const Handle<engine::Object> shop = Game::Find("Features/Shop");
    game.RunUntil([&] { return pointsAt(shop); }, 5, "the shop's lesson");
    game.RunSeconds(0.8f);
    game.Screenshot("free_start_shop_lesson");
    answer(shop, M::UI()->shopPopup.GetHandle());

    game.RunUntil([&] { return gift->isOpen; }, 3, "the new booster");
    game.RunSeconds(1);
    game.Screenshot("free_start_gift");
    EXPECT_FALSE(blocker->blockerShown) << "a lesson holds the gift's button";
    game.Tap(gift->GetObject()->FindDescendant("Claim"));
    game.RunSeconds(1);
    EXPECT_FALSE(gift->isOpen);
}

// A player who leaves the map while its first lessons are up finds the booster that waited for them on the way back,
// once the lessons that come again have been answered.
TEST_F(FreeStart, TheBoosterGiftThatWaitedIsThereOnTheWayBackToTheMap) {
    PlayToTheMap(false);
    game.RunUntil([] { return ShowsStep("map_welcome"); }, 10, "the welcome");
    game.RunSeconds(3);  // the level bar's show of the first shifts is over, and its gift waits
    game.PressKey(engine::Key::Escape);
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(2);
    const Handle<RewardPopup> gift = M::UI()->rewardPopup;
    EXPECT_FALSE(gift->isOpen) << "the gift opens over the title";

    game.Tap("Play");
    game.RunUntilContent(ContentType::MapMenu);
    game.RunUntil([] { return ShowsStep("map_welcome"); }, 10, "the welcome again");
    EXPECT_FALSE(gift->isOpen) << "the gift opens over the welcome";
    bool given = false, overALesson = false;
    M::EM()->PopupShow.Subscribe(&game, [&](Popup* popup) {
        if (popup != gift.Get()) return;
        given = true;
        overALesson = M::TutorialManager()->LessonUnderWay() || !M::IN()->UITutorialSequences.empty();
    });
    Newcomer(game).PlayUntil([&] { return given || IsShowing(ContentType::GamePlay); });
    EXPECT_TRUE(given) << "the booster was never given";
    EXPECT_FALSE(overALesson);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"map_welcome", "map_cafe", "levelbar_upgrades"}));
}

TEST_F(FreeStart, TheShopLessonWaitsUntilTheAchievementsThatTheLessonBeforeOpenedAreClosed) {
    PlayToTheMap();
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const Handle<Popup> achievements = M::UI()->achievementsPopup;
    // Takes the gift and follows each lesson as it comes, the one that opens the achievements included.
    LevelPlayer player(game, Pace::Idle);
    player.PlayUntil([&] { return achievements->isOpen; }, 60);
    game.RunSeconds(2);
    EXPECT_FALSE(blocker->blockerShown) << "a lesson holds the achievements' buttons";

    game.PressKey(engine::Key::Escape);
    game.RunUntil(
        [&] {
            return blocker->blockerShown && blocker->GetExceptionButton() &&
                   blocker->GetExceptionButton()->GetObject() == Game::Find("Features/Shop");
        },
        5, "the shop lesson");
}

TEST_F(FreeStart, TheWelcomeOnTheMapIsGivenOnce) {
    PlayToTheMap();
    game.RunUntil([] { return ShowsStep("map_welcome"); }, 10, "the welcome");
    Newcomer(game).PlayUntil([] { return IsShowing(ContentType::GamePlay); });
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("map_welcome"));

    // Back on the map before the next shift is won.
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    game.Tap("Play");
    game.RunUntilContent(ContentType::MapMenu);
    bool welcomed = false;
    for (int glance = 0; glance < 10 && !welcomed; ++glance) {
        game.RunSeconds(0.5f);
        welcomed = ShowsStep("map_welcome");
    }
    EXPECT_FALSE(welcomed);
}

TEST_F(FreeStart, ThePaperLessonComesWithTheGuestWhoWantsItAndHoldsTheirPatience) {
    game.StartLevel("1_4", 0, TimelineType::Intro);
    LevelPlayer player(game, Pace::Slow);
    player.PlayUntil([] { return ShowsStep("cafe_paper"); }, 120);
    Handle<Customer> reader;
    for (const auto& customer : M::OM()->customers) {
        if (customer && customer->order && customer->order->ContainsItemName("Newspaper")) reader = customer;
    }
    ASSERT_TRUE(reader) << "no guest wants the paper";
    const float patience = reader->satisfaction;
    game.RunSeconds(10);
    EXPECT_TRUE(ShowsStep("cafe_paper"));
    EXPECT_EQ(reader->satisfaction, patience);

    // A slow player who has read the lesson still brings the paper in time.
    const std::shared_ptr<Order> wanted = reader->order;
    player.PlayUntil([&] { return wanted->Complete(); }, 120);
    EXPECT_TRUE(wanted->Success());
}

// The trophy's first lesson opens the list of achievements on what the first shifts earned: a newcomer who keeps
// guests waiting there is not cheered for the guests lost, which is the first achievement such a player would earn.
TEST(FirstAchievements, OfANewcomerAreNotForGuestsLost) {
    Game game({.edition = Edition::Premium});
    Newcomer(game).PlayUntil([] { return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == "1_3"; });
    const auto& achievements = M::CFG()->achievementConfig->achievements;
    const auto missed = std::ranges::find(achievements, std::string("ach_missed"), &Achievement::Title);
    ASSERT_NE(missed, achievements.end());
    EXPECT_FALSE((*missed)->Complete()) << (*missed)->Count() << " guests lost";
    const auto lesson = std::ranges::find(achievements, std::string("ach_lesson"), &Achievement::Title);
    ASSERT_NE(lesson, achievements.end());
    EXPECT_TRUE((*lesson)->Complete());
    EXPECT_LT(lesson - achievements.begin(), missed - achievements.begin());
}

// The first visit's lessons as a person meets them, tapping at their own pace on what they see: on the level bar that
// the shift leaves open, beside a lesson's target, and the back key once. No lesson stands over the bar, none closes
// a bar that the player opened, and the tap that opens the next shift is the player's own.
class FirstMapVisit : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, FirstMapVisit, kBothEditions, testing::PrintToStringParamName());

TEST_P(FirstMapVisit, LessonsNeitherCloseThePlayersBarNorTakeTheirTaps) {
    Game game({.edition = GetParam()});
    Newcomer(game).PlayUntil([] { return IsShowing(ContentType::MapMenu); });
    const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
    const Handle<RewardPopup> gift = M::UI()->rewardPopup;
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const Handle<engine::Object> welcome = Game::Find("TutorialObjects/Welcome");
    // One that is sliding away still reads as open.
    const auto barUp = [&] { return engine::Contains(M::UI()->openPopups, bar.Get()); };
    // Where the level bar shows the shifts.
    const Vec2 onTheBar = Vec2(engine::Screen::Size()) * Vec2(0.4f, 0.88f);

    // The free-to-play edition gives a booster as the map comes up, over the welcome.
    const auto welcomeAfterTheGift = [&] {
        for (float waited = 0; waited < 4; waited += 0.25f) {
            if (gift->isOpen) {
                game.RunSeconds(0.5f);
                game.Tap(gift->GetObject()->FindDescendant("Claim"));
            }
            EXPECT_FALSE(welcome->IsActive() && barUp()) << "the welcome stands over the level bar";
            game.RunSeconds(0.25f);
        }
        ASSERT_TRUE(ShowsStep("map_welcome"));
        EXPECT_TRUE(welcome->IsActive());
        EXPECT_FALSE(barUp()) << "the welcome stands over the level bar";
    };
    const std::string edition = GetParam() == Edition::Premium ? "premium" : "free";
    welcomeAfterTheGift();
    game.Screenshot("first_visit_welcome_" + edition);
    // A tap where the shifts were only passes the welcome.
    game.TapAt(onTheBar);
    game.RunSeconds(1);
    EXPECT_FALSE(M::UI()->briefingPopup->isOpen);
    ASSERT_TRUE(ShowsStep("map_cafe"));

    // A tap beside the café leaves its lesson up; the back key leaves the map, and the lessons come again whole.
    game.TapAt(onTheBar);
    game.RunSeconds(1);
    EXPECT_TRUE(ShowsStep("map_cafe"));
    EXPECT_FALSE(barUp());
    game.Screenshot("first_visit_cafe_" + edition);
    game.PressKey(engine::Key::Escape);
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("map_welcome")));
    game.Tap("Play");
    game.RunUntilContent(ContentType::MapMenu);
    welcomeAfterTheGift();
    game.TapAt(Game::ScreenPointOf(welcome));
    game.RunUntil([] { return ShowsStep("map_cafe"); }, 2, "the café's lesson");
    ASSERT_TRUE(blocker->GetExceptionButton());
    game.TapAt(Game::ScreenPointOf(blocker->GetExceptionButton()->GetObject()));
    game.RunSeconds(1.5f);
    EXPECT_FALSE(ShowsStep("map_cafe"));
    ASSERT_TRUE(barUp()) << "the café's tap opens its shifts";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"map_bar_close", "map_welcome", "map_cafe"}));

    // The free-to-play edition then teaches the bar's upgrades, and gives the booster that waited for these lessons.
    if (GetParam() == Edition::FreeToPlay) {
        const Handle<engine::Object> upgrades = bar->GetObject()->FindDescendant("Upgrades");
        game.RunUntil(
            [&] {
                return blocker->blockerShown && blocker->GetExceptionButton() &&
                       blocker->GetExceptionButton()->GetObject() == upgrades;
            },
            5, "the upgrades' lesson");
        game.TapAt(Game::ScreenPointOf(upgrades));
        game.RunUntil([] { return M::UI()->shopPopup->isOpen; }, 3, "the upgrades");
        game.PressKey(engine::Key::Escape);
        game.RunUntil([] { return !M::UI()->shopPopup->isOpen; }, 3, "the upgrades to close");
        game.RunUntil([&] { return gift->isOpen; }, 3, "the new booster");
        game.RunSeconds(0.5f);
        game.Tap(gift->GetObject()->FindDescendant("Claim"));
    }

    // The bar that the player opened stays, and their tap on the next shift opens its briefing.
    game.RunSeconds(2);
    EXPECT_TRUE(barUp());
    const std::string next = M::PP()->GetNextLevel();
    game.Tap(bar->GetLevelButton(next)->GetObject());
    game.RunSeconds(1.5f);
    game.Screenshot("first_visit_briefing_" + edition);
    ASSERT_TRUE(M::UI()->briefingPopup->isOpen);
    EXPECT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), next);
}

// A player taps the second shift's talk through at their own pace, wherever they look: on a station, on the oven that
// the first lesson is about, or on the floor. The tap that closes the talk is the talk's, and sends Odile nowhere, up
// to and beyond the lesson that follows.
TEST(FreeSecondShift, TheTapThatClosesTheTalkSendsNobody) {
    for (const char* aim : {"Oven", "Tea", "the floor"}) {
        SCOPED_TRACE(aim);
        Game game{{.edition = Edition::FreeToPlay}};
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("1_2", 0, TimelineType::Intro);
        bool sent = false;
        game.afterEachFrame = [&] {
            const Handle<Operative> odile = M::LM() ? M::LM()->GetMainOperative() : nullptr;
            sent |= odile && (odile->IsBusy() || odile->HasyAnyTargetInSchedule());
        };
        int lines = 0;
        while (!ShowsStep("cafe_oven")) {
            game.RunUntil([] { return M::LM()->storyBubble || ShowsStep("cafe_oven"); }, 30, "a line or the lesson");
            if (!M::LM()->storyBubble) break;
            game.RunSeconds(1.5f);  // reads the line
            const std::string_view target(aim);
            const Vec2 at = target == "the floor" ? engine::Screen::Size() * Vec2(0.5f, 0.3f)
                                                  : Game::ScreenPointOf(Game::Find(std::string(target)));
            game.PressAt(at);
            game.RunSeconds(0.12f);  // a finger rests a moment
            game.Release();
            ++lines;
        }
        EXPECT_GE(lines, 4) << "the talk was not tapped through";
        game.RunSeconds(3);
        EXPECT_TRUE(ShowsStep("cafe_oven"));
        EXPECT_FALSE(sent) << "a tap on the talk sent Odile";
        game.afterEachFrame = nullptr;
    }
}

}  // namespace
