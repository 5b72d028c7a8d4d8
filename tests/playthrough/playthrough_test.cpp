#include <set>

#include <gmock/gmock.h>

#include "engine/platform/device_clock.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "economy/boosters/booster_object.h"
#include "economy/payment/payment_popup.h"
#include "economy/rewards/reward_object.h"
#include "economy/rewards/reward_popup.h"
#include "goals/daily/daily_reward_popup.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "support/game/bubble_saying.h"
#include "support/game/player/newcomer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorials_sheet.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

class Playthrough : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, Playthrough, kBothEditions, testing::PrintToStringParamName());

TEST_P(Playthrough, ANewcomerReachesTheCreditsWithRestartsInBetween) {
    Game game({.edition = GetParam(), .showSplash = true, .askConsent = true});
    // The inn's scripts teach its rooms, its helper, its baths and its boats at the difficulty a newcomer plays: the
    // premium edition's default, and the first star of a free-to-play level. Bram's two lessons speak of the heart his
    // cheer wins back, so they come only once a bather has lost one while he is at home to be picked: a newcomer who
    // sends him to every bather at once, as the shift's goal asks, may never see them.
    const std::vector<std::string> innLessons = {"hint_inn_key", "hint_inn_bram", "hint_inn_bath", "hint_inn_oars"};
    const std::vector<std::string> bramsLessons = {"hint_inn_bram", "hint_inn_bath"};
    std::set<std::string> innLessonsMet;
    bool aBatherLostAHeartWithBramAtHome = false;
    const auto noteBathers = [&] {
        if (M::LM()->LevelID() != "3_3" || !M::LM()->gameplayStarted) return;
        const Handle<ActionOperative> bram = M::LM()->GetMainActionOperative();
        if (!bram || bram->CurrentState() != ActionOperative::State::Idle) return;
        for (const Handle<Customer>& guest : M::OM()->customers) {
            const Handle<OrderTarget> spot = guest && guest->IsOrdering() ? guest->orderTarget() : nullptr;
            if (!spot || !spot->GetComponent<ActionOperativeTarget>() || !guest->Bubble()) continue;
            aBatherLostAHeartWithBramAtHome |= guest->satisfaction <= Customer::kMaxSatisfaction - 1;
        }
    };
    // The lessons on the goals and on the lives, pictured as the newcomer meets them.
    std::set<std::string> pictured;
    // The texts of the lessons lit on the booster slot, in the order they first show.
    std::vector<std::string> slotLessons;
    const auto noteLessons = [&] {
        const Handle<Tutorial> step = M::IsPPInitialized() ? M::TutorialManager()->CurrentTutorial() : nullptr;
        for (const char* id : {"cafe_lost", "cafe_windows", "tailor_wool", "map_lives"}) {
            if (!step || !step->OnShow() || step->uniqueId != id || !pictured.insert(id).second) continue;
            game.RunSeconds(0.8f);
            game.Screenshot(fmt::format("newcomer_{}_{}", id, engine::EnumName(GetParam())));
        }
        if (!M::IsPPInitialized() || M::MM()->GetContentType() != ContentType::GamePlay) return;
        if (step && step->OnShow() && step->Settings().parameter == "GamePlayMenu" &&
            engine::Contains(step->Settings().objectsToSelectNames, std::string("Booster")) &&
            !step->Settings().message.empty() && !engine::Contains(slotLessons, step->Settings().message.front())) {
            slotLessons.push_back(step->Settings().message.front());
        }
        noteBathers();
        for (const std::string& key : innLessons) {
            if (BubbleSaying(M::LANG()->Item(key))) innLessonsMet.insert(key);
        }
    };
    // A newcomer who wonders where the journey goes opens the chapters once during the first one, which the free
    // edition explains then.
    const NewcomerHabits habits = {.looksAtTheChapters = true};
    for (const char* level : {"1_2", "2_1", "2_5", "3_4"}) {
        Newcomer(game, habits).PlayUntil([&] {
            noteLessons();
            return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == level;
        });
        EXPECT_THAT(game.TakeProblems(), testing::IsEmpty()) << "before " << level;
        game.Restart();
    }
    Newcomer(game, habits).PlayUntil([&] {
        noteLessons();
        return M::MM()->GetContentType() == ContentType::CutsceneCredits;
    });
    std::vector<std::string> innLessonsDue = innLessons;
    if (!aBatherLostAHeartWithBramAtHome)
        std::erase_if(innLessonsDue, [&](const auto& key) { return engine::Contains(bramsLessons, key); });
    EXPECT_THAT(innLessonsMet, testing::UnorderedElementsAreArray(innLessonsDue))
        << (aBatherLostAHeartWithBramAtHome ? "a bather lost a heart with Bram at home" : "no bather lost a heart");
    // The slot is introduced in the first shift that shows it; the next one's lesson has the newcomer spend the
    // booster they brought, and the one after says once that the slot shows empty.
    if (GetParam() == Edition::FreeToPlay) {
        EXPECT_THAT(slotLessons,
                    testing::ElementsAre("tut_cafe_booster_slot", "tut_cafe_booster_use", "tut_cafe_booster_empty"));
    }
    game.RunUntilContent(ContentType::MainMenu);

    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
    EXPECT_THAT(game.DiagnosticLog(), testing::Contains(testing::HasSubstr("Credits Finished")));
    EXPECT_TRUE(M::PP()->GetLevelData("3_8")->completed);

    // The seen list holds the steps of the tutorials table and the sequences of the menus alike.
    const auto& steps = M::MM()->TutorialsSheet()->rows;
    const std::vector<std::string> seen = M::PP()->GetSeenUITutorials();
    const auto isStep = [&](const std::string& id) { return steps.contains(id); };
    // Beside them it keeps what the shifts taught: the hints met and the new things lit.
    const auto isTaught = [](const std::string& id) { return !PlayerProfile::IsLesson(id); };
    // Every step but the booster slot's, which is for a player who took no booster at the briefing (the newcomer
    // below).
    EXPECT_GE(std::ranges::count_if(seen, isStep), 40) << engine::Join(seen, " ");
    // The goals of lost property, of the windows and of the scarf rail are taught as the shift that has each begins,
    // or as the rail is down to its last scarf.
    // The snail is pointed out as it first peeks out, before the newcomer has noticed it. The map holds its buttons on
    // the way back from the crows until the tailor's marker is pointed out. The lost parcel's order and its search, and
    // the boats of the inn's jetty, are taught where they are first met, and so are the minigames of the stories of
    // every location, the goods yard's fight and the signal box's look round it included, the inn's first bath left
    // dirty, its first room left unmade and the first lamp's match of its last shift, and the tailor's hat box and
    // booth at its first fitting, its first booth left untidy, its wool as the rail first runs out and its stamps at
    // the first guest who wants one. The others belong to the edition with boosters and upgrades: the booster picked at
    // the first booster briefing, and the tea upgrade while it is not bought.
    std::vector<std::string> newSteps = {
        "cafe_critter", "map_tailor_wait", "map_tailor",     "tailor_lost_parcel", "tailor_parcels", "inn_aim",
        "cafe_pump",    "cafe_wipe",       "cafe_levers",    "tailor_door",        "tailor_box",     "tailor_sorting",
        "goods_crows",  "goods_track",     "signal_look",    "signal_gears",       "signal_lamps",   "tailor_coats",
        "inn_spring",   "inn_map",         "inn_bath_dirty", "inn_unmade",         "inn_linen",      "inn_lamp",
        "cafe_lost",    "cafe_windows",    "tailor_wool",    "tailor_hat",         "tailor_booth",   "tailor_tidy",
        "tailor_rail",  "tailor_stamp"};
    if (GetParam() == Edition::FreeToPlay) {
        newSteps.insert(newSteps.end(),
                        {"cafe_booster_use", "cafe_tea_tips", "playEpisode1_tut2a", "playEpisode1_tut2b"});
    }
    EXPECT_THAT(seen, testing::IsSupersetOf(newSteps)) << engine::Join(seen, " ");
    // Every lesson of the menus that the edition has, and the first goal's in a level: the journal and the room are
    // premium ones, the shop, the daily tasks and the upgrades of the level bar free-to-play ones.
    std::vector<std::string> sequences = {"briefing_play", "map_achievements", "level_goal"};
    if (GetParam() == Edition::Premium) {
        sequences.insert(sequences.end(), {"map_journal", "map_room", "levelbar_story"});
    } else {
        sequences.insert(sequences.end(), {"briefing_stars", "map_shop", "map_tasks", "levelbar_upgrades"});
    }
    EXPECT_THAT(seen, testing::IsSupersetOf(sequences)) << engine::Join(seen, " ");
    EXPECT_EQ(std::ranges::count_if(seen, [&](const std::string& id) { return !isStep(id) && !isTaught(id); }),
              engine::Count(sequences))
        << engine::Join(seen, " ");
    EXPECT_TRUE(std::ranges::any_of(seen, isTaught)) << engine::Join(seen, " ");
}

// The first win of the first café shift starts the daily gifts of the free-to-play edition: none comes that day, and
// when the newcomer, done with the map's lessons, comes back to the game the next day, the map offers the first
// day's parcel, which a tap opens.
TEST_P(Playthrough, ANewcomerIsOfferedTheDailyGiftTheDayAfterTheFirstCafeWin) {
    Game game({.edition = GetParam()});
    // The free-to-play level bar's lesson on the upgrades comes last; a gift waits while it is up.
    const bool free = GetParam() == Edition::FreeToPlay;
    Newcomer(game).PlayUntil([free] {
        return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == "1_2" && !M::TutorialManager()->LessonUnderWay() &&
               M::IN()->UITutorialSequences.empty() && !M::UI()->buttonBlocker->blockerShown &&
               (!free || engine::Contains(M::PP()->GetSeenUITutorials(), "levelbar_upgrades"));
    });
    game.RunSeconds(2);
    const auto calendarOpen = [] { return M::UI()->dailyRewardPopup && M::UI()->dailyRewardPopup->isOpen; };
    EXPECT_FALSE(calendarOpen()) << "a gift on the day of the first win";

    game.Host().GetRuntime().NotifyFocus(false);
    game.RunSeconds(1);
    engine::DeviceClock::Set(engine::DeviceClock::Now() + engine::TimeSpan::FromDays(1));
    game.Host().GetRuntime().NotifyFocus(true);
    game.RunSeconds(2);
    if (GetParam() == Edition::Premium) {
        EXPECT_FALSE(calendarOpen()) << "the premium edition has no daily gifts";
        return;
    }
    ASSERT_TRUE(calendarOpen());
    game.Screenshot("newcomer_daily_gift");
    const auto days = M::UI()->dailyRewardPopup->GetComponentsInChildren<RewardObject>();
    ASSERT_FALSE(days.empty());
    EXPECT_TRUE(days.front()->GetButton()->Interactable()) << "the first day's parcel is not the one offered";
    ASSERT_EQ(Game::WhyUntappable(days.front()->GetObject()), "");
    game.Tap(days.front());
    game.RunSeconds(2);
    EXPECT_TRUE(M::UI()->rewardPopup->isOpen) << "the parcel did not open";
}

// Many newcomers keep the boosters that the briefings offer. The first shift that shows the booster slot teaches it,
// in words, while the slot is in sight, by opening the choice of boosters, and closes it again, the booster still kept.
TEST(FreePlaythrough, ANewcomerWhoKeepsTheBoosterIsShownTheChoiceOfBoosters) {
    Game game({.edition = Edition::FreeToPlay});
    std::string slotFirstShownIn, slotTaughtIn;
    Newcomer(game, {.keepsBoosters = true}).PlayUntil([&] {
        const Handle<IngameMenu> menu = M::UI()->gamePlayMenu.GetHandle();
        const Handle<engine::Object> slot =
            menu && menu->IsActiveAndEnabled() ? menu->BoosterObject()->GetObject() : nullptr;
        const bool inSight = slot && M::LM()->gameplayStarted && Extensions::IsShown(slot);
        if (inSight && slotFirstShownIn.empty()) slotFirstShownIn = M::LM()->LevelID();
        const auto step = M::TutorialManager()->CurrentTutorial();
        if (step && step->uniqueId == "cafe_booster" && step->OnShow() && slotTaughtIn.empty()) {
            EXPECT_TRUE(inSight) << "the slot's lesson lights a slot out of sight";
            slotTaughtIn = M::LM()->LevelID();
        }
        return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == "1_4";
    });
    EXPECT_FALSE(slotFirstShownIn.empty()) << "the slot never showed";
    EXPECT_EQ(slotTaughtIn, slotFirstShownIn) << "the slot is not taught where it first shows";

    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
    const std::vector<std::string> seen = M::PP()->GetSeenUITutorials();
    EXPECT_THAT(seen,
                testing::IsSupersetOf({"briefing_boosters", "cafe_booster", "booster_choice", "booster_choice_close"}))
        << engine::Join(seen, " ");
    EXPECT_THAT(seen, testing::Not(testing::Contains("cafe_booster_use"))) << "no booster was taken";
    EXPECT_GE(M::PP()->GetBoosters().ValueOr("frost", 0), 1);
}

// A newcomer who leaves a shift midway, as many do, comes back to the map with a life less, and is told there once how
// lives go and come back. The map's lesson on the trophy, which that visit brings too, waits until it has been read:
// the two never speak at once. The newcomer then plays on.
TEST(FreePlaythrough, ANewcomerWhoLeavesAShiftIsToldOfTheLivesOnTheMap) {
    Game game({.edition = Edition::FreeToPlay});
    bool pictured = false, together = false;
    // The next shift to play when the lesson was first read: still the one that was left.
    std::string taughtBefore;
    Newcomer(game, {.leavesAShift = true}).PlayUntil([&] {
        if (taughtBefore.empty() && M::IsPPInitialized() &&
            engine::Contains(M::PP()->GetSeenUITutorials(), "map_lives"))
            taughtBefore = M::PP()->GetNextLevel();
        const Handle<Tutorial> step = M::IsPPInitialized() ? M::TutorialManager()->CurrentTutorial() : nullptr;
        if (step && step->OnShow() && step->uniqueId == "map_lives") {
            together |= !M::IN()->UITutorialSequences.empty();
            if (!std::exchange(pictured, true)) {
                game.RunSeconds(0.8f);
                game.Screenshot("newcomer_map_lives");
                // The arrow points at the hearts from their left, level with the counter, and the words stand
                // under the counters beside it.
                const Handle<engine::Object> arrow = engine::FindByName("TutorialArrow(Clone)");
                const engine::Rect lives =
                    engine::RectTransform::Of(Game::Find("CurrencyCanvas")->FindDescendant("Lives"))->ScreenBounds();
                EXPECT_TRUE(arrow && arrow->IsActive()) << "nothing points at the lives";
                if (arrow) {
                    const Vec2 drawn = Game::ScreenPointOf(arrow);
                    EXPECT_TRUE(drawn.y > lives.min.y && drawn.y < lives.max.y) << "the arrow stands aside";
                    EXPECT_LT(drawn.x, lives.min.x + lives.Height());
                    EXPECT_GT(drawn.x, lives.min.x - lives.Height()) << "the arrow stands far from the hearts";
                }
                const Handle<Bubble> words = BubbleSaying(M::LANG()->Item("tut_map_lives"));
                EXPECT_TRUE(words) << "the lesson says nothing";
                if (words) {
                    const engine::Rect body = words->BackgroundsRT()->ScreenBounds();
                    EXPECT_EQ(body.Intersection({{}, engine::Screen::Size()}), body) << "the words leave the screen";
                    EXPECT_LT(body.max.y, lives.min.y) << "the words cover the counter";
                    EXPECT_LT(body.min.x - lives.max.x, lives.Width()) << "the words stand far from the counter";
                }
            }
        }
        return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == "1_4";
    });

    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
    EXPECT_TRUE(pictured);
    EXPECT_EQ(taughtBefore, "1_2") << "the lesson came a shift late";
    EXPECT_FALSE(together) << "another lesson spoke over the one on the lives";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsSupersetOf({"map_lives", "map_achievements"}));
}

// A newcomer who loses the very first shift of the café by missing its goal is told, as the shift ends, that it costs a
// life, and meets the map for the first time with a life short. Its first lessons come as they come to anyone, the
// welcome and then the café, and are kept; the lesson on the lives follows them in that same visit, never over them.
TEST(FreePlaythrough, ANewcomerWhoLosesTheFirstShiftMeetsTheMapsLessonsAndThenTheLives) {
    Game game({.edition = Edition::FreeToPlay});
    const std::vector<std::string> firstLessons = {"map_bar_close", "map_welcome", "map_cafe"};
    // The lessons of the tutorials table in the order they first show, and what was seen as the lives' first did.
    std::vector<std::string> shown;
    std::vector<std::string> seenUnderTheLives;
    std::string shiftThen;
    int livesAtTheWelcome = -1;
    bool lost = false;
    std::string toldAsItEnded;
    Newcomer(game).PlayUntil([&] {
        if (!M::IsPPInitialized()) return false;
        // The newcomer serves nobody until closing time; the question that ends the shift leaves only giving up.
        if (!lost && M::LM()->LevelID() == "1_1" && M::LM()->gameplayStarted && !M::TutorialManager()->LessonOnShow()) {
            lost = true;
            EXPECT_FALSE(LevelPlayer(game, Pace::Idle).PlayToResult().won);
            if (M::UI()->paymentPopup->isOpen) toldAsItEnded = M::UI()->paymentPopup->descriptionText->GetText();
            EXPECT_EQ(M::PP()->GetLifes(), M::CFG()->mainConfig->StartLivesCount())
                << "the life went before it was told";
        }
        const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
        if (step && step->OnShow() && (shown.empty() || shown.back() != step->uniqueId)) {
            shown.push_back(step->uniqueId);
            if (step->uniqueId == "map_welcome" && livesAtTheWelcome < 0) livesAtTheWelcome = M::PP()->GetLifes();
            if (step->uniqueId == "map_lives" && seenUnderTheLives.empty()) {
                seenUnderTheLives = M::PP()->GetSeenUITutorials();
                shiftThen = M::LM()->LevelID();
                game.RunSeconds(0.8f);
                game.Screenshot("newcomer_map_lives_after_the_first_shift");
                EXPECT_FALSE(BubbleSaying(M::LANG()->Item("tutorial_welcome"))) << "the lives over the welcome";
                EXPECT_FALSE(BubbleSaying(M::LANG()->Item("tutorial_marker"))) << "the lives over the café's lesson";
            }
        }
        const bool toldOfTheLives = engine::Contains(M::PP()->GetSeenUITutorials(), "map_lives");
        return (Newcomer::IsOnMap() && toldOfTheLives) || M::LM()->LevelID() == "1_2";
    });

    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
    EXPECT_THAT(toldAsItEnded, testing::HasSubstr(M::LANG()->Item("ui_loses_a_life")));
    EXPECT_EQ(livesAtTheWelcome, M::CFG()->mainConfig->StartLivesCount() - 1) << "the map first met with full lives";
    EXPECT_THAT(shown, testing::IsSupersetOf({"map_welcome", "map_cafe", "map_lives"})) << engine::Join(shown, " ");
    const auto at = [&](const char* id) { return std::ranges::find(shown, std::string(id)) - shown.begin(); };
    EXPECT_LT(at("map_cafe"), at("map_lives")) << "the lives came before the map's first lessons";
    EXPECT_LT(at("map_welcome"), at("map_cafe"));
    EXPECT_EQ(shiftThen, "1_1") << "the lives came only after another shift";
    EXPECT_THAT(seenUnderTheLives, testing::IsSupersetOf(firstLessons)) << "the map's first lessons were not kept";
    EXPECT_THAT(M::PP()->GetSeenUITutorials(),
                testing::IsSupersetOf({"map_bar_close", "map_welcome", "map_cafe", "map_lives"}));
    EXPECT_EQ(std::ranges::count(shown, std::string("map_welcome")), 1) << engine::Join(shown, " ");
}

}  // namespace
