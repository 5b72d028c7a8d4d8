/*
 * Runs a whole game and checks how it moves between the title, the map, levels and cutscenes: what
 * loads, in which order, and what is left behind. The fixture boots to the main menu and from then
 * on records each finished load in a list, which most tests compare with the expected route. Tests
 * ask for content through the main manager, or by key and tap as a player would, and then run the
 * game until the content arrives. Bare levels and overridden sheets stand in for the real tables
 * where a test needs a certain script.
 */
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "data/tables/level_sheet.h"
#include "data/tables/timeline_sheet.h"
#include "frontend/map/map_manager.h"
#include "goals/journal/story_journal_popup.h"
#include "level/flow/level_manager.h"
#include "level/world/props/togglable.h"
#include "profile/player_profile.h"
#include "profile/popups/change_profile_popup.h"
#include "support/game/bare_levels.h"
#include "support/game/game.h"
#include "support/game/level_table.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

Root::ButtonSkinType SkinOf(const Handle<engine::Button>& button) {
    // The result is used unchecked, so the button passed in has to carry a SkinableButton.
    return button->GetComponent<Root::SkinableButton>()->skinType;
}

/// Teal goes on and red gives something up: a "yes" that leaves a shift or quits is the red button.
void ExpectRedYes() {
    const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
    ASSERT_TRUE(question->isOpen);
    // The skins are named for their usual roles, so here they look swapped: the red one is called
    // cancel and sits on the "yes" button.
    EXPECT_EQ(SkinOf(question->confirmButton), Root::ButtonSkinType::cancel);
    EXPECT_EQ(SkinOf(question->declineButton), Root::ButtonSkinType::confirmation);
}

using Texts = std::vector<std::string>;

class ContentFlow : public testing::Test {
protected:
    ContentFlow() {
        game.RunUntilContent(ContentType::MainMenu);
        M::UI()->CloseOpenPopups();
        // Subscribed after the main menu is reached, so the loads of the start-up itself are not
        // in the record.
        M::EM()->ContentLoaded.Subscribe(&game, [this](ContentType content, ContentType, const std::string& level) {
            // Relies on the order of the enum: contents from GamePlay to CutsceneCredits are
            // recorded with their level, as in "GamePlay 9_1", the others by name alone, as in
            // "MainMenu".
            const bool isLevel = content >= ContentType::GamePlay && content <= ContentType::CutsceneCredits;
            loaded.push_back(engine::EnumName(content) + (isLevel ? " " + level : ""));
        });
    }

    static void DropFromLevelTable(const std::string& level) {
        M::MM()->LevelSheet()->rows.erase(level);
        // The cutscenes are set up again so that the manager works from the table without the
        // erased row.
        M::MM()->SetupCutscenes();
    }

    Game game{{.edition = Edition::FreeToPlay, .beforeBoot = UseBareLevels}};
    Texts loaded;
};

TEST_F(ContentFlow, TheIntroLeadsToTheFirstLevelAndTheOutroThroughTheCredits) {
    M::MM()->PlayNextContent();
    game.RunUntilContent(ContentType::GamePlay);
    // The exchange also empties the record, so the second half of the test starts afresh.
    EXPECT_EQ(std::exchange(loaded, {}), (Texts{"CutsceneIntro 0_1", "GamePlay 9_1"}));

    // Written into the same record as the loads, so the order is checked as well: "the end" has to
    // fall between the outro and the credits.
    M::EM()->CreditsStarted.Subscribe(
        &game, [this](bool onGameEnd) { loaded.push_back(onGameEnd ? "the end" : "asked for"); });
    game.GoTo(ContentType::CutsceneOutro);
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(loaded, (Texts{"CutsceneOutro 0_2", "the end", "CutsceneCredits 0_3", "MainMenu"}));
}

TEST_F(ContentFlow, AnOutroWithoutAScriptShowsTheCredits) {
    SetBareScript("0_2", {});
    game.GoTo(ContentType::CutsceneOutro);
    game.RunUntilContent(ContentType::MainMenu);
    // The content is still the outro, but the level it plays is 0_3, that of the credits.
    EXPECT_EQ(loaded, (Texts{"CutsceneOutro 0_3", "MainMenu"}));
}

TEST_F(ContentFlow, AMissingCutsceneIsSkipped) {
    // 0_1 is the intro, 0_2 the outro and 0_3 the credits. With all three gone, the outro asked
    // for below ends at the main menu.
    for (const char* cutscene : {"0_1", "0_2", "0_3"}) DropFromLevelTable(cutscene);
    M::MM()->PlayNextContent();
    game.RunUntilContent(ContentType::GamePlay);
    M::MM()->PlayContent(ContentType::CutsceneOutro, ContentType::GamePlay);
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(loaded, (Texts{"GamePlay 9_1", "MainMenu"}));
}

TEST_F(ContentFlow, AFinishedLevelLeadsToTheNextTheMapOrTheOutro) {
    // The first levels of the free-to-play edition follow each other without the map.
    const std::string second = "GamePlay " + level_table::After("9_1");
    // 3_8 stands here twice because the last timeline decides: finished after its outro it leads
    // to the map, finished after its summary it leads to the game's outro.
    const std::tuple<const char*, TimelineType, std::string> cases[] = {
        {"9_1", TimelineType::Summary, second},
        {"2_1", TimelineType::Summary, "MapMenu"},
        {"3_8", TimelineType::Outro, "MapMenu"},
        {"3_8", TimelineType::Summary, "CutsceneOutro 0_2"}};
    for (const auto& [level, lastTimeline, next] : cases) {
        game.StartLevel(level);
        M::LM()->timelineTypeToFinishAfter = lastTimeline;
        M::MM()->PlayContentAfterLevel();
        // The content type changes as soon as a switch is asked for, so this waits for whatever
        // was chosen to finish loading, and the comparison below judges the choice.
        game.RunUntilContent(M::MM()->GetContentType());
        EXPECT_EQ(loaded.back(), next) << level;
    }
}

TEST_F(ContentFlow, ARequestDuringASwitchChangesNothing) {
    // The first request starts the switch. Those after it arrive while it is under way and differ
    // in level, difficulty or timeline, so that one getting through would show in the checks
    // below.
    MapManager::OnPlayClick("1_2", 1, TimelineType::Gameplay, true);
    MapManager::OnPlayClick("2_2", 3, TimelineType::Intro, false);
    M::MM()->PlayLevel("3_3", TimelineType::Intro, true);
    M::MM()->PlayContent(ContentType::MapMenu, ContentType::GamePlay, "3_4", true);
    M::MM()->PlayCurrentLevel();
    M::MM()->PlayNewProfile();
    M::MM()->EscapeContent();
    game.RunUntilContent(ContentType::GamePlay);

    EXPECT_EQ(loaded, Texts{"GamePlay 1_2"});
    EXPECT_EQ(M::PP()->GetCurrentDifficulty(), 1);
    EXPECT_EQ(M::PP()->GetLastPlayedLevel(), "1_2");
    // Intro here would mean that one of the dropped requests had been taken up.
    EXPECT_EQ(M::LM()->timelineTypeToFinishAfter, TimelineType::Summary);
    EXPECT_FALSE(M::MM()->currentLevelStageReplayable);
    // The opening is still waiting, as none of the requests played it.
    EXPECT_EQ(M::MM()->StartingContentQueue(), std::deque{ContentType::CutsceneIntro});
}

TEST_F(ContentFlow, ARequestMadeByWhatTheSwitchClosesIsDroppedToo) {
    M::UI()->confirmationPopup->Open("Title", "Message", false);
    // The switch closes the open popup, and this listener answers by asking for another level in
    // the middle of it. The shared flag limits it to one request, since later popups may hide too.
    M::EM()->PopupHide.Subscribe(&game, [asked = std::make_shared<bool>()](Popup*) {
        if (!std::exchange(*asked, true)) M::MM()->PlayLevel("2_2", TimelineType::Summary, false);
    });
    game.StartLevel("1_2");
    // Gives a request that was wrongly kept the time to load and show up in the record.
    game.RunSeconds(1);
    EXPECT_EQ(loaded, Texts{"GamePlay 1_2"});
}

TEST_F(ContentFlow, AnUndeclaredLevelIsReportedAndLeadsToTheMainMenu) {
    M::MM()->PlayLevel("7_7", TimelineType::Summary, false);
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(loaded, Texts{"MainMenu"});
    EXPECT_EQ(game.TakeProblems(), Texts{"Level 7_7 not declared in LevelSheet"});
    // The switch that failed also has to lift its curtain, or the main menu would stay hidden
    // behind it.
    EXPECT_FALSE(M::UI()->curtain->GetObject()->IsActive());
}

TEST_F(ContentFlow, ASwitchLeavesNothingOfTheOldContent) {
    game.StartLevel("1_1");
    // Made at run time and belonging to no template of the level, so its end shows that the switch
    // clears strays as well.
    const Handle<engine::Object> spawned = engine::Object::Create("Spawned");
    const Handle<engine::Object> room = engine::Scenes::Find("bare_room")->Roots().at(0);
    EXPECT_EQ(room->Name(), "bare_room");
    EXPECT_TRUE(room->GetComponent<SimpleTogglable>() && room->Find("1_Room"));
    // The time scale is changed in two separate ways, and both have to be undone for it to return
    // to 1.
    M::MM()->TimeScaleDebugSet(2);
    M::MM()->TimeScaleTutorial(true);

    game.GoTo(ContentType::MapMenu);
    // A handle tests false once its object is gone.
    EXPECT_FALSE(spawned || room || M::MM()->levelObject);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(ContentFlow, TheBackKeyAsksBeforeLeavingALevel) {
    game.StartLevel("1_1");
    game.RunSeconds(1);
    const int lives = M::PP()->GetLifes();
    // Turns a failed level into a failed test at whatever point it is raised.
    M::EM()->LevelFailed.Subscribe(&game, [] { ADD_FAILURE() << "leaving by the back key is no failure"; });
    // The first press stops time and the second lets it run again. After the third the question is
    // answered, and the level is left.
    game.PressKey(engine::Key::Escape);
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.RunSeconds(1);
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 1);

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    ExpectRedYes();
    game.Tap(M::UI()->confirmationPopup->confirmButton);
    game.RunUntilContent(ContentType::MapMenu);
    // Unlike the pause menu's way to the map, the back key's costs no life.
    EXPECT_EQ(M::PP()->GetLifes(), lives);
}

TEST_F(ContentFlow, TheBackKeyLeavesACutsceneAtOnceAndTheGameAfterAQuestion) {
    game.GoTo(ContentType::CutsceneCredits);
    game.PressKey(engine::Key::Escape);
    // The type has changed right after the key press, with no question in between; the loading
    // follows.
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MainMenu);
    game.RunUntilContent(ContentType::MainMenu);

    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    // The key by itself does not quit; that takes the tap on the red button below.
    EXPECT_FALSE(engine::Runtime::IsQuitRequested());
    ExpectRedYes();
    game.Tap(M::UI()->confirmationPopup->confirmButton);
    EXPECT_TRUE(engine::Runtime::IsQuitRequested());
}

TEST_F(ContentFlow, EveryOpenPopupGetsTheBackKey) {
    M::UI()->changeProfilePopup->Open();
    M::UI()->confirmationPopup->Open("Title", "Message", false);
    game.RunSeconds(1);
    game.PressKey(engine::Key::Escape);
    // One press closes both popups, not just the one opened last.
    EXPECT_EQ(M::UI()->openPopups.size(), 0);
}

TEST_F(ContentFlow, TheLoaderFindsWhatAScriptNeeds) {
    // Owl and Pig belong to the group "guests", Pig with a count in front; Cat belongs to another
    // group that the script does not mention.
    OverrideSheet("Bare1", "Customers", {"#object|#1", "#x|guests", "Owl|guests", "Pig|2*guests", "Cat|others"});
    game.StartLevel("1_1");
    MainManager::Table<TimelineSheet> script;
    MainManager::SetTimelineSheet(
        SheetText({"#event|#actor", "SPAWN.|Bram_2 Bram", "...ORDER|guests_1 #id", "SIMPLE_SERVICE|Pip", "ACT|Vesper",
                   "THEME|sad_tune sad_tune", "SCENE...|bridge"}),
        script);
    // Bram_2 and Bram come down to one Bram, guests_1 becomes the members of its group, and Pip
    // comes from SIMPLE_SERVICE. Vesper, named by ACT, is not in the list. Dots around an event's
    // name make no difference.
    EXPECT_EQ(M::MM()->GetAllActors(*script), (Texts{"Bram", "Owl", "Pig", "Pip"}));
    // Without a customer table no name is a group: each stands for itself.
    EXPECT_EQ(MainManager::ActorsToLoad(*script, nullptr), (Texts{"Bram", "guests", "Pip"}));
    EXPECT_EQ(M::MM()->GetAllThemes(*script), Texts{"sad_tune"});
    EXPECT_EQ(M::MM()->GetAllScenes(*script), Texts{"bridge"});

    M::PP()->SetCurrentDifficulty(C::REPLAY_DIFFICULTY);
    // At the replay difficulty the same script asks for no scenes.
    EXPECT_EQ(M::MM()->GetAllScenes(*script), Texts{});
}

TEST_F(ContentFlow, AJournalReplayHasItsScenesAfterAFreeToPlayReplayAndReturnsToTheJournal) {
    engine::Files::Override("scenes/bridge.json", R"({"objects": []})");
    OverrideSheet("Bare1", "Intro 1", {"#event|#actor|#duration", "SCENE|bridge", "FADEIN||2"});
    // Left over from a free-to-play replay, this difficulty would by itself keep the script's
    // scenes from loading. The journal replay set up below has to load them all the same.
    M::PP()->SetCurrentDifficulty(C::REPLAY_DIFFICULTY);
    M::LM()->ToggleSkipInteractableEvent(true);
    M::LM()->targetTimelineType = TimelineType::Intro;
    M::MM()->PlayLevel("1_1", TimelineType::Intro, false);
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_TRUE(engine::Scenes::Find("bridge"));

    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_TRUE(M::UI()->storyJournalPopup->isOpen);
    // The journal mode has to end with the replay, or the next level would still be taken for one.
    EXPECT_FALSE(M::LM()->CutsceneOnJournal());
}

TEST_F(ContentFlow, MissingTemplatesAreReportedAndTheLevelStillLoads) {
    // Reported lines count the header as 1, so FADEIN is on 2, SPAWN on 3 and THEME on 4. Nobody
    // and Odile share a cell, and the missing one must not keep the other from loading.
    SetBareScript("1_1", {"FADEIN|||30", "SPAWN|Nobody Odile", "THEME|Silence", "ORDER|guests"});
    OverrideSheet("Bare1", "Customers", {"#object|#1", "Stranger|guests"});
    const double start = engine::Time::Now();
    game.StartLevel("1_1");
    // Missing templates do not cut the loading screen short of its minimum time.
    EXPECT_GE(engine::Time::Now() - start, C::LOADING_SCREEN_MIN_TIME);
    EXPECT_EQ(loaded, Texts{"GamePlay 1_1"});
    EXPECT_TRUE(M::LM()->GetActorTemplate("Odile"));
    const Texts problems = game.TakeProblems();
    // Each names the row that asks for it, or the customers table when a group of it does.
    for (const std::string problem :
         {"content/tables/Bare1/1.csv:3: Trying to load unexisting resource: Actors/Nobody",
          "content/tables/Bare1/1.csv:4: Trying to load unexisting resource: Themes/Silence",
          "content/tables/Bare1/Customers.csv: Trying to load unexisting resource: Actors/Stranger"}) {
        EXPECT_TRUE(engine::Contains(problems, problem)) << problem;
    }
}

TEST_F(ContentFlow, TryingAgainAfterAQuotaErrorReadsTheTablesAgain) {
    const auto levels = M::MM()->LevelSheet();
    TimelineSheet refused;
    // An error reply in place of a table brings up the confirmation popup; the sheet passed in is
    // there just to receive it.
    SheetReader::LoadSheet(R"({"error": {"status": "RESOURCE_EXHAUSTED"}})", refused);
    game.RunSeconds(1);
    game.Tap(M::UI()->confirmationPopup->confirmButton);
    game.RunUntil([this] { return !loaded.empty(); });
    // A different sheet shows that the tables were read afresh and not reused.
    EXPECT_NE(M::MM()->LevelSheet(), levels);
}

TEST_F(ContentFlow, GivingUpAfterAQuotaErrorInALevelGoesToTheTitle) {
    game.StartLevel("1_1");
    TimelineSheet refused;
    SheetReader::LoadSheet(R"({"error": {"status": "RESOURCE_EXHAUSTED"}})", refused);
    game.RunSeconds(1);
    // Declining is the other answer to the same popup: it leaves the level for the title instead
    // of reading the tables again.
    game.Tap(M::UI()->confirmationPopup->declineButton);
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_FALSE(M::UI()->confirmationPopup->isOpen);
}

}  // namespace

// The back key leaves a cutscene for the title; the opening stays unwatched and opens the next start.
TEST_F(ContentFlow, TheBackKeyInTheOpeningGoesToTheTitleAndTheOpeningWaitsForTheNextStart) {
    M::MM()->PlayNextContent();
    game.RunUntilContent(ContentType::CutsceneIntro);
    game.RunSeconds(2);
    M::MM()->EscapeContent();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(M::PP()->GetSelectedSlot()->introIsWatched, 0);
    // Starts the game anew, so the queue checked below is the one built for a fresh start.
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(M::MM()->StartingContentQueue(), std::deque{ContentType::CutsceneIntro});
}
