/*
 * Plays scripted levels across their steps and checks which scripts run, which popup closes the
 * level and what the profile gains or loses. The scripts last half a second or so, and the score
 * is added by hand, so a win or a loss depends on that number alone. Several tests go on after the
 * first popup, with a restart, a second level or a purchase, to check that nothing of the earlier
 * run is carried over.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "data/balance/balance_manager.h"
#include "economy/payment/payment_popup.h"
#include "economy/purchase_manager.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/world/items/item.h"
#include "profile/player_profile.h"
#include "scripted_level.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

class SequenceTest : public ScriptedLevel {
protected:
    // Serves as intro, gameplay or outro: a step that really runs but is over in half a second.
    const Script brief = {"STOCKER|0.5"};

    void AwaitPopup(const Popup* popup) {
        game->RunUntil([popup] { return engine::Contains(M::UI()->openPopups, popup); }, 30, popup->Name());
    }

    /// Plays with that score to the given popup, and tells which scripts ran.
    template <class Slot>
    std::vector<TimelineType> StepsUntil(Slot UIManager::*popup, const Plan& plan, int score) {
        // Load and not Start, which would return only after the first script exists, too late to
        // hear it begin.
        Load(plan);
        std::vector<TimelineType> steps;
        M::EM()->TimelineStarted.Subscribe(this, [&](TimelineType step, Timeline*) {
            steps.push_back(step);
            // Added as gameplay begins, because the brief script ends soon after and the result is
            // then settled.
            if (step == TimelineType::Gameplay) Gameplay()->AddScore(score);
        });
        // The popup comes as a pointer to member because Load has just replaced the game; the
        // caller could only have named the popup of an earlier one.
        AwaitPopup((*M::UI()).*popup);
        // The handler refers to locals of this method, while a test may keep playing the same game
        // after the return.
        M::EM()->TimelineStarted.UnsubscribeAll(this);
        return steps;
    }
};

TEST_F(SequenceTest, TheOutroNeedsAWinAndInFreeToPlayAStory) {
    using enum TimelineType;
    Plan plan{.intro = brief, .gameplay = brief, .outro = brief};
    EXPECT_EQ(StepsUntil(&UIManager::summaryPopup, plan, 100), (std::vector{Intro, Gameplay, Outro}));
    EXPECT_EQ(M::PP()->GetLevelData(kLevel)->introWatched, 2);
    EXPECT_TRUE(M::PP()->IsLevelCompleted(kLevel));

    // One point short of the first star: the confirmation popup takes the place of the summary,
    // and the outro is skipped although it has rows.
    EXPECT_EQ(StepsUntil(&UIManager::confirmationPopup, plan, 99), (std::vector{Intro, Gameplay}));
    // False again after the win above, as the new game does not inherit its profile.
    EXPECT_FALSE(M::PP()->IsLevelCompleted(kLevel));

    plan.edition = Edition::FreeToPlay;
    EXPECT_EQ(StepsUntil(&UIManager::summaryPopup, plan, 300), (std::vector{Intro, Gameplay, Outro}));
    // Without the S of the default flags, the same winning score no longer leads to the outro.
    plan.flags = "U";
    EXPECT_EQ(StepsUntil(&UIManager::summaryPopup, plan, 300), (std::vector{Intro, Gameplay}));
}

TEST_F(SequenceTest, AMysteryLocationPaysItsScoreOnce) {
    Start({.edition = Edition::FreeToPlay, .type = "ML", .gameplay = brief});
    // Read before the score is added, so that a payment made at once or made twice would show in
    // the difference.
    const int coins = M::PP()->GetVirtualCurrency();
    Gameplay()->AddScore(300);
    AwaitPopup(M::UI()->summaryPopup);
    EXPECT_EQ(M::PP()->GetVirtualCurrency(), coins + 300);
}

TEST_F(SequenceTest, ARewindStartsCleanAndLeavesTheBalanceAlone) {
    Start({.gameplay = brief, .modifiers = {"thinkTime|4"}});
    // Already includes the modifier of 4. A restart that applied it again would end up 4 higher.
    const float thinkTime = M::BM()->ThinkTime();
    game->RunUntil([] { return !Running(); });

    // The lost level is now waiting for its summary, past an outro that did not play.
    M::LM()->SoftRestart(TimelineType::None);
    RunUntilStep(TimelineType::Gameplay);
    EXPECT_EQ(M::BM()->ThinkTime(), thinkTime);
    // The first run ended with a score of 0; this one wins, so the confirmation popup of a lost
    // level must not turn up as well.
    Gameplay()->AddScore(100);
    AwaitPopup(M::UI()->summaryPopup);
    EXPECT_FALSE(M::UI()->confirmationPopup->isOpen);
}

TEST_F(SequenceTest, ALevelOfOnlyAnOutroEndsAfterALevelWhoseOutroDidNotPlay) {
    Plan plan{.gameplay = brief, .outro = brief};
    plan.beforeBoot = [] {
        // The only sheet that 1_2 gets. It has neither intro nor gameplay, so its end has to
        // follow from the outro alone.
        OverrideSheet("Scripted", "Outro 2", {"#event|#delay|#actor|#place|#arg|#text|#duration", "STOCKER|0.5"});
    };
    EXPECT_EQ(StepsUntil(&UIManager::confirmationPopup, plan, 0), (std::vector{TimelineType::Gameplay}));

    std::vector<std::string> finished;
    // Subscribed after the first level has reached its popup, so the list tells about what comes
    // after it.
    M::EM()->LevelFinished.Subscribe(this, [&](const std::string& level) { finished.push_back(level); });
    M::MM()->PlayLevel("1_2", TimelineType::Summary, false);
    game->RunUntil([&] { return !finished.empty(); }, 30, "the end of the second level");
    EXPECT_EQ(finished, std::vector<std::string>{"1_2"});
}

TEST_F(SequenceTest, PlayingOnBuysTheRowsAfterClosingTime) {
    Start({.edition = Edition::FreeToPlay, .gameplay = {"ENDLEVEL|0.5", "STOCKER|2"}});
    // Makes sure the purchase can be paid for; the purse is read afterwards, so the gift does not
    // blur the price.
    M::PP()->AddPremiumCurrency(100, "Test", "Test");
    const int purse = M::PP()->GetPremiumCurrency();
    const Handle<PaymentPopup> question = M::UI()->paymentPopup;
    AwaitPopup(question);
    // The question comes up at ENDLEVEL, with the row behind it still unplayed.
    EXPECT_EQ(startedRows, std::vector{0});
    // The score against the limit of 300, the one that counts in free to play.
    EXPECT_EQ(question->infoPanelText->GetText(), "0/300");

    question->OnConfirm();
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), purse - M::PurchaseManager()->GetPriceToKeepPlaying(0));
    AwaitPopup(question);
    // Play resumes at row 1; row 0 is not run a second time.
    EXPECT_EQ(startedRows, (std::vector{0, 1}));
    // Playing on is offered once: the second question can only be declined, which costs a life and
    // leads to the map.
    EXPECT_FALSE(question->confirmButton->GetObject()->IsActive());

    const int lives = M::PP()->GetLifes();
    question->OnDecline();
    EXPECT_EQ(M::PP()->GetLifes(), lives - 1);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
}

TEST_F(SequenceTest, AFailedObjectiveBlocksTheLevelOnlyUntilItIsCleared) {
    Start({.edition = Edition::FreeToPlay,
           .flags = "O",
           .gameplay = {kLongWait},
           .objects = R"({"components": {"SideObjectiveDontWasteItems": {}}})"});
    const Handle<engine::Object> panel = M::UI()->gamePlayMenu->objectives->GetObject();
    // Remembered before the failure, which moves the panel to another parent until the level is
    // cleared.
    const Handle<engine::Object> home = panel->Parent();

    M::EM()->OnItemWasted(Find<Item>("Tea"));
    // No frame has run since the item was wasted, so the block must take hold within the event
    // itself.
    EXPECT_TRUE(M::LM()->GameplayBlocked());
    EXPECT_NE(panel->Parent(), home);
    // RunUntil returns the time that passed: the popup follows about two and a half seconds after
    // the failure.
    EXPECT_NEAR(game->RunUntil([] { return M::UI()->paymentPopup->isOpen; }), 2.5, 0.1);

    M::LM()->Clear();
    EXPECT_FALSE(M::LM()->GameplayBlocked());
    EXPECT_EQ(panel->Parent(), home);
}

}  // namespace
