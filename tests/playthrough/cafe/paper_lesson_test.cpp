// The fourth café shift's lesson on the paper, met as a busy player meets it: her taps keep coming as it comes up.

#include <gmock/gmock.h>

#include "engine/input/input.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "profile/player_profile.h"
#include "support/game/player/level_player.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"

namespace {

std::string LessonOnShow() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

bool LessonRecorded(const std::string& id) { return engine::Contains(M::PP()->GetSeenUITutorials(), id); }

/// The fourth shift, its bell's lesson already seen, played by a newcomer until a guest is on her way to the first
/// table, whose order brings the paper's lesson.
struct PaperShift {
    Game game{{.edition = Edition::Premium}};
    Handle<engine::Object> table;

    PaperShift() {
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->SetSeenUITutorial("cafe_bell");
        game.StartLevel("1_4");
        LevelPlayer(game, Pace::Newcomer)
            .PlayUntil(
                [] {
                    return std::ranges::any_of(M::OM()->customers, [](const Handle<Customer>& guest) {
                        return guest && guest->orderTarget() && guest->orderTarget()->Name() == "Table1";
                    });
                },
                600);
        table = game.Find("Table1");
    }
};

// The player taps the first table on and on, two frames a tap, as its guest sits down and her order brings the
// lesson. The tap that the game is handed as the lesson's frame has just run was made before that frame reached the
// screen: it sends Odile to the table, as those before it did, and the lesson stays for the tap on the rack.
TEST(PaperLesson, KeepsATableTapMadeAsItCameUp) {
    PaperShift shift;
    Game& game = shift.game;
    int cameUpIn = -1;
    std::vector<int> sentToTheTable;
    M::EM()->OperativeTargetAdded.Subscribe(&game, [&](OperativeTarget* station, Operative*) {
        if (station->GetObject() == shift.table.Get()) sentToTheTable.push_back(engine::Time::Frame());
    });
    game.afterEachFrame = [&] {
        engine::Input& input = engine::Service<engine::Input>();
        if (cameUpIn < 0 && LessonOnShow() == "cafe_paper") cameUpIn = engine::Time::Frame();
        if (cameUpIn >= 0 && engine::Time::Frame() > cameUpIn) return;
        if (input.HasPendingReports() || input.Mouse().held) return;
        input.Post(engine::input::PointerMove{Game::ScreenPointOf(shift.table)});
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
    };
    game.RunUntil([&] { return cameUpIn >= 0; }, 60, "the paper's lesson");
    game.RunFrames(3);
    game.afterEachFrame = nullptr;
    M::EM()->OperativeTargetAdded.UnsubscribeAll(&game);

    EXPECT_THAT(sentToTheTable, testing::Contains(testing::Gt(cameUpIn))) << "the tap made as the lesson came was lost";
    EXPECT_EQ(LessonOnShow(), "cafe_paper") << "passed by a tap made before it was seen";
    EXPECT_FALSE(LessonRecorded("cafe_paper"));

    game.RunSeconds(1);
    game.TapAt(Game::ScreenPointOf(game.Find("Newspaper")));
    game.RunSeconds(0.2f);
    EXPECT_EQ(LessonOnShow(), "");
    EXPECT_TRUE(LessonRecorded("cafe_paper"));
}

}  // namespace
