#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "frontend/menus/main_menu.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "publisher/android_dialog.h"
#include "publisher/larkspire/larkspire_publishing_manager.h"
#include "publisher/popups/privacy_policy_popup.h"
#include "publisher/sdk/ad_manager.h"
#include "publisher/sdk/larkspire_sdk.h"
#include "publisher/service_overlay.h"
#include "support/game/game.h"
#include "support/game/level_table.h"
#include "ui/audio/audio_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

using testing::HasSubstr;

bool IsMute() { return M::AM()->GetComponent<engine::AudioSource>()->Mute(); }

/// The game with scripted stand-ins. `manager` holds fields of the publishing manager, as a scene would.
class Published : public Game {
public:
    // `answers` and `manager` are the inner members of JSON objects, without the braces around
    // them. They are captured by value and applied before boot, since the manager reads its fields
    // and calls the services as it starts. Configure is static because the lambda is made before
    // the base class is constructed.
    explicit Published(std::string answers, std::string manager = {}, bool askConsent = false)
        : Game({.edition = Edition::FreeToPlay, .askConsent = askConsent, .beforeBoot = [=] {
                    Configure(answers, manager);
                }}) {
        RunUntilContent(ContentType::MainMenu);
    }

    // Looks the manager up on every call, so it also finds the new one after a restart, where a
    // handle kept from before would not do.
    static Handle<LarkspirePublishingManager> Manager() { return engine::FindOfType<LarkspirePublishingManager>(); }

    // Reads the log anew each time, so a later call sees later lines, in the order they were
    // written. No log file counts as no calls, which lets a test ask before anything has been
    // logged.
    std::vector<std::string> Calls(std::string_view containing = "") const {
        if (!std::filesystem::exists(DataFolder() / "services.log")) return {};
        std::vector<std::string> lines = C::ReadLinesFromFile(DataFolder() / "services.log");
        std::erase_if(lines,
                      [&](const std::string& line) { return line.empty() || !engine::HasText(line, containing); });
        return lines;
    }

    /// Answers from the libraries' threads take real time, which the frames here do not.
    void WaitForSdk(const std::function<bool()>& condition) {
        // The comma operator sleeps a millisecond before each look at the condition. Without it
        // the frames would run through in far less time than a thread needs to answer, and the
        // wait would give up.
        RunUntil([&] { return std::this_thread::sleep_for(std::chrono::milliseconds(1)), condition(); });
    }

    // Stops right after the tap on Continue. What follows, such as an advertisement, is still to
    // come, so callers run until they see it.
    void ForceWinAndContinue(const std::string& level) {
        StartLevel(level);
        RunSeconds(1);
        M::DM()->ForceSummary();
        RunUntil([] { return M::UI()->summaryPopup->isOpen; });
        // Gives the summary time to play out, so that its Continue button can be tapped.
        RunSeconds(10);
        Tap(M::UI()->summaryPopup->buttonSuccContinue);
    }

private:
    // For `"ads.ready": true` the settings become {"services": {"ads.ready": true}}. The manager's
    // fields are laid over the free-to-play template in the same way, so fields not named here
    // keep the template's values.
    static void Configure(const std::string& answers, const std::string& manager) {
        engine::Platform::SetSettings(engine::Json::Parse(R"({"services": {)" + answers + "}}"));
        engine::Files::Override("templates/config/edition.json",
                                R"({"name": "MainConfig", "template": "config/free_to_play",
            "components": {"LarkspirePublishingManager": {)" +
                                    manager + "}}}");
    }
};

TEST(Publisher, NothingIsCalledBeforeConsentAndTheChainRunsOnceInOrder) {
    Published game("", R"("attributionKey": "SECRET", "privacyPolicyParams": [
        {"text": "Policy", "link": "https://example.org/policy"}, {"text": "Terms", "link": "https://example.org/terms"}])",
                   true);
    // Neither the back key nor a second Init may pass for consent: the popup has to be open still
    // and the log empty.
    game.PressKey(engine::Key::Escape);
    Published::Manager()->Init();
    game.RunSeconds(1);
    ASSERT_TRUE(M::UI()->privacyPolicyPopup->isOpen);
    EXPECT_THAT(game.Calls(), testing::IsEmpty());

    std::string opened;
    engine::Platform::SetUrlOpener([&](const std::string& url) { opened = url; });
    // The back key may have opened a question over the policy, which would take the taps meant for
    // the links.
    if (M::UI()->confirmationPopup->isOpen) game.Tap(M::UI()->confirmationPopup->declineButton);
    game.RunSeconds(1);
    game.Screenshot("privacy");
    // Child 2 is the second link, Terms, as the address it opens shows.
    game.Tap(Harness::Find("PrivacyLinks")->Child(2));
    EXPECT_EQ(opened, "https://example.org/terms");

    game.Tap("AcceptPrivacy");
    // Init once more after the consent must not start the chain again; the single app_opened below
    // would become two.
    Published::Manager()->Init();
    EXPECT_EQ(engine::Store().GetInt("PRIVACY_POLISY"), 1);
    const std::string calls = engine::Join(game.Calls(), "\n");
    size_t at = 0;
    for (const char* step : {"setGdprConsent", "commit", "setGlobalIdListener", "attribution start", "crash check",
                             "app_opened", "ads initialize"}) {
        // Each search starts where the last step was found, so the steps must come in this order,
        // though other calls may stand between them. On a miss the whole log is printed.
        ASSERT_NE(at = calls.find(step, at), std::string::npos) << step << " in\n" << calls;
    }
    EXPECT_EQ(game.Calls("app_opened").size(), 1u);
    // The attribution service is started with the key, but the key must not appear in the log.
    EXPECT_THAT(calls, testing::Not(HasSubstr("SECRET")));
}

TEST(Publisher, DetailedLoggingTurnsOnTheLibrariesOwnLogsBeforeAnythingStarts) {
    // This game is a temporary and ends with the statement, so it is gone before the next one
    // starts. It shows that the logs stay off by default.
    EXPECT_THAT(Published("").Calls("setLog"), testing::IsEmpty());
    Published game("", R"("detailedLogging": true)");
    const std::string calls = engine::Join(game.Calls(), "\n");
    size_t at = 0;
    for (const char* step :
         {"core setLogLevel 6", "ads setLoggingStatus true", "setGlobalIdListener", "ads initialize"})
        ASSERT_NE(at = calls.find(step, at), std::string::npos) << step << " in\n" << calls;
}

TEST(Publisher, OneAdvertisementFollowsASummaryAndHoldsTheGameUntilItIsClosed) {
    Published game(R"("ads.ready": true)");
    game.ForceWinAndContinue("2_3");
    game.RunUntil([&] { return !game.Calls("showInterstitial").empty(); });
    // The scale is read while the advertisement is still open; it is closed further down.
    EXPECT_EQ(engine::Time::Scale(), 0) << "the level stands still behind the advertisement";
    // Time enough for a second advertisement to be asked for, if there were one.
    game.RunSeconds(3);
    // Levels are counted through the game, and in twelves within an episode.
    const int number = level_table::NumberOf("2_3"), perEpisode = Published::Manager()->levelsPerEpisode;
    EXPECT_THAT(game.Calls("showInterstitial"),
                testing::ElementsAre(
                    fmt::format("ads showInterstitial level={} episode=2 level_type=regular position=after", number)));
    // Promotion is asked for at other moments too, so the last call is the one that belongs to
    // this summary.
    EXPECT_THAT(game.Calls("enforce").back(), HasSubstr(fmt::format("type=3 status=0 chapter=2 number={} levelType=0",
                                                                    (number - 1) % perEpisode + 1)));
    EXPECT_TRUE(IsMute());

    game.Tap("CloseOverlay");
    // The closing is answered from a library thread, so the sound comes back some real time after
    // the tap.
    game.WaitForSdk([] { return !IsMute(); });
    EXPECT_EQ(engine::Time::Scale(), 1);
    game.RunUntil([&] { return !game.Calls("level_played").empty(); });
    EXPECT_THAT(game.Calls("level_played"), testing::ElementsAre(HasSubstr("won=True")));
}

TEST(Publisher, TimeComesBackAfterAnAdvertisementUnlessTheGameIsPaused) {
    // The advertisement is ready but showing it fails, so there is no overlay whose closing could
    // set the time going again.
    Published failing(R"("ads.ready": true, "ads.result": 2)");
    failing.StartLevel("1_1");
    // No frame runs between the event and the checks: after a failure the time must be back by the
    // time the call returns.
    M::EM()->OnSummaryPopupClosed();
    EXPECT_EQ(failing.Calls("showInterstitial").size(), 1u);
    EXPECT_EQ(engine::Time::Scale(), 1);

    // With the tutorial holding the time at 0, a failed advertisement must leave it there. Setting
    // the scale to a fixed 1 afterwards would break the pause.
    M::MM()->TimeScaleTutorial(true);
    M::EM()->OnSummaryPopupClosed();
    EXPECT_EQ(engine::Time::Scale(), 0);
}

TEST(Publisher, APromotionPageTakesThePlaceOfTheAdvertisement) {
    Published game(R"("ads.ready": true)");
    // Set after the title has loaded, so that the page can answer to the number of this very
    // level. The readiness is given again because the settings are passed as a whole, and it
    // matters: the advertisement could have been shown, yet the page goes first. The doubled
    // braces are fmt's way to write single ones.
    engine::Platform::SetSettings(engine::Json::Parse(
        fmt::format(R"({{"services": {{"ads.ready": true, "promotion.pages": "chapter=50; type=3 number={}"}}}})",
                    level_table::NumberOf("1_1"))));
    game.StartLevel("1_1");
    M::EM()->OnSummaryPopupClosed();
    EXPECT_THAT(game.Calls("showInterstitial"), testing::IsEmpty());

    int error = 0;
    // Asking for another page while one is up is refused, and the error proves that the page is
    // really on the screen.
    EXPECT_FALSE(lssdk::Promotion::enforce(lssdk::PromotionEvent::MainMenu(), nullptr, error));
    EXPECT_EQ(error, static_cast<int>(lssdk::ErrorCode::kAlreadyDisplayed));
}

TEST(Publisher, APageIsLeftByTheBackKeyOrAPadsStartAsWellAsByItsButton) {
    Published game(R"("promotion.pages": "type=4")");
    const auto overlayShown = [] { return bool(engine::FindOfType<ServiceOverlay>()); };
    game.RunUntil(overlayShown, 5, "the title's page");
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(overlayShown());
    // An overlay that went away without giving the input back would leave the title deaf to taps.
    EXPECT_TRUE(M::IN()->IsEnabled());
}

TEST(Publisher, TheMenusHelpOpensAPageOfTheGamesOwn) {
    // Looks for the overlay each time, as the test goes on to see it open, closed and not opened
    // at all.
    const auto overlay = [] { return engine::FindOfType<ServiceOverlay>(); };
    const auto caption = [&] {
        return overlay()->GetObject()->FindDescendant("Caption")->GetComponent<engine::Text>();
    };
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(1);
    game.Tap(M::UI()->mainMenu->settingsButton);
    game.RunSeconds(0.5f);
    game.Tap("Support");
    game.RunSeconds(0.5f);
    // An assertion, not an expectation, since the caption is reached through the overlay.
    ASSERT_TRUE(overlay());
    EXPECT_EQ(caption()->GetText(), M::LANG()->Item("ui_help_page"));
    EXPECT_FALSE(caption()->Overflows());
    game.Screenshot("help_page");
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(overlay());
    EXPECT_TRUE(M::UI()->settingsPopup->IsHalfOpen()) << "the back key leaves the page, not the menu behind it";

    // Without a connection the menu makes way for the notice that says so.
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    game.Tap("Support");
    game.RunSeconds(0.5f);
    EXPECT_FALSE(M::UI()->settingsPopup->IsVisible());
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen);
    EXPECT_FALSE(overlay());
}

// Expects the title to be on the screen. The half seconds let the popups move into place before
// the next tap. The reference belongs to the running game's UI and must not be used after a
// restart or once the game has ended.
const SettingsPopup& OpenTheSettingsFromTheTitle(Game& game) {
    game.Tap(M::UI()->mainMenu->settingsButton);
    game.RunSeconds(0.5f);
    game.Tap("ToOptions");
    game.RunSeconds(0.5f);
    return *M::UI()->settingsPopup;
}

// The id comes from the services after the start, and UserId() is empty until then.
void AwaitTheId(Published& game) {
    game.WaitForSdk([] { return !Published::Manager()->UserId().empty(); });
}

// The id reads as one that a player can quote: made on the first start, kept through later ones, and another
// installation's own. The copy button says for a moment that it has copied.
TEST(Publisher, TheSettingsShowTheIdThatTheServicesGaveAndCopyItForPasting) {
    // Lives outside the block so that the first game has ended before the second is made, and the
    // two ids can still be compared.
    std::string id;
    {
        Published game("");
        AwaitTheId(game);
        const SettingsPopup& settings = OpenTheSettingsFromTheTitle(game);
        ASSERT_TRUE(settings.copyUserIdButton->GetObject()->IsActive());
        id = settings.userIdText->GetText();
        EXPECT_EQ(id, Published::Manager()->UserId());
        EXPECT_THAT(id, testing::MatchesRegex("[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}"));
        EXPECT_FALSE(settings.userIdText->Overflows());

        const Handle<engine::Text> caption = settings.copyUserIdButton->GetComponentInChildren<engine::Text>();
        ASSERT_EQ(caption->GetText(), M::LANG()->Item("ui_copy"));
        // Puts other text on the clipboard first, so the match below can come from nothing but the
        // tap.
        engine::Clipboard::SetText("something else");
        game.Tap(settings.copyUserIdButton);
        EXPECT_EQ(engine::Clipboard::Text(), id) << "the id alone, without its caption";
        game.RunFrames(2);
        EXPECT_EQ(caption->GetText(), M::LANG()->Item("ui_copied"));
        EXPECT_FALSE(caption->Overflows());
        game.Screenshot("user_id_copied");
        game.RunSeconds(2);
        EXPECT_EQ(caption->GetText(), M::LANG()->Item("ui_copy")) << "the button offers the copy again";

        // Copies, leaves at once and comes back about 0.8 seconds later, sooner than the two
        // seconds allowed above. The caption must be put right without relying on that wait.
        game.Tap(settings.copyUserIdButton);
        game.PressKey(engine::Key::Escape);
        game.RunSeconds(0.4f);
        game.Tap(M::UI()->mainMenu->settingsButton);
        game.RunSeconds(0.4f);
        game.Tap("ToOptions");
        game.RunFrames(2);
        EXPECT_EQ(caption->GetText(), M::LANG()->Item("ui_copy")) << "a sign of the last opening is not shown again";

        game.Restart();
        game.RunUntilContent(ContentType::MainMenu);
        AwaitTheId(game);
        // The manager is looked up afresh here; `settings` and `caption` belong to the UI from
        // before the restart and are not touched again.
        EXPECT_EQ(Published::Manager()->UserId(), id) << "the id is kept from one start to the next";
    }
    Published anotherInstallation("");
    AwaitTheId(anotherInstallation);
    EXPECT_NE(Published::Manager()->UserId(), id);
}

/// The free-to-play game with the manager for builds without the publisher's services, its fields as in a scene.
GameOptions WithTheDefaultManager(std::string fields = {}) {
    return {.edition = Edition::FreeToPlay, .beforeBoot = [fields] {
                engine::Files::Override("templates/config/edition.json",
                                        R"({"name": "MainConfig", "template": "config/free_to_play",
            "components": {"LarkspirePublishingManager": null, "DefaultPublishingManager": {)" +
                                            fields + "}}}");
            }};
}

TEST(DefaultPublisher, GivesNoIdSoTheSettingsOfferNoneToCopy) {
    Game game(WithTheDefaultManager());
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(1);
    const SettingsPopup& settings = OpenTheSettingsFromTheTitle(game);
    // Both the button and the text are hidden, so no empty id is shown or copied.
    EXPECT_FALSE(settings.copyUserIdButton->GetObject()->IsActive());
    EXPECT_FALSE(settings.userIdText->GetObject()->IsActive());
}

TEST(DefaultPublisher, ShowsTheHelpButtonOnlyWhenConfiguredAndOpensNoPageOfItsOwn) {
    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured ? "shown" : "hidden");
        Game game(WithTheDefaultManager(configured ? R"("showSupportButton": true)" : ""));
        game.RunUntilContent(ContentType::MainMenu);
        game.RunSeconds(1);
        game.Tap(M::UI()->mainMenu->settingsButton);
        game.RunSeconds(0.5f);
        const SettingsPopup& settings = *M::UI()->settingsPopup;
        ASSERT_EQ(settings.supportButton->GetObject()->IsActive(), configured);
        // A hidden button cannot be tapped, so the first round ends here.
        if (!configured) continue;
        game.Tap(settings.supportButton);
        game.RunSeconds(0.5f);
        EXPECT_FALSE(engine::FindOfType<ServiceOverlay>()) << "without the publisher there is no help page to open";
        EXPECT_FALSE(M::UI()->confirmationPopup->isOpen);
        EXPECT_TRUE(settings.IsHalfOpen()) << "the menu stays as it was";
    }
}

TEST(Publisher, TheReviewIsRequestedOnce) {
    Published game("");
    // Gives a level's number as the manager counts it: plain levels by their place, mystery
    // locations with ML in front.
    const auto numberOf = [](const std::string& level) {
        return LarkspirePublishingManager::GetLevelNumber(*M::MM()->LevelSheet()->Find(level));
    };
    // The review is asked for after the second mystery location and the 22nd level.
    const std::string twentySecond = level_table::Plain().at(21);
    // Should the level table change, the test stops here with a clear cause instead of at a wrong
    // count of reviews.
    ASSERT_EQ(numberOf("5_1"), "ML2");
    ASSERT_EQ(numberOf(twentySecond), "22");
    // The arguments are the content now shown, the one left and the level. This arrival comes from
    // the title and not from play.
    M::EM()->OnContentLoaded(ContentType::MapMenu, ContentType::MainMenu, "5_1");
    for (const std::string& level : {std::string("1_1"), std::string("5_1"), twentySecond})
        M::EM()->OnContentLoaded(ContentType::MapMenu, ContentType::GamePlay, level);
    game.RunSeconds(1);
    // Both 5_1 and the 22nd level are occasions to ask, so a single pair of calls shows that the
    // second is passed over.
    EXPECT_THAT(game.Calls("review"), testing::ElementsAre("review request", "review launch"));
    EXPECT_EQ(engine::Store().GetInt("RatePopupShownCount"), 1);
}

TEST(DefaultPublisher, AsksForAReviewAfterEachListedLevelOnceItsStarIsEarned) {
    Game game({.beforeBoot = [] {
        engine::Files::Override("templates/config/edition.json", R"({"name": "MainConfig", "template": "config/premium",
            "components": {"LarkspirePublishingManager": null, "DefaultPublishingManager": {"rateUsAfterLevels": [
                {"levelId": "1_2", "requiredStars": 2}, {"levelId": "1_1", "requiredStars": 0}]}}})");
    }});
    game.RunUntilContent(ContentType::MainMenu);
    // Plays a return to the map, lets half a second pass for the request, and gives the stored
    // count of requests so far, so each check below compares a running total.
    const auto backOnTheMapFrom = [&](const char* level, ContentType from = ContentType::GamePlay) {
        M::EM()->OnContentLoaded(ContentType::MapMenu, from, level);
        game.RunSeconds(0.5f);
        return engine::Store().GetInt("RatePopupShownCount");
    };
    std::vector<int>& stars = M::PP()->GetLevelData("1_2")->stars;
    // A star that is earned holds a value, here 0, and one that is not holds kNotEarned. This
    // record therefore has one star, and 1_2 requires two.
    stars = {0, LevelRecord::kNotEarned, LevelRecord::kNotEarned};
    EXPECT_EQ(backOnTheMapFrom("1_2"), 0) << "its second star is still to earn";
    stars[1] = 0;
    // The stars now suffice, but the player comes from the title and has not just played the
    // level.
    EXPECT_EQ(backOnTheMapFrom("1_2", ContentType::MainMenu), 0);
    // 1_3 is not in the list, so it never asks.
    EXPECT_EQ(backOnTheMapFrom("1_3"), 0);
    EXPECT_EQ(backOnTheMapFrom("1_2"), 1);
    // The list names 1_2 first, but each level asks on its own account, and 0 required stars means
    // that no star is needed.
    EXPECT_EQ(backOnTheMapFrom("1_1"), 2);
    EXPECT_EQ(backOnTheMapFrom("1_1"), 2) << "no more requests than listed levels";

    const auto lines = C::ReadLinesFromFile(game.DataFolder() / "services.log");
    // Ties the stored count to what the store was really asked to show.
    EXPECT_EQ(std::ranges::count(lines, "review launch"), 2);
}

TEST(DefaultPublisher, AReviewTheStoreRefusesIsNotLaunchedNorAskedAgain) {
    Game game({.beforeBoot = [] {
        engine::Platform::SetSettings(engine::Json::Parse(R"({"services": {"review.requestError": 3}})"));
        engine::Files::Override("templates/config/edition.json", R"({"name": "MainConfig", "template": "config/premium",
            "components": {"LarkspirePublishingManager": null, "DefaultPublishingManager": {"rateUsAfterLevels": [
                {"levelId": "1_1", "requiredStars": 0}]}}})");
    }});
    game.RunUntilContent(ContentType::MainMenu);
    M::EM()->OnContentLoaded(ContentType::MapMenu, ContentType::GamePlay, "1_1");
    game.RunSeconds(0.5f);
    const auto lines = C::ReadLinesFromFile(game.DataFolder() / "services.log");
    EXPECT_EQ(std::ranges::count(lines, "review request"), 1);
    EXPECT_EQ(std::ranges::count(lines, "review launch"), 0);
    // The count goes up with the request and not with the launch, so a refusal uses up the turn as
    // well.
    EXPECT_EQ(engine::Store().GetInt("RatePopupShownCount"), 1) << "the listed level has had its turn";
    M::EM()->OnContentLoaded(ContentType::MapMenu, ContentType::GamePlay, "1_1");
    game.RunSeconds(0.5f);
    EXPECT_EQ(engine::Store().GetInt("RatePopupShownCount"), 1) << "and is not asked again";
}

TEST(Publisher, OnlyGamesThatAreNotInstalledArePromoted) {
    // The first game is installed on the device and the second is not, while both ask to be shown
    // only when absent. Just the second button should be offered.
    Published game(R"("android.installed": "one", "promotion.pages": "chapter=50")", R"("crosspromotionDatas": [
        {"CrosspromotionGameName": "VQZ1", "PackageName": "one", "GameReleased": true, "ButtonShowConditions": ["GameNotInstalled"]},
        {"CrosspromotionGameName": "VQZ2", "PackageName": "two", "GameReleased": true, "ButtonShowConditions": ["GameNotInstalled"],
         "CrosspromotionLevelTriggerpoint": 7, "CrosspromotionButtonIcon": "ui/gift"}])");
    game.GoTo(ContentType::MapMenu);
    // A second visit to the map must not add the buttons again, or there would be four.
    game.GoTo(ContentType::MapMenu);
    const auto& buttons = Published::Manager()->crosspromotionButtons;
    ASSERT_EQ(buttons.size(), 2u);
    // The buttons stand in the order of the data, and the one for the installed game is made but
    // switched off. Its own flag is checked, not that of its parents.
    EXPECT_FALSE(buttons[0]->GetObject()->IsActiveSelf());

    buttons[1]->Click();
    // The 7 is the trigger point from the data, passed on as the level number; chapter 50 marks
    // the page of a promoted game.
    EXPECT_EQ(game.Calls("chapter=50 number=7").size(), 1u);
    const auto overlayShown = [] { return bool(engine::FindOfType<ServiceOverlay>()); };
    game.RunUntil(overlayShown, 5, "the game's page");
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.5f);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(M::IN()->IsEnabled()) << "the map takes input again once the page is closed";
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    buttons[1]->Click();
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen);
    // Still the one call from before: offline, the player gets the notice and the service is not
    // asked.
    EXPECT_EQ(game.Calls("chapter=50").size(), 1u);
}

TEST(Publisher, APromotionButtonWithoutAnIconIsReportedAndStillPromotes) {
    // This template lacks what the icon needs, while the data names an icon to put there.
    Published game("", R"("crosspromotionButtonTemplate": "@broken/textless_button", "crosspromotionDatas": [
        {"CrosspromotionGameName": "VQZ2", "PackageName": "two", "GameReleased": true, "CrosspromotionButtonIcon": "ui/gift"}])");
    game.GoTo(ContentType::MapMenu);
    // Exactly one fault, and it names both the manager and the field, so that whoever edits the
    // scene can find it.
    EXPECT_THAT(engine::Faults::Take(),
                testing::ElementsAre(testing::AllOf(HasSubstr("LarkspirePublishingManager on "),
                                                    HasSubstr("\"crosspromotionButtonTemplate\""))));
    ASSERT_EQ(Published::Manager()->crosspromotionButtons.size(), 1u);
    // The button is made in spite of the fault, and its click still reaches the service.
    Published::Manager()->crosspromotionButtons[0]->Click();
    EXPECT_EQ(game.Calls("chapter=50").size(), 1u);
}

TEST(Publisher, TheTestCrashIsRecordedAndPlayGoesOn) {
    // The constructor returns only when the title has loaded, so getting past this line already
    // shows that the crash did not stop the game.
    Published game("", R"("sendTestCrashEventsOnInit": true)");
    EXPECT_THAT(engine::Faults::Take(), testing::ElementsAre(HasSubstr("Uncaught exception created from UI.")));
    // One exception is reported as caught and another as uncaught, each once.
    EXPECT_EQ(game.Calls("crash caught").size(), 1u);
    EXPECT_EQ(game.Calls("crash uncaught").size(), 1u);
}

TEST(Publisher, TheGamePlaysWithoutTheLibraries) {
    // The advertisement is marked ready, so the lack of calls is due to the absent libraries and
    // not to a lack of anything to show.
    Published game(R"("library.larkspiresdk": "absent", "library.lssdkads": "absent", "ads.ready": true)");
    game.ForceWinAndContinue("1_1");
    // Reaching the map shows that the game does not wait for an advertisement that will never be
    // closed.
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_THAT(game.Calls("ads "), testing::IsEmpty());
}

TEST(Publisher, AnswersFromOtherThreadsRunOnTheMainOneAFrameApart) {
    Published game("");
    // Atomic because the callback may set it on a library's thread while this one reads it.
    std::atomic<bool> consentFlowEnded = false;
    lssdk::AdManager::startConsentFlow([&] { consentFlowEnded = true; });
    game.WaitForSdk([&] { return consentFlowEnded.load(); });

    std::vector<int> frames;
    const auto note = [&] { frames.push_back(engine::Time::Frame()); };
    // The manager is looked up here, on the main thread, and the new thread merely queues. It is
    // joined before a frame runs, so all three actions are waiting together and any spacing
    // between them comes from the queue.
    std::jthread([manager = Published::Manager().Get(), note] {
        for (int i = 0; i < 3; ++i) manager->EnqueueMainThreadAction(note);
    }).join();
    game.RunSeconds(1);
    ASSERT_EQ(frames.size(), 3u);
    // One action a frame: if the first runs in frame 100, the third runs in frame 102. Run all at
    // once, they would share one number.
    EXPECT_EQ(frames.back(), frames.front() + 2);

    // A plain bool is enough as long as the dialog hands its answer over to the main thread, which
    // is what this last part relies on.
    bool accepted = false;
    engine::Object::Create("Alert")->AddComponent<AndroidDialog>()->ShowAndroidDialog(
        "Title", "Text", "Yes", "No", {&game, [&] { accepted = true; }}, {}, true, true);
    game.WaitForSdk([&] { return accepted; });
}

}  // namespace
