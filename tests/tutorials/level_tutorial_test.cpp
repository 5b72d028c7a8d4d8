#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/world/shift.h"
#include "profile/player_profile.h"
#include "support/named_case.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

using testing::ElementsAre;
using testing::IsEmpty;

class LevelTutorial : public Shift {
protected:
    /// Each step is "id|kind|trigger|objects|conditions", or that and "|parameter", and is spoken at the oven; or
    /// that and "|message|speaker|parameter".
    void Open(std::vector<std::string> steps, const std::vector<std::string>& script = {}) {
        for (std::string& step : steps) {
            if (std::ranges::count(step, '|') == 7) continue;
            const size_t parameter = std::ranges::count(step, '|') == 5 ? step.rfind('|') : step.size();
            step.insert(parameter, parameter == step.size() ? "|ui_ok|Oven|" : "|ui_ok|Oven");
        }
        steps.insert(
            steps.begin(),
            "#uniqueId|#tutorialId|#triggerEvent|#objectToSelect|#conditions|#message|#bubbleSpeakerId|#parameter");
        OverrideSheet("MainDocument", "Tutorials", steps);
        Shift::Open(script);
        game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
        game.RunSeconds(0.5f);
    }
    static std::string Shown() {
        const auto step = M::TutorialManager()->CurrentTutorial();
        return step && step->PreparedForActivation() ? step->uniqueId : "";
    }
    void RunUntilShown(const std::string& id) {
        game.RunUntil([&] { return Shown() == id; }, 30, "the step " + id);
        game.RunSeconds(0.3f);
    }
    static std::vector<std::string> Seen() { return M::PP()->GetSeenUITutorials(); }
    void TapThrough(const std::string& name) { game.TapAt(game.ScreenPointOf(game.Find(name))); }

    const std::vector<std::string> kServingChain = {
        "hello|tut_PointOnElement(skipClick,startTutorialChain,blockMovement)|GameplayStarted||curLevel(1_2)",
        "take|tut_PointOnElement(blockTimeline,blockMovement)|OrderShown|Tea|tutSeen(hello)",
        "serve|tut_ShowElementOnOrder(blockTimeline,finishTutorialChain)|ItemPicked(value=Tea)|Tea|tutSeen(take)",
    };
};

TEST_F(LevelTutorial, AChainPassesOnlyWhatItLightsAndIsRecordedAtItsEnd) {
    Open(kServingChain, {"ORDER,4,Otter,Table1,Tea"});
    EXPECT_EQ(Shown(), "hello");
    game.Screenshot("tutorial_prompt");
    TapThrough("Tart");
    EXPECT_EQ(Shown(), "");
    TapThrough("Tart");

    RunUntilShown("take");
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Screenshot("tutorial_step");
    TapThrough("Toaster");
    EXPECT_EQ(Shown(), "take");
    EXPECT_EQ(Tray(), "");
    TapThrough("Tea");
    EXPECT_EQ(engine::Time::Scale(), 1);

    RunUntilShown("serve");
    EXPECT_THAT(Seen(), IsEmpty());
    const auto guest = RunUntilOrdering("Table1");
    TapThrough("Table1");
    EXPECT_THAT(Seen(), ElementsAre("hello", "take", "serve"));
    RunUntilStep(guest, Customer::Action::Consume);

    game.StartLevel("1_2");
    game.RunSeconds(2);
    EXPECT_EQ(Shown(), "");
}

TEST_F(LevelTutorial, AStepSurvivesTheBackKeysQuestion) {
    Open({"take|tut_PointOnElement(blockTimeline)|GameplayStarted(delay=0.5)|Tea|"});
    for (const bool asked : {true, false}) {
        game.PressKey(engine::Key::Escape);
        game.RunSeconds(1);
        EXPECT_EQ(M::UI()->confirmationPopup->isOpen, asked);
    }
    EXPECT_EQ(Shown(), "take");
    game.Tap("Tea");
    RunUntilIdle();
    EXPECT_EQ(Tray(), "Tea");
}

// The back key goes past the "Tap to continue" of a step that any tap passes, to the question whether to leave the
// shift. Answered no, the step stands as it was, line and all, and the next tap passes it; answered yes, the shift
// ends and the step with it, unrecorded.
TEST_F(LevelTutorial, TheBackKeyDuringAStepThatAnyTapPassesAsksWhetherToLeave) {
    Open({"hello|tut_PointOnElement(skipClick,blockTimeline)|GameplayStarted||"});
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    const Handle<Popup> prompt = M::UI()->clickToContinueTutorialPopup;
    ASSERT_EQ(Shown(), "hello");
    ASSERT_TRUE(prompt->isOpen);

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    ASSERT_TRUE(question->isOpen) << "the back key was spent on the lesson's line";
    EXPECT_TRUE(prompt->isOpen);
    EXPECT_EQ(Shown(), "hello");
    game.Tap(question->declineButton);
    game.RunSeconds(1);
    EXPECT_FALSE(question->isOpen);
    EXPECT_EQ(Shown(), "hello");
    EXPECT_TRUE(prompt->isOpen) << "the lesson came back without its line";
    EXPECT_EQ(engine::Time::Scale(), 0);
    TapThrough("Toaster");
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(Seen(), ElementsAre("hello"));
}

TEST_F(LevelTutorial, LeavingTheShiftByTheBackKeyTakesAStepThatAnyTapPassesDownUnrecorded) {
    Open({"hello|tut_PointOnElement(skipClick,blockTimeline)|GameplayStarted||"});
    ASSERT_EQ(Shown(), "hello");
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    ASSERT_TRUE(question->isOpen);
    game.Tap(question->confirmButton);
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(M::UI()->clickToContinueTutorialPopup->isOpen);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(Seen(), IsEmpty());
}

TEST_F(LevelTutorial, ForcingAStepOffDropsItsChainAndLeavesNothingBlocked) {
    Open({"first|tut_TutorialDummy(startTutorialChain)|GameplayStarted||",
          "second|tut_PointOnElement(skipClick,blockTimeline)|TutorialFinished(tutr=first,delay=0.5)||"});
    EXPECT_EQ(Shown(), "second");
    M::TutorialManager()->ForceFinishCurrentTutorial();
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    game.Tap("Tea");
    RunUntilIdle();
    EXPECT_EQ(Tray(), "Tea");
    EXPECT_THAT(Seen(), IsEmpty());
}

// A step that comes after work does not come while another step is on its way, which would take it down unrecorded as
// it came: it waits for that one to be answered, and then comes.
TEST_F(LevelTutorial, AStepAfterWorkWaitsForOneOnItsWay) {
    Open({"first|tut_PointOnElement(skipClick)|GameplayStarted(delay=3)|Tea|",
          "after|tut_PointOnElement(skipClick,afterWork)|GameplayStarted|Tart|"});
    bool cameFirst = false;
    game.RunUntil(
        [&] {
            cameFirst = cameFirst || Shown() == "after";
            return Shown() == "first";
        },
        30, "the step on its way");
    EXPECT_FALSE(cameFirst) << "the step after work came while another was on its way";
    // Each is read before the tap that passes it.
    game.RunSeconds(1.5f);
    TapThrough("Tart");
    RunUntilShown("after");
    game.RunSeconds(1.5f);
    TapThrough("Tart");
    EXPECT_THAT(Seen(), ElementsAre("first", "after"));
}

// One step shows at a time, and one that comes takes down the one on show, unrecorded. A step of no chain, taken down
// for the next step of a chain under way, leaves the chain as it was: the chain is recorded whole at its end, and is
// not left to start again at the next visit with its later steps already seen, to run until the shift is over.
TEST_F(LevelTutorial, AStepTakenDownForTheNextStepOfAChainLeavesTheChainGoing) {
    Open({"first|tut_PointOnElement(skipClick,startTutorialChain)|GameplayStarted||curLevel(1_2)",
          "last|tut_PointOnElement(skipClick,finishTutorialChain)|TutorialFinished(tutr=first,delay=7)||tutSeen(first)",
          "aside|tut_PointOnElement(skipClick)|OrderShown||"},
         {"ORDER,1,Otter,Table1,Tea"});
    EXPECT_EQ(Shown(), "first");
    TapThrough("Tart");
    RunUntilShown("aside");
    RunUntilShown("last");
    EXPECT_TRUE(M::TutorialManager()->TutorialChainActive);
    game.RunSeconds(1.5f);  // a tap before its words can be read was not meant for it
    TapThrough("Tart");
    EXPECT_THAT(Seen(), ElementsAre("first", "last"));
    EXPECT_FALSE(M::TutorialManager()->TutorialChainActive);
    // The step taken down comes again when it is next due.
    game.StartLevel("1_2");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    RunUntilShown("aside");
    EXPECT_FALSE(M::TutorialManager()->TutorialChainActive);
}

// A later step of a chain, taken down for a step of no chain, ends the chain: its last step waits for that one and
// would never come. Nothing of the chain is recorded, so the next visit teaches it from its start. The later step
// belongs to the chain by the step that it follows, or only by the step that it must have seen.
struct ChainCase {
    const char* name;
    const char* secondTrigger;
    const char* asideTrigger;
};
class ChainStepTakenDown : public LevelTutorial, public testing::WithParamInterface<ChainCase> {};
INSTANTIATE_TEST_SUITE_P(, ChainStepTakenDown,
                         testing::Values(ChainCase{"Following", "TutorialFinished(tutr=first,delay=0.5)", "OrderShown"},
                                         ChainCase{"HavingSeen", "OrderShown", "OrderShown(delay=2)"}),
                         ByCaseName);

TEST_P(ChainStepTakenDown, EndsTheChainUnrecorded) {
    Open({"first|tut_PointOnElement(skipClick,startTutorialChain)|GameplayStarted||curLevel(1_2)",
          fmt::format("second|tut_PointOnElement(skipClick)|{}||tutSeen(first)", GetParam().secondTrigger),
          "last|tut_PointOnElement(skipClick,finishTutorialChain)|TutorialFinished(tutr=second)||tutSeen(second)",
          fmt::format("aside|tut_PointOnElement(skipClick)|{}||", GetParam().asideTrigger)},
         {"ORDER,6,Otter,Table1,Tea"});
    EXPECT_EQ(Shown(), "first");
    TapThrough("Tart");
    RunUntilShown("second");
    RunUntilShown("aside");
    EXPECT_FALSE(M::TutorialManager()->TutorialChainActive);
    game.RunSeconds(1.5f);  // read
    TapThrough("Tart");
    game.RunSeconds(3);
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(Seen(), ElementsAre("aside"));

    game.StartLevel("1_2");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    RunUntilShown("first");
    EXPECT_TRUE(M::TutorialManager()->TutorialChainActive);
}

TEST_F(LevelTutorial, AStepThatStopsTimeForAMissingObjectTakesAnyTap) {
    Open({"lost|tut_PointOnElement(blockTimeline)|GameplayStarted|Nowhere|"});
    EXPECT_EQ(Shown(), "lost");
    TapThrough("Tea");
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(LevelTutorial, TheSwitchHoldsStepsBackAndFollowsTheSelectedProfile) {
    Open({"full|tut_TutorialDummy|InventoryFull(delay=2)||"});
    M::TutorialManager()->ToggleTutorials(false);
    M::EM()->OnInventoryFull();
    game.RunSeconds(3);
    EXPECT_THAT(Seen(), IsEmpty());

    M::PP()->SelectSlot(0);
    M::EM()->OnInventoryFull();
    game.RunSeconds(1.9f);
    EXPECT_THAT(Seen(), IsEmpty());
    game.RunSeconds(0.2f);
    EXPECT_THAT(Seen(), ElementsAre("full"));
}

TEST_F(LevelTutorial, APopupStepPointsAtWhatItNamesInItsPopupAndEndsWithIt) {
    Open({"brief|tut_ShowOnPopup|PopupShow|Start||briefingPopup",
          "ask|tut_ShowOnPopup|PopupShow|Decline||confirmationPopup"});
    const auto question = M::UI()->confirmationPopup;
    const auto level = M::IN()->CurrentView();
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.3f);
    EXPECT_EQ(Shown(), "ask") << "not the step for the briefing";
    EXPECT_EQ(M::UI()->buttonBlocker->GetExceptionButton(), question->declineButton);

    game.Tap(question->declineButton);
    game.RunSeconds(1);
    EXPECT_FALSE(question->isOpen);
    EXPECT_EQ(M::IN()->CurrentView(), level);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(Seen(), ElementsAre("ask"));
}

// Of the spots that a step names, the one that gets dirty is lit alone; a tap on another is refused, and the tap on it
// ends the step and goes on to clean it.
TEST_F(LevelTutorial, ASpotThatGetsDirtyIsLitAloneAndTheTapOnItCleansIt) {
    Open({"wipe|tut_PointOnExactElement(blockTimeline)|CleanEvent|Table1 Table3||1_cafe"});
    const auto table = Find<OrderTarget>("Table3");
    table->SetDirty(true);
    RunUntilShown("wipe");
    EXPECT_THAT(M::TutorialManager()->CurrentTutorial()->ObjectsToSelect(), ElementsAre(table->GetObject()));
    EXPECT_EQ(Game::LessonLights().size(), 1u);
    EXPECT_EQ(engine::Time::Scale(), 0);

    TapThrough("Table1");
    EXPECT_EQ(Shown(), "wipe") << "a tap on the clean table";
    TapThrough("Table3");
    EXPECT_EQ(Shown(), "");
    game.RunUntil([&] { return !table->isDirty; }, 10, "the table cleaned");
    EXPECT_THAT(Seen(), ElementsAre("wipe"));
}

// A spot that got dirty while lessons were off is not held for later: with lessons on again, the next spot to get dirty
// is lit alone, even when the first has been cleaned meanwhile.
TEST_F(LevelTutorial, ASpotThatGotDirtyWhileLessonsWereOffIsNotLitLater) {
    Open({"wipe|tut_PointOnExactElement(blockTimeline)|CleanEvent|Table1 Table3||1_cafe"});
    const auto first = Find<OrderTarget>("Table1");
    const auto next = Find<OrderTarget>("Table3");
    M::TutorialManager()->ToggleTutorials(false);
    first->SetDirty(true);
    game.RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "");
    first->SetDirty(false);

    M::TutorialManager()->ToggleTutorials(true);
    next->SetDirty(true);
    RunUntilShown("wipe");
    EXPECT_THAT(M::TutorialManager()->CurrentTutorial()->ObjectsToSelect(), ElementsAre(next->GetObject()));
    EXPECT_EQ(Game::LessonLights().size(), 1u);
}

// However a bubble comes to stand in front of what its step lights, a tap there reaches the lit object.
TEST_F(LevelTutorial, ABubbleInFrontOfTheLitObjectPassesTheTapToIt) {
    Open({"bake|tut_PointOnElement(blockTimeline)|GameplayStarted(delay=0.5)|Oven||ui_ok|Odile|"});
    RunUntilShown("bake");
    const auto bubble = M::UI()->UITutorialBubbleCanvas->GetComponentInChildren<Bubble>();
    ASSERT_TRUE(bubble);
    const Handle<engine::Collider> oven = game.Find("Oven")->GetComponent<engine::Collider>();
    bubble->GetObject()->SetPositionXY(oven->Bounds().Center() - Vec2(0, 0.2f));
    const Vec2 onBoth = oven->Bounds().Center();
    ASSERT_TRUE(bubble->GetComponent<engine::Collider>()->Contains(onBoth));

    game.TapAt(engine::Camera::Main()->WorldToScreenPoint({onBoth, 0}));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(Seen(), ElementsAre("bake"));
}
