/*
 * Plays the minigames that involve an operative: quick time, walking between places, and the fight
 * with the crows. The fixture's openers build the rooms from JSON, and As gives the running game
 * in its own type, so its parts can be read directly. In the fight, level points pass through that
 * game's own camera to become screen points, so OnScreen needs an open fight. The fight tests take
 * pointer, keys and gamepad in turn and then follow what happens when Odile loses.
 */
#include "engine/animation/skeleton_animation.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/world/actors/actor.h"
#include "level/world/operatives/operative.h"
#include "minigames/go_to/minigame_go_to.h"
#include "minigames/hack_n_slash/hack_n_slash_enemy.h"
#include "minigames/hack_n_slash/hack_n_slash_operative.h"
#include "minigames/hack_n_slash/hack_n_slash_room.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "minigames/quick_time/minigame_qte.h"
#include "support/game/minigames/minigame_test.h"
#include "support/game/minigames/solvers.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

class RoomGames : public MinigameTest {
protected:
    // Two places that end differently: the stove waits a second and shows a speech bubble, while
    // the boiler opens a quick time game nested in this one. Each button is the pin of the place
    // it belongs to.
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
    /// The screen point of a point of the level.
    Vec2 OnScreen(Vec2 world) const { return As<MinigameHackNSlash>()->camera->WorldToScreenPoint(Vec3(world, 0)); }
    /// Where a person taps a crow: on its body, above its feet.
    Vec2 OnScreen(const HackNSlashEnemy& crow) const { return OnScreen(Vec2(crow.Position()) + Vec2(0, 1)); }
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

    // A button stays lit until the bar has climbed past its share, so it may take two taps.
    // Without the repeats, 0, 0, 1, 2, 2, 0 reads 0120, the first sequence.
    for (const int lit : {0, 0, 1, 2, 2, 0}) {
        EXPECT_EQ(qte->buttons[lit]->skinType, qte->rightButtonSkin);
        game.Tap(qte->buttons[lit]);
    }
    ExpectLevelGoesOn();
    RunUntilOpen();
    // The second run moves on to the next sequence, which uses button 1 alone, so button 0 is
    // hidden.
    EXPECT_EQ(qte->currentSequence, "1");
    EXPECT_FALSE(qte->buttons[0]->GetObject()->IsActive());
}

TEST_F(RoomGames, QuickTimeForgetsTheActorsOfAnEarlierRow) {
    Open("qte", "", "QTE|Odile|work|Game");
    player.PlayToEnd();
    // This row names no actors. If the game still held Odile from the row before, she would start
    // to cheer.
    minigame->Init(nullptr, {}, "cheer", "", false, {}, {}, RewardMinigameType::storyBasedMinigame);
    EXPECT_NE(Odile()->GetComponent<Actor>()->GetCurrentAnimationName(), "cheer");
}

TEST_F(RoomGames, GoToVisitsOnePlaceAtATimeAndIsWonTwice) {
    OpenGoTo();
    game.Screenshot("minigame_go_to");
    game.Tap("Stove/Pin");
    // Tapped while she is still on her way to the stove, so it must be ignored: later the stove's
    // pin is gone and the boiler's is still there.
    game.Tap("Boiler/Pin");
    game.RunUntil([] { return M::LM()->storyBubble; }, 10);
    // Longer than the stove's delay of 1, so that place is finished before the pins are checked.
    game.RunSeconds(3);
    EXPECT_FALSE(Part("Stove")->Find("Pin")->IsActive());
    EXPECT_TRUE(Part("Boiler")->Find("Pin")->IsActive());
    // The lock lasts between places, so nothing else can send her off until the game is over.
    EXPECT_TRUE(Odile()->targetLock);
    WinTwice();
}

TEST_F(RoomGames, GoToSkippedOnTheWayFreesTheOperative) {
    OpenGoTo();
    game.Tap("Stove/Pin");
    minigame->OnMinigameSkip();
    // A skip in the middle of a walk must release the lock as a win does, or she could not be sent
    // anywhere in the level afterwards.
    EXPECT_FALSE(Odile()->targetLock);
    ExpectLevelGoesOn();
}

TEST_F(RoomGames, FightIsWonTwiceAndActorsWalkAgain) {
    OpenFight();
    game.RunSeconds(3.5f);
    game.Screenshot("minigame_hack_n_slash");
    WinTwice();
}

// A crow that stands still, for the pointer to pick out. Each tap on it is one swing, and a tap on the ground walks
// Odile there and no further.
TEST_F(RoomGames, PointerWalksWhereTappedAndSwingsOnceAtATappedCrow) {
    OpenFight(R"("overrides": { "#Crow1": { "position": [4, -2, -2],
                                            "components": { "HackNSlashEnemy": { "movementSpeed": 0 } } } })");
    const auto fight = As<MinigameHackNSlash>();
    const auto operative = fight->operative;
    const Vec2 start = operative->Position();
    const Vec2 ground = start + Vec2(-2, 1);
    game.TapAt(OnScreen(ground));
    game.RunSeconds(1.5f);
    EXPECT_LT(glm::distance(Vec2(operative->Position()), ground), 0.15f);
    EXPECT_FALSE(operative->PointerGoal()) << "it has arrived";
    // Checked a second time because an operative who kept moving would pass the first check on her
    // way through.
    game.RunSeconds(0.5f);
    EXPECT_LT(glm::distance(Vec2(operative->Position()), ground), 0.15f) << "it stays where it arrived";

    const Handle<HackNSlashEnemy> crow = Part("Crow1")->GetComponent<HackNSlashEnemy>();
    ASSERT_TRUE(crow->active);
    const float health = crow->health;
    game.TapAt(OnScreen(*crow));
    EXPECT_EQ(operative->PointerQuarry().Get(), crow.Get());
    // She has to walk up to the crow before she can swing, so the test waits for its health to
    // drop. The two seconds after that would show a second swing, if there were one.
    game.RunUntil([&] { return crow->health < health; }, 5, "the swing at the crow");
    EXPECT_EQ(crow->health, health - operative->damage);
    game.RunSeconds(2);
    EXPECT_EQ(crow->health, health - operative->damage) << "one tap, one swing";
    EXPECT_FALSE(operative->PointerGoal());

    // The handle goes empty once the crow is gone, so it is tested before each tap reads the
    // crow's position.
    for (int tap = 0; crow && tap < 5; ++tap) {
        game.TapAt(OnScreen(*crow));
        game.RunSeconds(0.6f);
    }
    EXPECT_FALSE(crow) << "the crow is shooed";
}

// Holding the pointer steers, a press on the interface steers nothing, and the keys take over from the pointer.
TEST_F(RoomGames, HeldPointerSteersAndKeysTakeOver) {
    OpenFight();
    const auto fight = As<MinigameHackNSlash>();
    const auto operative = fight->operative;
    const Vec2 start = operative->Position();

    // The hearts lie over the room, so without the check on the interface this tap would also be a
    // walk to the ground behind them.
    game.Tap(Part("Health"));
    game.RunSeconds(0.5f);
    EXPECT_FALSE(operative->PointerGoal());
    EXPECT_EQ(Vec2(operative->Position()), start) << "a tap on the hearts is not a step";

    // The pointer is pressed at one point and then dragged to another without release. She must
    // give up the first goal and end at the second.
    game.PressAt(OnScreen(start + Vec2(3, 0)));
    game.RunSeconds(0.3f);
    game.MovePointer(OnScreen(start + Vec2(0, -2)));
    game.RunSeconds(1.5f);
    EXPECT_LT(glm::distance(Vec2(operative->Position()), start + Vec2(0, -2)), 0.15f) << "it follows the held pointer";
    game.MovePointer(OnScreen(start + Vec2(-3, -2)));
    // The moved pointer has to be read while it is still down, for its last position to become the
    // goal that outlives the release.
    game.RunFrames(2);
    game.Release();
    EXPECT_TRUE(operative->PointerGoal()) << "it walks on to where the pointer was let go";
    game.HoldKey(engine::Key::Up, true);
    game.RunFrames(2);
    EXPECT_FALSE(operative->PointerGoal());
    const float y = operative->Position().y;
    game.RunSeconds(0.3f);
    game.HoldKey(engine::Key::Up, false);
    EXPECT_GT(operative->Position().y, y);
}

TEST_F(RoomGames, KeysStillWinTheFight) {
    OpenFight();
    const auto fight = As<MinigameHackNSlash>();
    game.RunUntil(
        [&] {
            // The keys are steered inside the condition, so the fight is played on each time
            // RunUntil asks whether it is over.
            FightEnemiesByKeys(player, *fight);
            return !fight->IsActive();
        },
        120, "the fight won by keys");
    // A lost or skipped fight would end too; this tells a win from those.
    EXPECT_FALSE(fight->Interrupted());
}

TEST_F(RoomGames, OperativePushesTheCameraOnToTheNextRoom) {
    // The second room is placed 14 to the right, so the camera should end exactly 14 further on.
    // The first room is removed once it is left behind, which empties its handle.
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
    // The pad is announced before its first button change, and both use the same index 0.
    input.Post(engine::input::PadConnection{0, true});
    input.Post(engine::input::PadButtonChange{0, engine::PadButton::Down, true});
    // Lets the press take effect before the starting height is read, so the distance covers half a
    // second of full movement.
    game.RunFrames(2);
    const float from = operative->Position().y;
    game.RunSeconds(0.5f);
    // Straight down goes at the movement speed divided by the root of 2, about 0.71 of it. Half a
    // second then covers about 0.35 of that speed.
    EXPECT_NEAR(from - operative->Position().y, 0.5f * operative->movementSpeed / std::sqrt(2.f), 0.1f);

    game.RunSeconds(4);
    const auto camera = As<MinigameHackNSlash>()->camera;
    // The button is still held, so she ends at the lower edge of the view. The orthographic size
    // is half the view's height, which puts that edge this far below the camera.
    EXPECT_NEAR(operative->Position().y, camera->Position().y - camera->orthographicSize, 0.1f);
    input.Post(engine::input::PadButtonChange{0, engine::PadButton::East, true});
    game.RunFrames(3);
    EXPECT_EQ(operative->GetComponent<Actor>()->GetCurrentAnimationName(), "attack");
}

TEST_F(RoomGames, BeatenOperativeIsAskedOnceAndMayLeave) {
    OpenFight();
    const auto operative = As<MinigameHackNSlash>()->operative;
    int crows = 0;
    // Counted before the fight goes on, over all rooms and waves. Nobody strikes back in this
    // test, so the total is also the number the message reports as left.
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
    // A hit that lands after the defeat must leave the health at 0, not take it to -1.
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
    // Another try is a new game object: the old handle goes empty and a new current game appears.
    // The fixture's handle must be replaced before the helpers below use it.
    game.RunUntil([this] { return !minigame && MinigamePlayer::Current(); }, 30, "the next try");
    minigame = MinigamePlayer::Current();
    player.PlayToEnd();
    ExpectLevelGoesOn();
}

TEST_F(RoomGames, FightWithoutAnOperativeIsPassedOver) {
    OpenAtStation("hack_n_slash", "storyBasedMinigame");
    // The name matches nobody in the level, so there is no one to fight with, and the game must
    // end itself instead of holding up the script.
    minigame->Init(nullptr, {"Nobody"}, "", "", false, {}, {}, RewardMinigameType::storyBasedMinigame);
    ExpectLevelGoesOn();
}

}  // namespace
