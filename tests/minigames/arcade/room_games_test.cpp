#include "engine/animation/skeleton_animation.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/world/actors/actor.h"
#include "level/world/operatives/operative.h"
#include "minigames/go_to/minigame_go_to.h"
#include "minigames/hack_n_slash/hack_n_slash_operative.h"
#include "minigames/hack_n_slash/hack_n_slash_room.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "minigames/quick_time/minigame_qte.h"
#include "support/game/minigames/minigame_test.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

class RoomGames : public MinigameTest {
protected:
    void OpenGoTo() {
        OpenInRoom("go_to", R"(
            "with": { "targets": [
              { "button": "#Stove/Pin", "operativeTarget": "#Stove", "onReachDelay": 1, "bubbleText": "ui_yes" },
              { "button": "#Boiler/Pin", "operativeTarget": "#Boiler", "minigamePopup": "#Repair" } ] },
            "children": [
              { "name": "Stove", "template": "minigames/parts/place", "with": { "node": "#A5" }, "position": [1.5, 2.8] },
              { "name": "Boiler", "template": "minigames/parts/place", "with": { "node": "#C4" }, "position": [-1, -2.6] },
              { "name": "Repair", "template": "minigames/qte" } ])");
    }
    void OpenFight(const std::string& changes = "") { Open("hack_n_slash", changes, "MINIGAME|Odile||Game"); }
    static Handle<Operative> Odile() { return M::LM()->GetMainOperative(); }
};

TEST_F(RoomGames, QuickTimeHighlightClimbsWithTheBarAndTheNextRunTakesTheNextSequence) {
    game.SetScreenSize(1024, 768);  // where the HUD lies along the bottom
    Open("qte", R"("with": { "sequences": ["0120", "1"] })", "QTE|Odile|work|Game");
    const auto qte = As<MinigameQTE>();
    const auto actor = Odile()->GetComponent<Actor>();
    EXPECT_EQ(actor->GetCurrentAnimationName(), "work");
    game.Screenshot("minigame_qte_narrow");
    game.Tap(qte->buttons[1]);
    EXPECT_FLOAT_EQ(qte->progressBar->Value(), 0.2f);

    for (const int lit : {0, 0, 1, 2, 2, 0}) {
        EXPECT_EQ(qte->buttons[lit]->skinType, qte->rightButtonSkin);
        game.Tap(qte->buttons[lit]);
    }
    ExpectLevelGoesOn();
    RunUntilOpen();
    EXPECT_EQ(qte->currentSequence, "1");
    EXPECT_FALSE(qte->buttons[0]->GetObject()->IsActive());
}

TEST_F(RoomGames, QuickTimeForgetsTheActorsOfAnEarlierRow) {
    Open("qte", "", "QTE|Odile|work|Game");
    player.PlayToEnd();
    minigame->Init(nullptr, {}, "cheer", "", false, {}, {}, RewardMinigameType::storyBasedMinigame);
    EXPECT_NE(Odile()->GetComponent<Actor>()->GetCurrentAnimationName(), "cheer");
}

TEST_F(RoomGames, GoToVisitsOnePlaceAtATimeAndIsWonTwice) {
    OpenGoTo();
    game.Screenshot("minigame_go_to");
    game.Tap("Stove/Pin");
    game.Tap("Boiler/Pin");
    game.RunUntil([] { return M::LM()->storyBubble; }, 10);
    game.RunSeconds(3);
    EXPECT_FALSE(Part("Stove")->Find("Pin")->IsActive());
    EXPECT_TRUE(Part("Boiler")->Find("Pin")->IsActive());
    EXPECT_TRUE(Odile()->targetLock);
    WinTwice();
}

TEST_F(RoomGames, GoToSkippedOnTheWayFreesTheOperative) {
    OpenGoTo();
    game.Tap("Stove/Pin");
    minigame->OnMinigameSkip();
    EXPECT_FALSE(Odile()->targetLock);
    ExpectLevelGoesOn();
}

TEST_F(RoomGames, FightIsWonTwiceAndActorsWalkAgain) {
    OpenFight();
    game.RunSeconds(3.5f);
    game.Screenshot("minigame_hack_n_slash");
    WinTwice();
}

TEST_F(RoomGames, OperativePushesTheCameraOnToTheNextRoom) {
    OpenFight(R"("children": [ { "name": "Second", "template": "minigames/parts/crow_room", "position": [14, 0] } ])");
    const auto fight = As<MinigameHackNSlash>();
    const float cameraAtFirst = fight->camera->Position().x;
    player.PlayToEnd();
    EXPECT_FALSE(minigame->Interrupted());
    EXPECT_NEAR(fight->camera->Position().x, cameraAtFirst + 14, 0.01f);
    EXPECT_FALSE(fight->rooms[0]);
}

TEST_F(RoomGames, GamepadSteersWithinTheViewAndAttacks) {
    OpenFight(R"("overrides": { "#Crow1": { "components": { "HackNSlashEnemy": { "movementSpeed": 0 } } } })");
    const auto operative = As<MinigameHackNSlash>()->operative;
    engine::Input& input = engine::Service<engine::Input>();
    input.Post(engine::input::PadConnection{0, true});
    input.Post(engine::input::PadButtonChange{0, engine::PadButton::Down, true});
    game.RunFrames(2);
    const float from = operative->Position().y;
    game.RunSeconds(0.5f);
    EXPECT_NEAR(from - operative->Position().y, 0.5f * operative->movementSpeed / std::sqrt(2.f), 0.1f);

    game.RunSeconds(4);
    const auto camera = As<MinigameHackNSlash>()->camera;
    EXPECT_NEAR(operative->Position().y, camera->Position().y - camera->orthographicSize, 0.1f);
    input.Post(engine::input::PadButtonChange{0, engine::PadButton::East, true});
    game.RunFrames(3);
    EXPECT_EQ(operative->GetComponent<Actor>()->GetCurrentAnimationName(), "attack");
}

TEST_F(RoomGames, BeatenOperativeIsAskedOnceAndMayLeave) {
    OpenFight();
    const auto operative = As<MinigameHackNSlash>()->operative;
    int crows = 0;
    for (const auto& room : As<MinigameHackNSlash>()->rooms) {
        for (const auto& wave : room->enemyWaves) crows += engine::Count(wave.enemies);
    }
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    game.RunUntil([&] { return question->IsVisible(); }, 30, "the question");
    EXPECT_EQ(question->titleText->GetText(), "Not quite enough");
    EXPECT_EQ(question->descriptionText->GetText(),
              fmt::format("The crows knocked Odile down with {} still to shoo away.\n", crows) +
                  M::LANG()->Item("ui_try_again"));
    EXPECT_GT(crows, 0);
    EXPECT_FALSE(operative->active);
    operative->TakeDamage(1);
    EXPECT_EQ(operative->health, 0);

    game.RunSeconds(1);
    game.Tap(question->declineButton);
    game.RunUntilContent(ContentType::MapMenu);
}

TEST_F(RoomGames, BeatenOperativeMayTryAgain) {
    OpenFight();
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    game.RunUntil([&] { return question->IsVisible(); }, 30, "the question");
    game.RunSeconds(1);
    game.Tap(question->confirmButton);
    game.RunUntil([this] { return !minigame && MinigamePlayer::Current(); }, 30, "the next try");
    minigame = MinigamePlayer::Current();
    player.PlayToEnd();
    ExpectLevelGoesOn();
}

TEST_F(RoomGames, FightWithoutAnOperativeIsPassedOver) {
    OpenAtStation("hack_n_slash", "storyBasedMinigame");
    minigame->Init(nullptr, {"Nobody"}, "", "", false, {}, {}, RewardMinigameType::storyBasedMinigame);
    ExpectLevelGoesOn();
}

}  // namespace
