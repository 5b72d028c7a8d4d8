/*
 * Runs minigames inside a scripted level and checks what their end does to the shift around them:
 * score, gems, stock, pauses and the rows of the script. A puzzle made from JSON, or in one test a
 * shipped template, sits in the level and is started by hand, by a station or by a script row. It
 * ends through OnMinigameFinish, a time limit, a key or a played click, and the tests then read
 * the gameplay, the profile, the popups and the recorded outcomes.
 */
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "data/tables/balance_sheet.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/flow/minigame/minigame_launcher.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame/minigame_reward_popups.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "minigames/simple/minigame_click_button.h"
#include "profile/player_profile.h"
#include "scripted_level.h"
#include "support/game/minigames/minigame_player.h"
#include "ui/input/click_callback.h"
#include "ui/ui_manager.h"

namespace {

/// A minigame with a slider and a button of its own.
constexpr const char* kPuzzle = R"({"name": "Puzzle", "components": {"Minigame": {}}, "children": [
    {"name": "Knob", "rect": {"size": [2, 0]},
     "components": {"Slider": {"interactable": false}, "MinigameElementSlider": {"handle": "./Grip"}},
     "children": [{"name": "Grip", "components": {"CircleCollider": {"radius": 0.5}, "ClickCallback": {}}}]},
    {"name": "Bell", "position": [3, 0],
     "components": {"CircleCollider": {"radius": 0.5}, "ClickCallback": {}, "MinigameElementButton": {}}}]})";

class MinigameFramework : public ScriptedLevel {
protected:
    // The two rows put in front shift the test's own rows to index 2 and up, which matters
    // wherever startedRows is compared: of MINIGAME, POPUP and STOCKER the popup is row 3. The
    // long wait at the end keeps the gameplay from running out while the puzzle is played.
    void StartWithPuzzle(Script script) {
        script.insert(script.begin(), {"SPAWN...||Odile|Lookout", "INIT_PC||Odile"});
        script.emplace_back(kLongWait);
        Start({.gameplay = script, .objects = kPuzzle});
        puzzle = engine::FindAllOfType<Minigame>(engine::Inactive::Include).back();
        game->RunFrames(5);
    }

    /// As a station would, with stars lost after 10, 20 and 25 seconds.
    void Launch(RewardMinigameType type) {
        M::LM()->Pause();
        puzzle->SetMinigameTimeTresholds(30, 20, 10);
        puzzle->SetMinigameScorePerStar(50);
        // The callbacks only note which of them was called: the first appends false, the second
        // true. The flag given to OnMinigameFinish runs the other way, as finishing with false
        // reaches the second callback and finishing with true the first.
        puzzle->Init(nullptr, {}, "", "", false, {this, [this] { outcomes.push_back(false); }},
                     {this, [this] { outcomes.push_back(true); }}, type);
    }

    static Handle<MinigamePopup> Frame() { return M::UI()->minigamePopup1024x768; }

    Handle<Minigame> puzzle;
    std::vector<bool> outcomes;
};

TEST_F(MinigameFramework, StarsAreLostOnTimeAndThoseHeldArePaid) {
    StartWithPuzzle({});
    Launch(RewardMinigameType::coinBasedMinigame);
    EXPECT_EQ(M::LM()->CurrGameplay(), puzzle);
    EXPECT_NEAR(game->RunUntil([&] { return puzzle->starsReached == 2; }), 10, 0.1);
    // The second call must change nothing: two stars at 50 points pay 100 once, not 200, and
    // outcomes gains a single true.
    puzzle->OnMinigameFinish(false);
    puzzle->OnMinigameFinish(false);
    EXPECT_EQ(Gameplay()->score(), 100);
    EXPECT_EQ(M::LM()->CurrGameplay(), Gameplay());
    EXPECT_FALSE(Gameplay()->IsPaused() || Running()->IsPaused());

    Launch(RewardMinigameType::coinBasedMinigame);
    puzzle->OnMinigameFinish(true);
    Launch(RewardMinigameType::coinBasedMinigame);
    EXPECT_NEAR(game->RunUntil([&] { return !puzzle->IsActive(); }), 30, 0.1);
    EXPECT_EQ(puzzle->starsReached, 0);
    EXPECT_EQ(Gameplay()->score(), 100);
    EXPECT_EQ(outcomes, (std::vector{true, false, false}));
}

TEST_F(MinigameFramework, ARestockSucceedsAndGivesTheStarsBack) {
    StartWithPuzzle({});
    // The launch swaps the frame's star for the gift, so the frame's own sprite is noted
    // beforehand; it has to be back once the puzzle ends.
    const Handle<engine::Image> star = Frame()->stars[0].image;
    const Asset<engine::Sprite> starSprite = star->sprite;
    const Handle<ItemMaker> crate = Find<ItemMaker>("Crate");
    puzzle->SetRestockItemMaker(crate);
    puzzle->SetRestockItemsAfterStars(engine::Resources::Load<engine::Sprite>("ui/gift"), nullptr, nullptr, nullptr);

    Launch(RewardMinigameType::restockBasedMinigame);
    EXPECT_NE(star->sprite, starSprite);
    puzzle->OnMinigameFinish(false);
    EXPECT_EQ(crate->minigameIncrementValue, 3);
    EXPECT_EQ(star->sprite, starSprite);

    Launch(RewardMinigameType::restockBasedMinigame);
    puzzle->OnMinigameFinish(true);
    // Finishing with true clears the 3 left by the first round instead of keeping it.
    EXPECT_EQ(crate->minigameIncrementValue, 0);
    EXPECT_EQ(outcomes, (std::vector{true, false}));
}

TEST_F(MinigameFramework, AStationsRestockMinigameRefillsByTheStarsHeld) {
    StartWithPuzzle({"STOCKER||Tart||0"});
    const Handle<MinigameLauncher> launcher = Harness::Find("Crate")->AddComponent<MinigameLauncher>();
    launcher->minigame = puzzle;
    launcher->minigameType = RewardMinigameType::restockBasedMinigame;
    M::MM()->MasterValuesSheet()->rows = {{"star1Time@Minigame", "3"},
                                          {"star2Time@Minigame", "2"},
                                          {"star3Time@Minigame", "1"},
                                          {"scorePerStar@Minigame", "0"}};
    launcher->Init();
    Find<ItemMaker>("Crate")->Init();

    M::LM()->GetMainOperative()->AddTarget(Find<OperativeTarget>("Crate"));
    game->RunUntil([&] { return puzzle->IsActive(); });
    EXPECT_TRUE(Gameplay()->IsPaused());
    game->RunSeconds(1.5f);
    // After 1.5 seconds the 1 second limit has passed and the 2 second one has not, so two of the
    // three stars are held and the stocker ends up with two tarts.
    puzzle->OnMinigameFinish(false);
    EXPECT_EQ(Find<Stocker>("Tart")->Count(), 2);
}

TEST_F(MinigameFramework, APremiumMinigamePaysGemsAndCountsThemUp) {
    StartWithPuzzle({});
    const int purse = M::PP()->GetPremiumCurrency();
    Launch(RewardMinigameType::premiumCurrencyBasedMinigame);
    puzzle->OnMinigameFinish(false);
    // Finished at once, the puzzle still holds three stars: 3 x 50 = 150, paid in gems and not in
    // score.
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), purse + 150);
    EXPECT_EQ(Gameplay()->score(), 0);

    const Handle<MinigameGameplayRewardPopup> reward = M::UI()->minigameGameplayRewardPopup;
    // The purse already holds the new sum while the label still starts from the old one; it has
    // caught up by the time the popup closes.
    EXPECT_EQ(reward->coinsLabel->GetText(), std::to_string(purse));
    game->RunUntil([&] { return !reward->isOpen; }, 3);
    EXPECT_EQ(reward->coinsLabel->GetText(), std::to_string(purse + 150));
}

TEST_F(MinigameFramework, APadReachesTheRunningMinigameOnce) {
    StartWithPuzzle({});
    int restarts = 0;
    puzzle->onRestart.Subscribe(this, [&] { ++restarts; });
    for (int launch = 0; launch < 2; ++launch) {
        Launch(RewardMinigameType::coinBasedMinigame);
        Frame()->RestartButton->onClick.Raise();
        puzzle->OnMinigameFinish(true);
        Frame()->RestartButton->onClick.Raise();
    }
    // Four clicks were raised, one during and one after each launch. Only the two during a run may
    // count, so the frame's button must let go of a minigame that has ended.
    EXPECT_EQ(restarts, 2);

    // The elements listen to their pointer once, however often their minigame is launched.
    const auto pressActions = [](const std::string& name) {
        return Harness::Find(name)->GetComponent<ClickCallback>()->GetActions(ActionButtonEventType::ButtonDown).size();
    };
    Launch(RewardMinigameType::coinBasedMinigame);
    // This is the third launch, so a listener added at each one and never removed would show as 3.
    EXPECT_EQ(pressActions("Grip"), 1);
    EXPECT_EQ(pressActions("Bell"), 1);
}

TEST_F(MinigameFramework, TheBackKeyOnlyEndsAClosableMinigame) {
    StartWithPuzzle({"MINIGAME||||Puzzle", "POPUP|1|||Puzzle", "STOCKER"});
    game->PressKey(engine::Key::Escape);
    game->RunSeconds(1);
    EXPECT_TRUE(puzzle->IsActive() && Frame()->IsVisible());
    EXPECT_FALSE(Running()->AllMinigamesFinished());

    puzzle->ShowMinigameResultAndFinish();
    game->RunSeconds(2);
    EXPECT_TRUE(Running()->AllMinigamesFinished());
    // Row 3 is the POPUP row, which runs the same puzzle again, this time closable. The next
    // Escape proves something only if that row has begun, hence an assertion that stops the test.
    ASSERT_EQ(startedRows.back(), 3);

    game->PressKey(engine::Key::Escape);
    game->RunSeconds(1);
    EXPECT_TRUE(puzzle->Interrupted());
    EXPECT_EQ(startedRows.back(), 4);
}

// A line of dialogue closes as the finger goes down; the minigame that follows must not take its release.
TEST_F(MinigameFramework, ThePressThatEndsADialogueIsNoAnswerToTheMinigameAfterIt) {
    Start({.intro = {"SPAWN||Odile|Lookout", "DIALOGUE||Odile|||One", "MINIGAME||||ClickButton"},
           .gameplay = {kLongWait},
           .objects = R"({"template": "minigames/click_button"})"});
    game->RunUntil([] { return M::UI()->clickToContinuePopup->isOpen; }, 10, "the dialogue");
    game->RunSeconds(1);
    const Handle<Minigame> bell = engine::FindAllOfType<MinigameClickButton>(engine::Inactive::Include).at(0);
    // PressAt leaves the pointer down. It is held over the start of the minigame, moved onto the
    // button and let go there, so the button sees a release without a press of its own.
    game->PressAt(Vec2(engine::Screen::Size()) / 2.f);
    game->RunUntil([&] { return bell->IsActive() && Frame()->IsVisible(); }, 5, "the minigame");
    game->RunSeconds(1);
    game->MovePointer(
        MinigamePlayer::ScreenPointOf(bell->GetComponentInChildren<MinigameElementButton>()->GetObject()->Position()));
    game->Release();
    game->RunSeconds(1);
    EXPECT_TRUE(bell->IsActive());

    MinigamePlayer(*game).PlayToEnd(10);
    EXPECT_FALSE(bell->IsActive());
}

}  // namespace
