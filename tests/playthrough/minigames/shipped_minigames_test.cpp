// The minigames where the player meets them: in the shipped levels.

#include <cmath>

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/customers/customer.h"
#include "level/world/stations/operative_target.h"
#include "support/game/player/trial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

struct Placement {
    std::string kind;
    std::string level;
    /// The station that plays it, for one that neither the story nor a guest asks for.
    std::string station = {};
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.kind; }

const Placement kPlacements[] = {
    {"MinigameClickButton", "1_4"},
    {"MinigamePUMP", "1_5"},
    {"MinigameSearch", "1_6", "Trunk"},
    {"MinigameSlide", "1_7"},
    {"MinigameButtonSequence", "1_8"},
    {"MinigameSTRUGGLE", "2_1"},
    {"MinigameDRAGANDDROP", "2_2"},
    {"MinigameSORTITEMS", "2_4"},
    {"MinigameSlider", "2_5", "Crates"},
    {"MinigameSearchDifferences", "2_6"},
    {"MinigameChoose", "2_7"},
    {"MinigameQTE", "3_1"},
    {"MinigameAim", "3_4"},
    {"MinigameRotatePuzzle", "3_5"},
    {"MinigameHackNSlash", "4_1"},
    {"MinigameBuildPath", "4_1"},
    {"MinigameGoTo", "5_1"},
    {"MinigameGears", "5_1"},
    {"MinigameCorrectColorOrder", "5_1"},
};

/// As the settings do. The lessons at the minigames are met in the tutorial tests; here a minigame's clock is taken
/// from its start.
void SkipLessons() { M::TutorialManager()->ToggleTutorials(false); }

bool HasGuests() { return !engine::FindAllOfType<Customer>().empty(); }

/// Starts the minigame of the station, and reads the lesson that the first one of its kind brings.
void Launch(Game& game, LevelPlayer& player, const std::string& station) {
    game.Tap(station);
    game.RunUntil([] { return MinigamePlayer::Current(); }, 20, "the minigame of " + station);
    game.RunFrames();
    player.FollowTutorials();
}

class ShippedMinigame : public testing::TestWithParam<Placement> {};
INSTANTIATE_TEST_SUITE_P(, ShippedMinigame, testing::ValuesIn(kPlacements), testing::PrintToStringParamName());

TEST_P(ShippedMinigame, IsReachedAndWonAndItsLevelGoesOnToItsEnd) {
    const Placement& placement = GetParam();
    bool won = false;
    Trial trial{.level = placement.level};
    const LevelResult result = trial.Run([&](Game& game, LevelPlayer& player) {
        SkipLessons();
        M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame* minigame) {
            won = won || (minigame->TypeName() == placement.kind && !minigame->Interrupted());
        });
        if (!placement.station.empty()) {
            player.PlayUntil(HasGuests);
            Launch(game, player, placement.station);
        }
        player.PlayUntil([&] { return won; }, 400);
        // The board has gone with the finish: a closing popup must not show its empty picture.
        game.RunFrames();
        const auto& popup = M::UI()->minigamePopup1024x768;
        EXPECT_FALSE(popup->IsVisible() && popup->GetObject()->FindDescendant("View")->IsActive());
        game.RunSeconds(0.4f);
        EXPECT_FALSE(M::UI()->minigamePopup1024x768->IsVisible());
    });
    EXPECT_TRUE(result.won);
    EXPECT_THAT(trial.problems, testing::IsEmpty());
}

// The goods yard's crows are shooed by the pointer alone, as on a touch screen: taps walk Odile about and swing at the
// crows, and no key is pressed. The lesson that opens the fight is read and passed with a tap too.
class CrowFight : public testing::TestWithParam<std::tuple<Edition, int>> {};
INSTANTIATE_TEST_SUITE_P(
    , CrowFight, testing::Combine(testing::Values(Edition::Premium, Edition::FreeToPlay), testing::Values(0, 1, 2)),
    [](const auto& info) {
        return fmt::format("{}_{}", engine::EnumName(std::get<0>(info.param)), std::get<1>(info.param));
    });

TEST_P(CrowFight, IsWonByThePointerAloneAtEachDifficulty) {
    const auto [edition, difficulty] = GetParam();
    Game game({.edition = edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("4_1", difficulty, TimelineType::Intro);
    LevelPlayer player(game);
    bool won = false, lost = false, keyHeld = false, lessonSeen = false;
    M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame* minigame) {
        won = won || (minigame->TypeName() == "MinigameHackNSlash" && !minigame->Interrupted());
    });
    int pointerEventsBefore = -1;
    player.onStep = [&] {
        const Handle<Minigame> current = MinigamePlayer::Current();
        if (!current || current->TypeName() != "MinigameHackNSlash") return;
        if (pointerEventsBefore < 0) pointerEventsBefore = game.PointerEvents();
        const engine::Input& input = engine::Service<engine::Input>();
        for (const engine::Key key :
             {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down, engine::Key::Space}) {
            keyHeld = keyHeld || input.Keyboard(key).held;
        }
        lost = lost || M::UI()->confirmationPopup->IsVisible();
        if (!lessonSeen && M::IN()->LessonStillUnread()) {
            lessonSeen = true;
            game.Screenshot(fmt::format("crow_lesson_{}_{}", engine::EnumName(edition), difficulty));
        }
    };
    player.PlayUntil([&] { return won || lost; }, 300);
    EXPECT_TRUE(won);
    EXPECT_FALSE(lost) << "the crows knocked Odile down";
    EXPECT_FALSE(keyHeld);
    EXPECT_TRUE(lessonSeen);
    EXPECT_GT(game.PointerEvents(), pointerEventsBefore + 10) << "the fight was not played by the pointer";
}

// The lever is pumped as fast as a player can; the pump that reaches the station is not the last tap. Taps on the popup
// as it goes, over table 1 behind it, send Odile nowhere; once it has gone, a tap on the room does. The whole shift
// writes nothing to the console.
TEST(CafeLever, TapsOnItsPopupAsItClosesDoNotReachTheRoom) {
    Trial trial{.level = "1_5", .edition = Edition::FreeToPlay};
    bool finished = false;
    std::vector<std::string> sent;
    const LevelResult result = trial.Run([&](Game& game, LevelPlayer& player) {
        testing::internal::CaptureStderr();
        SkipLessons();
        const auto lever = [] {
            const Handle<Minigame> current = MinigamePlayer::Current();
            return current && current->TypeName() == "MinigamePUMP" ? current : nullptr;
        };
        player.PlayUntil([&] { return lever() != nullptr; }, 120);
        M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame*) { finished = true; });
        M::EM()->OperativeTargetAdded.Subscribe(
            &game, [&](OperativeTarget* station, Operative*) { sent.push_back(station->Name()); });

        const Handle<engine::Object> button = lever()->GetComponentInChildren<MinigameElementButton>()->GetObject();
        const Vec2 onLever = Harness::ScreenPointOf(button);
        MinigamePlayer pumping(game);
        game.RunUntil(
            [&] {
                if (!finished) pumping.Step();
                return finished;
            },
            60, "the lever to reach the station");

        const auto& popup = M::UI()->minigamePopup1024x768;
        const Vec2 overTable = Harness::ScreenPointOf(Harness::Find("Table1"));
        int tapsOnLeavingPopup = 0;
        while (popup->IsVisible()) {
            game.TapAt(tapsOnLeavingPopup % 2 ? overTable : onLever);
            ++tapsOnLeavingPopup;
        }
        EXPECT_GT(tapsOnLeavingPopup, 0) << "the popup was gone before a tap could land on it";
        game.RunSeconds(0.5f);
        EXPECT_THAT(sent, testing::IsEmpty()) << "a tap meant for the lever reached the room";

        game.TapAt(overTable);
        EXPECT_THAT(sent, testing::ElementsAre("Table1"));
        sent.clear();
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(result.won);
}

/// Where each guest stands, and how pleased it is.
std::vector<std::tuple<float, float, float>> GuestsAsTheyAre() {
    std::vector<std::tuple<float, float, float>> guests;
    for (const auto& guest : engine::FindAllOfType<Customer>()) {
        guests.emplace_back(guest->Position().x, guest->Position().y, guest->satisfaction);
    }
    return guests;
}

TEST(CafeTrunk, ItsCoinSearchHoldsTheGuestsAndPaysFiftyForEachStarLeftEveryTime) {
    Trial{.level = "1_6"}.Run([](Game& game, LevelPlayer& player) {
        SkipLessons();
        const auto counter = [] { return M::UI()->minigamePopup1024x768->counterText->GetText(); };
        player.PlayUntil(HasGuests);
        for (const auto& [secondsLost, payment] : {std::pair{22.f, 100}, {1.f, 150}}) {
            Launch(game, player, "Trunk");
            const int score = M::LM()->MainGameplay()->score();
            const auto guests = GuestsAsTheyAre();
            game.RunSeconds(secondsLost);
            // The frame's watch winds back with the bar: upright when full, a whole turn to empty.
            const float timeLeft = M::UI()->minigamePopup1024x768->progressSlider->Value();
            const float hand = Game::Find("TimeBar/Watch/Hand")->Rotation();
            EXPECT_LT(timeLeft, 1);
            EXPECT_NEAR(std::remainder(hand + 360 * timeLeft, 360.f), 0, 0.5f) << "the hand at " << hand;
            game.Screenshot(fmt::format("watch_{}", secondsLost));
            for (int found = 0; found < 4; ++found) {
                EXPECT_EQ(counter(), fmt::format("{}/4", found));
                MinigamePlayer(game).Step();
            }
            EXPECT_EQ(counter(), "4/4");
            EXPECT_EQ(GuestsAsTheyAre(), guests);

            MinigamePlayer(game).PlayToEnd();
            game.RunSeconds(3);
            EXPECT_EQ(M::LM()->MainGameplay()->score() - score, payment);
            EXPECT_NE(GuestsAsTheyAre(), guests);
        }
    });
}

}  // namespace
