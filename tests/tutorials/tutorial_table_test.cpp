/*
 * Feeds short sheets, written as text, through TutorialsSheet and checks what comes out at the two
 * ends. A good row is turned by TutorialSettings::Parse into a step with its flags, trigger,
 * targets and conditions. A bad cell must instead leave an error that gives the table's file, the
 * row and the cell's text.
 */
#include <gmock/gmock.h>

#include "data/tables/sheet_reader.h"
#include "support/game/rules_test.h"
#include "tutorials/steps/tutorial_settings.h"
#include "tutorials/tutorials_sheet.h"

using testing::ElementsAre;
using TutorialTable = RulesTest;

TEST_F(TutorialTable, ReadsEveryCellOfARowAndALaterRowReplacesItsNamesake) {
    const TutorialsSheet sheet(
        SheetText(
            {"#uniqueId|#parameter|#tutorialId|#triggerEvent|#message|#objectToSelect|#bubbleSpeakerId|#conditions",
             "oven||tut_Minigame|MenuShown||||", "plain||tut_TutorialDummy|MenuShown||||",
             "oven||tut_ShowUIElement(blockTimeline,finishTutorialChain)|TutorialFinished(tutr=intro_2,delay=1.5)|"
             "hello|Oven(moveX=10,radius=250)  Sink Customer(Clone)|Odile|"
             "levNotComp(2_1) nonsense(1) levComp(1_1) tutSeen() isReplayable"}),
        "Tutorials");
    // Three rows go in but two come out, because the second "oven" replaces the first; the values
    // checked below are those of the later row.
    ASSERT_EQ(sheet.rows.size(), 2u);
    const auto step = TutorialSettings::Parse(sheet.rows.begin()->second);

    EXPECT_EQ(step.kind, "tut_ShowUIElement");
    EXPECT_TRUE(step.blockTimeline && step.finishesChain);
    EXPECT_FALSE(step.blockMovement || step.startsChain || step.clickToContinue || step.noPointer);
    EXPECT_EQ(step.triggerEvent, "TutorialFinished");
    EXPECT_EQ(step.finishedUniqueId, "intro_2");
    EXPECT_EQ(step.triggerDelay, 1.5f);

    // The arguments of a target are cut from its name, while "(Clone)" stays and gets a second
    // "(Clone)". The double space between Oven and Sink yields no empty name.
    EXPECT_THAT(step.objectsToSelectNames, ElementsAre("Oven", "Sink", "Customer(Clone)(Clone)"));
    EXPECT_EQ(step.spots.at(0).offset, Vec2(10, 0));
    EXPECT_EQ(step.spots.at(0).radius, 250);
    // Spots run parallel to the names: Sink, at index 1, has no arguments, so its radius stays 0.
    EXPECT_EQ(step.spots.at(1).radius, 0);

    using enum TutorialConditionType;
    using testing::FieldsAre;
    // The unknown word "nonsense(1)" is dropped and the conditions around it survive in order.
    // levNotComp and levComp share one type and differ in the wanted value.
    EXPECT_THAT(step.conditions,
                ElementsAre(FieldsAre(LevelComplete, "2_1", false), FieldsAre(LevelComplete, "1_1", true),
                            FieldsAre(UITutorialSeen, "", false), FieldsAre(IsReplayable, "", false)));
}

TEST_F(TutorialTable, AnUnknownKindTriggerOrConditionIsAnErrorThatNamesTheFileAndTheRow) {
    struct Case {
        std::string row, error;
    };
    // An empty error means that the row must load without any complaint.
    const std::vector<Case> cases = {
        {"a||tut_ShowUIElement|MenuShown||||levComp(1_1)", ""},
        {"a||tut_Unknown(blockTimeline)|MenuShown||||", "#tutorialId \"tut_Unknown\" is no kind of step"},
        {"a||tut_TutorialDummy|MenuShow(delay=1)||||", "#triggerEvent \"MenuShow\" is no trigger"},
        {"a||tut_TutorialDummy|||||", "#triggerEvent \"\" is no trigger"},
        {"a||tut_TutorialDummy|MenuShown||||levComp(1_1) levelDone(1_1)",
         "#conditions \"levelDone(1_1)\" is no condition"},
    };
    for (const Case& test : cases) {
        const SheetSource source("MainDocument", "Tutorials");
        const TutorialsSheet sheet(
            SheetText({"#uniqueId|#parameter|#tutorialId|#triggerEvent|#message|#objectToSelect|#bubbleSpeakerId|"
                       "#conditions",
                       "plain||tut_TutorialDummy|MenuShown||||", test.row}),
            "Tutorials");
        const std::string place = "content/tables/MainDocument/Tutorials.csv:3: row 3 of Tutorials: ";
        EXPECT_THAT(TakeErrors(), test.error.empty() ? Texts{} : Texts{place + test.error}) << test.row;
    }
}
