/*
 * Plays on-screen lessons over the real main menu and checks when they start, what ends each event
 * and what the profile remembers. An event of M::EM() starts a sequence after its delay if its
 * conditions hold, taps carry it through its events, and its end writes a name to the seen list
 * that later conditions read. The last test covers the message panel by itself, whose hiding and
 * showing can overlap.
 */
#include "core/event_manager.h"
#include "profile/player_profile.h"
#include "support/game/main_menu_test.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/tutorial_dynamic_object.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

using testing::ElementsAre;
using testing::IsEmpty;

class UITutorial : public MainMenuTest {
protected:
    /// A sequence of two events on the main menu: the first waits for a button, the second for any tap.
    void AddSequence(const std::string& trigger) {
        // The trigger is spliced into the JSON so that each test picks its own event. The
        // condition is there because an empty list of conditions does not pass CheckConditions.
        LoadObjects(
            R"({"name": "Intro", "layer": "UI", "rect": {}, "children": [{"name": "Go", "template": "ui/button"}],
            "components": {"UITutorialSequence": {"triggerEvent": ")" +
            trigger + R"(", "triggerDelay": 0.5,
                "triggerConditions": [{"conditionType": "CurrentContent", "argument": "MainMenu", "value": true}],
                "tutorialEvents": [{"closeButton": "./Go", "objectToPoint": "./Go"}, {}]}}})");
        Placed("Intro")->SetParent(game.Find("BarLayer"), false);
    }
    void TapTheButton() { game.TapAt(game.ScreenPointOf(Placed("Go"))); }
    // Judged by the blocker over the other buttons, not by the state of the sequence itself.
    static bool Playing() { return M::UI()->buttonBlocker->blockerShown; }

    // A reference to the profile's own list, so lessons recorded during a test show up here
    // without asking again.
    const std::vector<std::string>& seen = M::PP()->GetSeenUITutorials();
};

TEST_F(UITutorial, PlaysItsEventsInTurnThenRecordsItselfAndGivesInputBack) {
    const auto menu = M::IN()->CurrentView();
    AddSequence("ObjectiveOpened");
    // Gameplay stands still from here on, yet the delay of 0.5 s must run: nothing plays after 0.4
    // s, and the sequence is up after 0.6 s.
    M::MM()->TimeScaleGameplayPause(true);
    M::EM()->OnObjectiveOpen();
    game.RunSeconds(0.4f);
    EXPECT_FALSE(Playing());
    game.RunSeconds(0.2f);

    // The first event names a closeButton, so a tap in the corner leaves it and its arrow in
    // place.
    game.TapAt({5, 5});
    EXPECT_TRUE(engine::FindByName("TutorialArrow(Clone)"));
    TapTheButton();
    EXPECT_FALSE(engine::FindByName("TutorialArrow(Clone)"));
    EXPECT_THAT(seen, IsEmpty());
    game.TapAt({5, 5});
    // The recorded name joins the object's name with its condition's type, argument and value:
    // Intro, CurrentContent, MainMenu, True. Renaming the object or changing the condition
    // therefore makes it a different lesson to the profile.
    EXPECT_THAT(seen, ElementsAre("IntroCurrentContentMainMenuTrue"));
    EXPECT_FALSE(Playing());
    EXPECT_EQ(M::IN()->CurrentView(), menu);
}

TEST_F(UITutorial, AFinishedSequenceIgnoresItsTriggerEvenItsOwnFinish) {
    AddSequence("UITutorialSequenceFinished");
    M::EM()->OnUITutorialSequenceFinished("another");
    game.RunSeconds(1);
    ASSERT_TRUE(Playing());
    TapTheButton();
    game.TapAt({5, 5});
    // Ending raises the very event that this sequence waits for. One second outlasts the 0.5 s
    // delay, so a second start would be visible by now.
    game.RunSeconds(1);
    EXPECT_FALSE(Playing());
}

TEST_F(UITutorial, ConditionsAskTheProfileAndTheScreen) {
    // A hint met and a new thing lit are kept in the seen list too, and are no lesson seen.
    M::PP()->SetSeenUITutorial("met_hint:1_1:tut_dirty");
    M::PP()->SetSeenUITutorial("known_item:Bun");
    EXPECT_FALSE((UITutorialCondition{TutorialConditionType::UITutorialSeen, "", true}.Check()));
    EXPECT_FALSE(TutorialCondition::Parse("tutSeen()")->Check());
    M::PP()->GetLevelData("1_1")->completed = true;
    M::PP()->GetLevelData("1_1")->stars = {0, 0, -1};
    M::PP()->SetSeenUITutorial("hello");
    using enum TutorialConditionType;
    // The third field is the wanted answer, so {LevelComplete, "1_2", false} holds because 1_2 is
    // not completed. An empty argument is met by one completed level, "[all]" is not, and 77_1
    // fails even when asked for as not completed.
    const std::pair<UITutorialCondition, bool> cases[] = {
        {{LevelComplete, "1_1", true}, true},
        {{LevelComplete, "1_2", false}, true},
        {{LevelComplete, "", true}, true},
        {{LevelComplete, "[all]", true}, false},
        {{LevelComplete, "77_1", false}, false},
        {{LevelCompletedTwoTimes, "1_1", true}, true},
        {{LevelCompletedThreeTimes, "1_1", false}, false},
        {{UITutorialSeen, "hello", false}, false},
        {{UITutorialSeen, "", true}, true},
        {{CurrentContent, "MapMenu", false}, true},
        {{PopupOpen, "", false}, true},
        {{LocationMarkerEnabled, "77_Nowhere", false}, true},
        {{ConfigParameterSet, "_enableFreeToPlay", false}, false},
    };
    for (const auto& [condition, holds] : cases) {
        EXPECT_EQ(condition.Check(), holds) << engine::EnumName(condition.conditionType) << " " << condition.argument;
    }
    EXPECT_TRUE(TutorialCondition::Parse("tutSeen(hello)")->Check());
    EXPECT_FALSE(TutorialCondition::Parse("levNotComp(1_1)")->Check());
    EXPECT_FALSE(TutorialCondition::Parse("boosterNotUsed()")->Check());
    // No conditions at all counts as not met.
    EXPECT_FALSE(UITutorialSequence::CheckConditions({}));
}

TEST_F(UITutorial, APanelShownWhileItLeavesCanStillBeHidden) {
    LoadObjects(
        R"({"name": "Note", "template": "ui/text", "components": {"TutorialDynamicObject": {"messageText": "."}}})");
    const auto panel = Placed<TutorialDynamicObject>("Note");
    int hides = 0;
    panel->OnNextHide.Subscribe(&game, [&] { ++hides; });
    M::MM()->TimeScaleGameplayPause(true);
    // The panel is shown again while its hiding is still under way, so the abandoned hiding must
    // not shrink or deactivate it later.
    panel->Hide();
    panel->Show("ui_ok");
    game.RunSeconds(1);
    EXPECT_EQ(panel->GetObject()->LocalScale(), Vec2(1, 1));

    panel->Hide();
    panel->Hide();
    game.RunSeconds(1);
    EXPECT_FALSE(panel->GetObject()->IsActive());
    // Hide was called three times in all, but the cancelled call and the repeated one add no
    // notification.
    EXPECT_EQ(hides, 1);
}
