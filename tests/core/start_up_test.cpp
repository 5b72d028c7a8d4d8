/*
 * Boots the whole game under different switches and checks where start-up ends: which content is
 * shown, what is left in the starting queue, and what has been saved or logged. A test describes
 * its run in the options of Game, lets frames pass until a content appears, and then asks the
 * managers. Restart begins a new run on the same store, which is how progress from one run reaches
 * the next. The network state belongs to the platform, so the offline tests set it before boot and
 * change it while the game runs.
 */
#include <regex>

#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

#include "core/c.h"
#include "data/config/main_config.h"
#include "data/download/download_manager.h"
#include "data/tables/level_sheet.h"
#include "profile/player_profile.h"
#include "publisher/default_publishing_manager.h"
#include "support/game/bare_levels.h"
#include "support/game/game.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

using enum ContentType;
using Queue = std::deque<ContentType>;
using Texts = std::vector<std::string>;

void GoOffline() { engine::Platform::SetReachability(engine::NetworkReachability::NotReachable); }
void GoOnline() { engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork); }

using StartUp = EditionTest;
// The empty prefix leaves the suite's name as it is; the printed edition becomes the ending of the
// test's name.
INSTANTIATE_TEST_SUITE_P(, StartUp, kBothEditions, testing::PrintToStringParamName());

TEST_P(StartUp, AnEmptyStoreLeadsThroughTheSplashToTheMainMenu) {
    Game game({.edition = GetParam(), .showSplash = true, .askConsent = true});
    game.RunUntil([] { return engine::Scenes::Find("splash") != nullptr; });
    // The config scene must not be there while the splash is showing; it appears in the list of
    // scenes checked further down.
    EXPECT_FALSE(engine::Scenes::Find("config"));
    game.RunUntilContent(ContentType::MainMenu);

    Texts scenes;
    for (const auto& scene : engine::Scenes::All()) scenes.push_back(scene->Name());
    EXPECT_EQ(scenes, (Texts{"boot", "config", "spawned_objects", "main"}));
    EXPECT_EQ(M::MM()->StartingContentQueue().back(), CutsceneIntro);
    EXPECT_EQ(M::MM()->LevelID(), "9_1");
    // The default of 1 makes a key that was never written fail the check.
    EXPECT_EQ(engine::Store().GetInt(C::FIRST_LAUNCH_KEY, 1), 0);
    EXPECT_EQ(game.TakeProblems(), Texts{});

    const bool isFreeToPlay = GetParam() == Edition::FreeToPlay;
    EXPECT_EQ(M::MM()->DailyTasksSheet() != nullptr, isFreeToPlay);
    EXPECT_EQ(M::MM()->LevelSheet()->Find("1_4b") != nullptr, isFreeToPlay);
    EXPECT_EQ(MainManager::Config->Chapters().at(1)->Episodes().size(), 2);

    EXPECT_TRUE(std::regex_match(C::LOG_FILE_NAME, std::regex(R"(\d{12}\.csv)")));
    // A dot does not match a line break in this regex grammar, so [^]* is used to skip across
    // whole lines. The order matters: the application starts, the menu is shown, and then its
    // content is reported as loaded.
    const std::regex story(
        R"(sep=;\n[^]*\n\d+\.\d{4};Root;Application started;\n[^]*;Root;Menu shown;Menu / Content Type;\w+;MainMenu\n)"
        R"([^]*;Root;Content loaded\.;Content Type / Source Content Type / Level ID;MainMenu;SplashScreen;9_1[^]*)");
    const Texts lines = game.DiagnosticLog();
    const std::string log = engine::Join(lines, "\n");
    EXPECT_TRUE(std::regex_match(log, story)) << log;
    const std::regex record(R"(\d+\.\d{4};(Default|Root|Gameplay);[^;]+;.*)");
    // The first two lines are the separator hint and the column headings, so records begin at the
    // third. Warning and Error are not among the accepted types, so a logged problem fails the
    // test as well.
    for (const std::string& line : std::span(lines).subspan(2)) {
        EXPECT_TRUE(std::regex_match(line, record)) << line;
    }
}

TEST_P(StartUp, TheQueueFollowsHowFarThePlayerHasCome) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    // Progress is written straight into the profile and survives the restart. With the intro
    // watched, the queue holds just the game; once level 9_1 is completed it is empty, and the
    // next content is the map.
    M::PP()->GetSelectedSlot()->introIsWatched = 1;
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(M::MM()->StartingContentQueue(), Queue{GamePlay});

    M::PP()->GetLevelData("9_1")->completed = true;
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(M::MM()->StartingContentQueue(), Queue{});
    M::MM()->PlayNextContent();
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
}

TEST(StartUpOnce, QuittingDuringTheSplashSavesNothing) {
    Game game({.showSplash = true});
    // Three frames are too few to get past the splash, so the run ends before a profile has been
    // stored.
    game.RunFrames(3);
    game.Restart();
    EXPECT_FALSE(engine::Store().HasKey("PlayerProfile0"));
}

TEST(StartUpOnce, SwitchesDoNotOutliveTheirRun) {
    // The temporary game is destroyed at the end of this statement, so the next line sees what its
    // run left behind in the static switches.
    Game({.edition = Edition::FreeToPlay, .config = R"("debugMode": true)"}).RunUntilContent(ContentType::MainMenu);
    EXPECT_FALSE(C::IF_ENABLE_FREE_TO_PLAY || C::IF_DEBUG_MODE || MainManager::splashScreensDone);
}

TEST(StartUpOnce, ADeveloperLevelPlaysAtOnceOnlyInDebugMode) {
    // The request lives in static variables, so it is made again before the boot of each game.
    const auto askForLevel = [] {
        UseBareLevels();
        MainManager::SetSceneName("2_3");
        MainManager::LevelDifficulty = 2;
    };
    // Without debug mode the request is ignored and the run reaches the main menu as usual.
    Game({.beforeBoot = askForLevel}).RunUntilContent(ContentType::MainMenu);

    // With debug mode the level opens directly, although the splash is switched on.
    Game game({.config = R"("debugMode": true)", .showSplash = true, .beforeBoot = askForLevel});
    game.RunUntilContent(GamePlay);
    EXPECT_EQ(M::MM()->LevelID(), "2_3");
    EXPECT_EQ(M::PP()->GetCurrentDifficulty(), 2);
}

TEST(StartUpOnce, ADeveloperMayContinueACutsceneAfterARestart) {
    Game game({.config = R"("debugMode": true)", .beforeBoot = UseBareLevels});
    game.GoTo(CutsceneCredits);
    // Stands in for the developer's choice to continue. After the restart the credits play again
    // as level 0_3, and the stored scene name is empty, so the next start does not repeat them.
    C::SetBoolPlayerPref(C::CONTINUE_AFTER_RESTART_KEY, true);
    game.Restart();
    game.RunUntilContent(GamePlay);
    EXPECT_EQ(M::MM()->LevelID(), "0_3");
    EXPECT_FALSE(engine::Scenes::Find("splash"));
    EXPECT_EQ(engine::Store().GetString(C::CONTINUE_SCENE_NAME_KEY), "");
}

TEST(StartUpOnce, OnlineModeReadsTheTablesFromTheDataFolder) {
    Game game({.config = R"("onlineMode": true)"});
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_TRUE(M::MM()->MainSheet());
    EXPECT_EQ(M::MM()->IntroLevel(), "0_1");
    EXPECT_EQ(M::LANG()->Item("ui_yes"), "Yes");
    EXPECT_EQ(game.TakeProblems(), Texts{});
}

TEST(Offline, PremiumStartsButWarnsWhenFocusReturns) {
    Game game({.beforeBoot = GoOffline});
    game.RunUntilContent(ContentType::MainMenu);
    // Being offline at boot does not hold this edition up; the popup comes with the next focus
    // notice.
    EXPECT_FALSE(M::UI()->confirmationPopup->isOpen);
    game.Host().GetRuntime().NotifyFocus(true);
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen);
}

TEST(Offline, FreeToPlayWaitsForTheNetwork) {
    Game game({.edition = Edition::FreeToPlay, .beforeBoot = GoOffline});
    int restored = 0;
    M::DWM()->OnConnectionRestoredAfterOfflinePopup.Subscribe(&game, [&] { ++restored; });
    // Three seconds are given for start-up to get stuck: the splash is still the current content
    // and the popup is open.
    game.RunSeconds(3);
    EXPECT_EQ(M::MM()->GetContentType(), SplashScreen);
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen);
    // Nobody taps the popup here. The returning network alone lets start-up go on, and the event
    // must fire once, not repeatedly.
    GoOnline();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(restored, 1);
}

/// Loses the network on the current screen, and answers the popup once it is back.
void LoseAndRegainNetwork(Game& game) {
    GoOffline();
    // The check is requested directly, and the second that follows gives the popup time to open.
    // The network returns before the tap, so the answer is given while online. The last wait lets
    // the way back finish, since callers look at the content and the curtain right afterwards.
    M::DWM()->BlockPlayingByOfflinePopupIfNoConnection();
    game.RunSeconds(1);
    GoOnline();
    game.Tap(M::UI()->confirmationPopup->confirmButton);
    game.RunSeconds(3);
}

TEST(Offline, TheAnsweredPopupLeadsBackToTheMap) {
    Game game({.edition = Edition::FreeToPlay});
    game.GoTo(ContentType::MapMenu);
    LoseAndRegainNetwork(game);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    // The source shows that the map was entered from the main menu and not from itself.
    EXPECT_EQ(M::MM()->GetSourceContentType(), ContentType::MainMenu);
    EXPECT_FALSE(M::UI()->curtain->GetObject()->IsActive());
}

// A publisher that demands a privacy policy on the main menu. Its Init merely records the call, so
// a test can tell whether publishing was started before the player agreed.
class StrictPublisher : public DefaultPublishingManager {
public:
    void Init() override { isStarted = true; }
    bool IfRequirePrivacyPolicy() const override { return true; }
    ContentType GetPrivacyPolicyContent() const override { return ContentType::MainMenu; }

    bool isStarted = false;
};

TEST(Offline, NothingGoesPastAnUnansweredPrivacyPolicy) {
    Game game({.edition = Edition::FreeToPlay, .askConsent = true, .beforeBoot = [] {
                   // The type must be registered before boot, because the edition template names
                   // it as text. In that template, null takes the inherited publisher out and the
                   // empty object puts this one in with its defaults.
                   engine::Service<engine::Registry>().Add<StrictPublisher>("StrictPublisher");
                   engine::Files::Override("templates/config/edition.json", R"({"template": "config/free_to_play",
            "components": {"LarkspirePublishingManager": null, "StrictPublisher": {}}})");
               }});
    game.RunUntilContent(ContentType::MainMenu);
    // The main menu is still at the head of the queue, ahead of the intro, because the policy
    // shown there has no answer yet.
    EXPECT_EQ(M::MM()->StartingContentQueue(), (Queue{ContentType::MainMenu, CutsceneIntro}));
    EXPECT_FALSE(engine::FindOfType<StrictPublisher>()->isStarted);

    // Answering the offline popup must not count as answering the policy: the same menu returns
    // with the policy popup open and the curtain gone.
    LoseAndRegainNetwork(game);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MainMenu);
    EXPECT_TRUE(M::UI()->GetPopupByName("privacyPolicyPopup")->isOpen);
    EXPECT_FALSE(M::UI()->curtain->GetObject()->IsActive());
}

}  // namespace
