// Lessons on what a shift's goal asks for that no other lesson shows, and on the lives that a lost shift costs.

#include <gmock/gmock.h>

#include "engine/platform/device_clock.h"
#include "engine/render/renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "economy/rewards/reward_object.h"
#include "economy/rewards/reward_popup.h"
#include "economy/shop/shop_popup.h"
#include "goals/daily/daily_reward_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "support/game/bare_screens.h"
#include "support/game/bubble_saying.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

std::string StepOnShow() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

Handle<engine::Object> AwaitedInTheRoom() {
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    return awaited;
}

// The rail's lesson comes as the rail is down to its last scarf, never while more are left. It waits for the wool,
// refusing a tap on the hats beside it, and that tap sends Odile to fill the rail up, which keeps the goal.
TEST(WoolLesson, ComesWithTheLastScarfAndItsTapFillsTheRail) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_5");
    const Handle<Stocker> rail = Harness::Find<Stocker>("Scarf");
    LevelPlayer player(game, Pace::Newcomer);
    int fewestBefore = rail->Count();
    std::optional<double> lastScarfAt;
    player.PlayUntil([&] {
        if (StepOnShow() == "tailor_wool") return true;
        fewestBefore = std::min(fewestBefore, rail->Count());
        if (rail->Count() == 1 && !lastScarfAt) lastScarfAt = engine::Time::Now();
        return false;
    });
    EXPECT_GE(fewestBefore, 1) << "the rail ran empty without a word";
    if (lastScarfAt) {
        EXPECT_LT(engine::Time::Now() - *lastScarfAt, 0.5) << "the rail stood at its last scarf without a word";
    }
    EXPECT_EQ(rail->Count(), 1);
    ASSERT_EQ(AwaitedInTheRoom(), Game::Find("Wool"));

    game.TapAt(Game::ScreenPointOf(Game::Find("Hat")));
    EXPECT_EQ(StepOnShow(), "tailor_wool") << "a tap on the hats passed the lesson";
    game.TapAt(Game::ScreenPointOf(Game::Find("Wool")));
    EXPECT_EQ(StepOnShow(), "");
    game.RunUntil([&] { return rail->Count() == 5; }, 30, "the rail to fill up");
    EXPECT_FALSE(M::LM()->MainGameplay()->currentSideObjective->IsComplete()) << "the goal was lost";
}

// Whoever stands in front of the wool while its lesson shows, a guest queueing for the scales below it or Odile busy at
// the rail, is drawn see-through, so that the basket is seen whole, and whole again after the lesson.
TEST(WoolLesson, WhoeverStandsBeforeTheBasketIsSeenThrough) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_5", 1);
    LevelPlayer(game, Pace::Newcomer).PlayUntil([] { return StepOnShow() == "tailor_wool"; });
    const Handle<engine::Object> wool = Game::Find("Wool");
    // A guest who has just come to stand right before it.
    const std::vector<Handle<Customer>> guests = engine::FindAllOfType<Customer>();
    ASSERT_FALSE(guests.empty());
    const Handle<engine::Object> guest = guests.front()->GetObject();
    guest->SetPosition({Vec2(wool->Position()) - Vec2(0, 0.6f), guest->Position().z});
    game.RunSeconds(1);
    game.Screenshot("wool_seen_through");

    const std::optional<engine::Rect> basket = DrawnRect(*wool);
    ASSERT_TRUE(basket);
    std::vector<Handle<engine::Renderer>> before;
    bool guestInFront = false;
    for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) {
        const std::optional<engine::Rect> figure = DrawnRect(*actor->GetObject());
        if (!figure || !figure->Overlaps(*basket) || actor->GetObject()->Position().y >= wool->Position().y) continue;
        guestInFront |= actor->GetObject() == guest;
        for (const Handle<engine::Renderer>& part : actor->GetComponentsInChildren<engine::Renderer>()) {
            EXPECT_LE(part->color.a, 0.5f) << part->GetObject()->Path() << " hides the wool";
            before.push_back(part);
        }
    }
    EXPECT_TRUE(guestInFront) << "the guest was not put before the wool";

    game.TapAt(Game::ScreenPointOf(wool));
    ASSERT_EQ(StepOnShow(), "");
    game.RunFrames();
    for (const Handle<engine::Renderer>& part : before) {
        if (part) EXPECT_EQ(part->color.a, 1) << part->GetObject()->Path() << " stays see-through";
    }
}

// The tailor's first shift speaks of the wool once the rail has run out: the lesson waits for the wool, not for the
// empty rail lit beside it, and that tap sends Odile to fill the rail.
TEST(RailLesson, ComesAsTheRailRunsOutAndItsTapOnTheWoolFillsIt) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_1");
    const Handle<Stocker> rail = Harness::Find<Stocker>("Scarf");
    LevelPlayer(game, Pace::Newcomer).PlayUntil([&] { return StepOnShow() == "tailor_rail"; });
    EXPECT_EQ(rail->Count(), 0);
    ASSERT_EQ(AwaitedInTheRoom(), Game::Find("Wool"));

    game.TapAt(Game::ScreenPointOf(Game::Find("Scarf")));
    EXPECT_EQ(StepOnShow(), "tailor_rail") << "a tap on the empty rail passed the lesson";
    game.TapAt(Game::ScreenPointOf(Game::Find("Wool")));
    EXPECT_EQ(StepOnShow(), "");
    game.RunUntil([&] { return rail->Count() == 5; }, 30, "the rail to fill up");
}

// A newcomer may fill Odile's hands with hats before the first guest asks for one. The hat box's lesson then passes
// with a tap that takes no further hat, and the booth's lesson, which comes with a hat taken, waits for the next one:
// the shift is not held meanwhile as though a lesson were under way, which would refuse a restart and the throwing
// away of a hat.
TEST(HatLesson, HandsFullOfHatsLeaveNoPairOfLessonsHangingOverTheShift) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_1");
    game.RunUntil([] { return bool(M::LM()->GetMainOperative()); }, 10, "Odile");
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    const Handle<Item> hat = M::LM()->availableItems.ValueOr("Hat", nullptr);
    ASSERT_TRUE(hat);
    while (odile->InventoryCount() < odile->InventorySize()) odile->AddInventoryItem(hat.Get());
    game.RunUntil([] { return StepOnShow() == "tailor_hat"; }, 30, "the hat box's lesson");
    game.TapAt(Game::ScreenPointOf(Game::Find("Hat")));
    game.RunSeconds(5);
    EXPECT_FALSE(M::TutorialManager()->TutorialChainActive) << "the pair of lessons stays open";
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), "tailor_hat"));

    // With a hand free again, the next hat she takes for the guest brings the booth's lesson.
    odile->RemoveInventoryItem(hat.Get());
    game.TapAt(Game::ScreenPointOf(Game::Find("Hat")));
    game.RunUntil([] { return StepOnShow() == "tailor_booth"; }, 20, "the booth's lesson");
}

// The untidy booth's lesson comes a moment after its guest has left it. A booth that Odile has tidied meanwhile, or
// has set about tidying, is not taught as untidy: the lesson goes by unrecorded, and comes with the next booth left
// untidy.
class TidyLesson : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(, TidyLesson, testing::Bool(),
                         [](const auto& info) { return info.param ? "Tidied" : "BeingTidied"; });

TEST_P(TidyLesson, ABoothTidiedBeforeTheLessonIsDueIsNotTaughtAsUntidy) {
    const bool tidied = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_1");
    Handle<OrderTarget> untidy;
    M::EM()->CleanEvent.Subscribe(&game, [&](BubbleSpeaker* speaker) {
        const auto booth = speaker ? speaker->GetComponent<OrderTarget>() : nullptr;
        if (!untidy && booth && std::string_view(booth->Name()).starts_with("Booth")) untidy = booth;
    });
    LevelPlayer player(game, Pace::Newcomer);
    player.PlayUntil([&] { return bool(untidy); }, 300);
    ASSERT_NE(StepOnShow(), "tailor_tidy");
    // As by a quick tidy, or by Odile at work on it.
    tidied ? untidy->SetDirty(false) : void(untidy->isBeingCleaned = true);
    bool taughtClean = false;
    game.afterEachFrame = [&] {
        taughtClean = taughtClean || (StepOnShow() == "tailor_tidy" && (!untidy->isDirty || untidy->isBeingCleaned));
    };
    game.RunSeconds(4);
    game.afterEachFrame = nullptr;
    EXPECT_FALSE(taughtClean) << "the lesson lit a booth that was tidy or being tidied";
    if (!tidied) {
        untidy->isBeingCleaned = false;
        untidy->SetDirty(false);
    }
    EXPECT_FALSE(engine::Contains(M::PP()->GetSeenUITutorials(), "tailor_tidy"));

    player.PlayUntil([] { return StepOnShow() == "tailor_tidy"; }, 300);
    EXPECT_TRUE(AwaitedInTheRoom() && AwaitedInTheRoom()->GetComponent<OrderTarget>()->isDirty);
}

// The lost-property shift begins with the umbrella to find, in either edition and on every shape of screen: the lesson
// lights it where nothing of the HUD lies over it, such as the free-to-play edition's booster slot in its corner, while
// the camera still settles on the room too. It waits for that tap, refusing one on a station beside it, and the tap
// finds the umbrella. The trunk's lesson follows, and the two are recorded together.
class LostPropertyLesson : public testing::TestWithParam<EditionOnScreen> {};
const auto kEditionsAndShapes =
    testing::Combine(kBothEditions, testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)));
INSTANTIATE_TEST_SUITE_P(, LostPropertyLesson, kEditionsAndShapes, EditionOnScreenName);

TEST_P(LostPropertyLesson, LightsTheUmbrellaInSightAndWaitsForItsTap) {
    const auto& [edition, size] = GetParam();
    Game game({.edition = edition});
    game.SetScreenSize(size.first, size.second);
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_6");
    game.RunUntil([] { return StepOnShow() == "cafe_lost"; }, 30, "the lesson");
    game.RunFrames(1);  // the taps below are made with the lesson on the screen
    const Handle<engine::Object> umbrella = Game::Find("LostUmbrella");
    ASSERT_EQ(AwaitedInTheRoom(), umbrella);
    EXPECT_EQ(Harness::WhyUntappable(umbrella), "");

    int jobs = 0;
    M::EM()->OperativeTargetAdded.Subscribe(&game, [&](OperativeTarget*, Operative*) { ++jobs; });
    game.TapAt(Game::ScreenPointOf(Game::Find("Jam")));
    EXPECT_EQ(StepOnShow(), "cafe_lost") << "a tap on the jam passed the lesson";
    EXPECT_EQ(jobs, 0) << "a tap beside the umbrella reached the room";
    game.TapAt(Game::ScreenPointOf(umbrella));
    EXPECT_EQ(StepOnShow(), "");
    EXPECT_FALSE(umbrella->IsActive());
    EXPECT_EQ(M::LM()->MainGameplay()->currentSideObjective->Count(), 1);

    game.RunUntil([] { return StepOnShow() == "cafe_trunk"; }, 10, "the trunk's lesson");
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Not(testing::Contains("cafe_lost"))) << "recorded alone";
    game.TapAt(Game::ScreenPointOf(Game::Find("Trunk")));
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"cafe_lost", "cafe_trunk"}));
}

// The other lost things lie clear of the HUD too, once the goal has folded away.
class LostProperty : public testing::TestWithParam<std::tuple<Edition, std::pair<int, int>>> {};
INSTANTIATE_TEST_SUITE_P(, LostProperty, kEditionsAndShapes, EditionOnScreenName);

TEST_P(LostProperty, LiesClearOfTheHud) {
    const auto& [edition, size] = GetParam();
    Game game({.edition = edition});
    game.SetScreenSize(size.first, size.second);
    game.RunUntilContent(ContentType::MainMenu);
    M::TutorialManager()->ToggleTutorials(false);
    game.StartLevel("1_6");
    const Handle<ObjectivesUI> goal = M::UI()->gamePlayMenu->objectives;
    game.RunUntil([&] { return !M::UI()->curtain->GetObject()->IsActive() && goal->IsOpen(); }, 30, "the goal");
    game.RunUntil([&] { return !goal->IsOpen(); }, 30, "the goal to fold away");
    for (const char* name : {"LostUmbrella", "LostMitten", "LostWatch", "LostTicket"}) {
        EXPECT_EQ(Harness::WhyUntappable(Game::Find(name)), "") << name;
    }
}

// A life lost is explained on the map the player comes back to, with the light on the lives, once: the map that a
// player with full lives comes back to says nothing of them, and neither does the premium edition, which has none.
/// Plays a level that is lost and given up, back to the map.
void LoseALevel(MapVisit& game) { game.LoseQuietLevel("1_4"); }

class LivesLesson : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, LivesLesson, kBothEditions, testing::PrintToStringParamName());

TEST_P(LivesLesson, ComesOnTheMapAfterTheFirstLifeLostAndOnlyThen) {
    const bool free = GetParam() == Edition::FreeToPlay;
    MapVisit game(GetParam(), "1_4", {}, UseBareLevelScreens);
    for (const char* step : {"map_bar_close", "map_welcome", "map_cafe"}) M::PP()->SetSeenUITutorial(step);
    game.WinCurrentLevel();
    game.RunSeconds(2);
    EXPECT_EQ(StepOnShow(), "") << "full lives";

    LoseALevel(game);
    EXPECT_EQ(M::PP()->GetLifes() < M::CFG()->mainConfig->StartLivesCount(), free);
    ASSERT_EQ(StepOnShow(), free ? "map_lives" : "");
    if (!free) return;
    game.Screenshot("lesson_map_lives");
    const engine::Rect lives = engine::RectTransform::Of(Game::Find("Lives"))->ScreenBounds();
    const std::vector<engine::Rect> lights = Game::LessonLights();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights.front().Intersection(lives), lives) << "the light leaves part of the lives out";
    // Where its arrow stands on every shape of screen, `LivesLessonArrow` shows.
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tut_map_lives"));
    ASSERT_TRUE(bubble);
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    EXPECT_FALSE(body.Overlaps(lives)) << "the bubble covers the lives";
    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt->isOpen) << "no tap to continue";
    EXPECT_FALSE(prompt->ShownLine().Overlaps(lives));

    // Any tap passes it, and reaches nothing on the map: the shop of lives stays shut.
    game.TapAt(Game::ScreenPointOf(Game::Find("Lives")));
    game.RunSeconds(1);
    EXPECT_EQ(StepOnShow(), "");
    EXPECT_FALSE(M::UI()->shopPopup->isOpen);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("map_lives"));
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);

    LoseALevel(game);
    EXPECT_EQ(StepOnShow(), "") << "told twice";
}

// A player who loses the first shift meets the map's first lessons with a life short. The tap on the café that its
// lesson asks for opens the bar and shows the markers anew before that lesson is over; the lesson on the lives comes
// once it is, and the first lessons are kept.
TEST(FirstLivesLesson, FollowsTheMapsFirstLessonsOnTheVisitThatBringsThem) {
    MapVisit game(Edition::FreeToPlay, "1_2", {}, UseBareLevelScreens);
    LoseALevel(game);
    game.RunUntil([] { return StepOnShow() == "map_welcome"; }, 10, "the welcome");
    game.TapAt(Game::ScreenPointOf(Game::Find("TutorialObjects/Welcome")));
    game.RunUntil([] { return StepOnShow() == "map_cafe"; }, 5, "the café's lesson");
    const Handle<engine::Button> cafe = M::UI()->buttonBlocker->GetExceptionButton();
    ASSERT_TRUE(cafe);
    game.TapAt(Game::ScreenPointOf(cafe->GetObject()));
    game.RunSeconds(1);
    EXPECT_EQ(StepOnShow(), "map_lives");
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"map_bar_close", "map_welcome", "map_cafe"}));
}

// A new day that begins while the lesson stands brings its gift once the lesson is passed: opened at once, the
// calendar would lie under the lesson's dimming, its days held by the lesson's blocker.
TEST(DailyGift, ThatComesUnderAMapLessonOpensOnceItIsPassedAndTakesTheTap) {
    MapVisit game(Edition::FreeToPlay, "1_4", {}, [] {
        UseBareLevelScreens();
        SetDeviceClockToAnAfternoon();
    });
    for (const char* step : {"map_bar_close", "map_welcome", "map_cafe"}) M::PP()->SetSeenUITutorial(step);
    game.WinCurrentLevel();
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now());
    LoseALevel(game);
    ASSERT_EQ(StepOnShow(), "map_lives");

    const auto calendarOpen = [] { return M::UI()->dailyRewardPopup->isOpen; };
    game.Host().GetRuntime().NotifyFocus(false);
    game.RunSeconds(1);
    engine::DeviceClock::Set(engine::DeviceClock::Now() + engine::TimeSpan::FromDays(1));
    game.Host().GetRuntime().NotifyFocus(true);
    game.RunSeconds(2);
    EXPECT_FALSE(calendarOpen()) << "the gift opened under the lesson";
    ASSERT_EQ(StepOnShow(), "map_lives");

    game.TapAt(Game::ScreenPointOf(Game::Find("Lives")));
    game.RunUntil(calendarOpen, 5, "the day's gift");
    EXPECT_EQ(StepOnShow(), "");
    game.RunSeconds(1);  // it springs open
    game.Screenshot("daily_gift_after_the_lives_lesson");
    const auto days = M::UI()->dailyRewardPopup->GetComponentsInChildren<RewardObject>();
    const auto today = std::ranges::find_if(days, [](const auto& day) { return day->GetButton()->Interactable(); });
    ASSERT_NE(today, days.end()) << "no day to take";
    ASSERT_EQ(Game::WhyUntappable((*today)->GetObject()), "");
    game.Tap(*today);
    game.RunSeconds(2);
    EXPECT_TRUE(M::UI()->rewardPopup->isOpen) << "the day's parcel did not open";
}

}  // namespace
