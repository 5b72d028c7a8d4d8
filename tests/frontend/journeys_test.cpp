#include <gmock/gmock.h>

#include "engine/platform/key_value_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/previous_game_info_popup.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/location_info_panel.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/menus/loading_menu.h"
#include "frontend/menus/map_menu.h"
#include "frontend/screen_helpers.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/summary/summary_popup.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "support/game/bare_levels.h"
#include "support/game/level_table.h"
#include "support/game/map_visit.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/player/level_player.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

std::string TextOf(const std::string& name) { return Game::Find<engine::Text>(name)->GetText(); }

void PressEscape(Game& game) {
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.5f);
}

void Pause(Game& game) {
    M::UI()->settingsPopup->Open();
    game.RunSeconds(0.5f);
}

class Journeys : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, Journeys, kBothEditions, testing::PrintToStringParamName());

// Leaving a shift by the back key costs what leaving it from the pause menu costs: in the free-to-play edition a life,
// which the question names and its "yes" shows broken.
TEST_P(Journeys, EscapeLeadsOutOfALevelStepByStep) {
    MapVisit game(GetParam(), "1_3");
    const bool free = GetParam() == Edition::FreeToPlay;
    M::PP()->AddLifes(3 - M::PP()->GetLifes());
    const int lives = M::PP()->GetLifes();
    game.EnterQuietLevel("1_3");
    PressEscape(game);
    EXPECT_EQ(engine::Time::Scale(), 0);
    const ConfirmationPopup& question = *M::UI()->confirmationPopup;
    EXPECT_EQ(question.descriptionText->GetText(),
              M::LANG()->Item(free ? "escape_gameplay_message_f2p" : "escape_gameplay_message"));
    EXPECT_EQ(question.optionalYesImage->GetObject()->IsActive(), free);
    game.Answer(false);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_EQ(M::PP()->GetLifes(), lives);

    PressEscape(game);
    game.Answer(true);
    game.RunUntilContent(ContentType::MapMenu, 5);
    EXPECT_EQ(M::PP()->GetLifes(), lives - (free ? 1 : 0));
    PressEscape(game);
    game.RunUntilContent(ContentType::MainMenu, 5);
    PressEscape(game);
    EXPECT_FALSE(engine::Runtime::IsQuitRequested());
    game.Answer(true);
    EXPECT_TRUE(engine::Runtime::IsQuitRequested());
}

TEST_P(Journeys, ALevelLoadsBehindTheBarForThreeSecondsAndLeavesNoMap) {
    MapVisit game(GetParam(), "1_3");
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_3");
    game.Tap("Start");
    const auto isLoading = [] { return engine::FindByName("LoadingMenu") && engine::FindByName("Visuals"); };
    EXPECT_GE(game.RunUntil(isLoading, 2), 0.4f);
    EXPECT_GE(game.RunUntil([&] { return !isLoading(); }), 2.95f);
    EXPECT_FALSE(engine::FindByName("CafeMarker"));
}

TEST_P(Journeys, EveryLevelOfTheBarHasABriefing) {
    MapVisit game(GetParam(), "3_8");
    for (const std::string& level : M::PP()->GetLevels().Keys()) {
        if (PlayerProfile::GetLevelType(level) == "CS") continue;
        M::UI()->briefingPopup->Open(level, 0, {});
        game.RunFrames(3);
        if (GetParam() == Edition::Premium) {
            EXPECT_THAT(TextOf("Page/Story"), testing::Not(testing::HasSubstr(level)));
            const LevelSheetData& row = *frontend::FindLevelRow(level);
            if (!PlayerProfile::IsLevelML(level))
                EXPECT_EQ(Game::Find("Page/Story")->Parent()->FindDescendant("Goals")->IsActiveSelf(),
                          row.LevelHasCritter() || row.LevelHasObjective())
                    << level << ": no empty frame for goals";
        }
        if (PlayerProfile::IsLevelML(level)) EXPECT_TRUE(Game::Find<engine::Image>("Page/Preview")->sprite) << level;
        // Every shift is played on three settings, one star each, a side shift as much as any: a star missing from
        // the row would read as a fault.
        if (PlayerProfile::GetLevelType(level) == "TM") {
            EXPECT_TRUE(Game::Find("Page/Stars/Hard")->IsActive()) << level << " shows fewer than three stars";
        }
    }
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

/// The first mystery location in the order of play, and the levels just before and after it, as the tables have them.
std::array<std::string, 3> AroundTheFirstMystery(Edition edition) {
    Game game({.edition = edition, .beforeBoot = UseBareLevels});
    game.RunUntil([] { return M::IsPPInitialized(); });
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (row.type == C::MYSTERY_LOCATION_TAG && !row.unlockedBy.empty())
            return {row.unlockedBy, id, level_table::After(id)};
    }
    return {};
}

TEST_P(Journeys, AWinLeadsToAndFromAMystery) {
    const auto [before, mystery, after] = AroundTheFirstMystery(GetParam());
    ASSERT_FALSE(after.empty()) << "the tables have a mystery location between two levels";
    MapVisit game(GetParam(), before);
    for (const std::string& level : {mystery, after}) M::PP()->AddRewardedLocation(level);  // no booster gifts
    for (const std::string& next : {mystery, after}) {
        game.WinCurrentLevel();
        game.RunSeconds(6);
        // The next location's marker is taught on the first return from the mystery; a newcomer follows it.
        LevelPlayer(game, Pace::Idle).FollowTutorials();
        // The upgrades lesson ends in the shop, which the player closes to go back to the bar.
        if (M::UI()->shopPopup && M::UI()->shopPopup->isOpen) PressEscape(game);
        EXPECT_FALSE(M::UI()->shopPopup && M::UI()->shopPopup->isOpen);
        game.TapAndSettle(next);
        EXPECT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), next);
    }
}

TEST(FirstPlay, APlayerWhoQuitsTheFirstLevelIsTakenStraightBackToIt) {
    Game game({.edition = Edition::FreeToPlay, .beforeBoot = UseBareLevels});
    game.RunUntilContent(ContentType::MainMenu);
    game.Tap("Play");
    game.RunUntilContent(ContentType::CutsceneIntro);
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_EQ(engine::Store().GetInt(C::FIRST_LAUNCH_KEY, 1), 0);

    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    game.Tap("Play");
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::MainMenu && !M::MM()->IsLoadingScene(); });
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::GamePlay);
    EXPECT_EQ(M::LM()->LevelID(), "9_1");
}

// A newcomer's loading screens tell of serving: before the first shift is won, only of what can be used before meeting
// a guest, then of orders too; the tip about the snail waits until the shift that brings it.
TEST(FirstPlay, TheLoadingTipsTellOfOrdersOnceOneIsMetAndOfTheSnailOnceItHasBeenMet) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    const auto tips = [] {
        std::set<std::string> drawn;
        for (int draw = 0; draw < 200; ++draw) drawn.insert(M::UI()->loadingMenu->GetRandomLoadingHint());
        return drawn;
    };
    const std::string snail = frontend::Translate("hint_snail");
    const std::string wholeOrder = frontend::Translate("hint_whole_order");
    EXPECT_THAT(tips(),
                testing::UnorderedElementsAre(frontend::Translate("how_to_serve"), frontend::Translate("hint_hearts")));

    M::PP()->CompleteLevel("9_1", true);  // the first shift
    const std::set<std::string> served = tips();
    EXPECT_TRUE(served.contains(wholeOrder));
    EXPECT_FALSE(served.contains(snail));
    EXPECT_FALSE(served.contains(""));

    M::PP()->CompleteLevel(C::COLLECTIBLES_REQUIRED_LEVEL, true);
    EXPECT_TRUE(tips().contains(snail));
}

TEST(FirstPlay, TwoLoadingScreensInARowNeverTellTheSameTip) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    LoadingMenu& loading = *M::UI()->loadingMenu;
    const auto shownTips = [&] {
        std::vector<std::string> shown;
        for (int screen = 0; screen < 40; ++screen) {
            loading.ShowLoadingVisuals();
            shown.push_back(loading.loadingHint->GetText());
        }
        loading.HideLoadingVisuals();
        return shown;
    };
    const auto expectNoRepeat = [](const std::vector<std::string>& shown, size_t kinds) {
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), kinds);
        EXPECT_EQ(std::ranges::adjacent_find(shown), shown.end()) << engine::Join(shown, " / ");
    };
    expectNoRepeat(shownTips(), 2);  // a newcomer has two tips
    M::PP()->CompleteLevel("9_1", true);
    expectNoRepeat(shownTips(), 3);
}

// A newcomer's first minutes in a game with the developer tools on, from the title through the opening and into the
// first shift: the console tells of nothing that could not be read or found. The opening has no shift and no story
// after it, which the level's steps say as they pass over them, and the reader says of each worksheet it lacks.
TEST(FirstPlay, TheOpeningWritesNoProblemToTheConsole) {
    testing::internal::CaptureStderr();
    std::string console;
    {
        Game game({.config = R"("debugMode": true)"});
        game.RunUntilContent(ContentType::MainMenu);
        game.Tap("NewProfilePopup/Body/Window/Page/Accept");
        game.RunSeconds(1);
        game.Tap("Play");
        game.RunUntilContent(ContentType::CutsceneIntro);
        EXPECT_EQ(M::LM()->LevelID(), M::MM()->IntroLevel());
        LevelPlayer player(game);
        player.PlayUntil(
            [] { return M::MM()->GetContentType() == ContentType::GamePlay && !M::MM()->IsLoadingScene(); }, 200);
        game.RunSeconds(2);
        console = testing::internal::GetCapturedStderr();
    }
    // The level's steps say that the opening has no shift and no outro, and a popup that scrolls by other means than a
    // slider says so as it is set up.
    const std::set<std::string> passedOver = {"warning: Could not read Gameplay Sheet for level: 0_1",
                                              "warning: Could not read Outro Sheet for level: 0_1",
                                              "Can't find any slider in hierarchy"};
    // A worksheet that a level's documents lack reads as nothing at all, which the reader tells of with the kind of
    // table left empty; a worksheet that is there and cannot be read would be quoted before the kind.
    const auto lacksAWorksheet = [](std::string_view line) {
        constexpr std::string_view kNothingRead = "SheetReader.LoadSheet: Could not read sheet (empty json), ";
        if (!line.starts_with(kNothingRead)) return false;
        line.remove_prefix(kNothingRead.size());
        return std::ranges::all_of(
            line, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; });
    };
    std::vector<std::string> problems;
    for (const std::string& line : engine::Split(console, '\n')) {
        const bool tellsOfAProblem = line.starts_with("error:") || line.starts_with("warning:") ||
                                     engine::HasText(line, "Could not") || engine::HasText(line, "Can't") ||
                                     engine::HasText(line, "Unable") || engine::HasText(line, "unexisting");
        if (tellsOfAProblem && !passedOver.contains(line) && !lacksAWorksheet(line)) problems.push_back(line);
    }
    EXPECT_TRUE(engine::HasText(console, "usedScenes")) << "the console is not the developer's";
    EXPECT_THAT(problems, testing::IsEmpty()) << console;
}

// Tapped, the first profile's name field takes the focus with the offered name marked, so that typing replaces it, and
// a caret in the colour of its letters blinks at the name's end; typed into, the mark goes and the caret stays lit as
// it follows the letters.
TEST(FirstPlay, TheNameFieldShowsABlinkingCaretWhileItHasTheFocus) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    const Handle<engine::Object> field = Game::Find("NewProfilePopup/Body/Window/Page/Name");
    const auto text = field->Find("Text")->GetComponent<engine::Text>();
    const auto caret = field->FindDescendant("Caret")->GetComponent<engine::Graphic>();
    const auto mark = field->FindDescendant("Mark")->GetComponent<engine::Graphic>();
    EXPECT_FALSE(caret->IsEnabled());

    game.Tap(field);
    ASSERT_TRUE(field->GetComponent<engine::InputField>()->IsFocused());
    EXPECT_TRUE(mark->IsEnabled());
    EXPECT_TRUE(caret->IsEnabled());
    EXPECT_EQ(caret->color.WithAlpha(1), text->color.WithAlpha(1));
    EXPECT_GT(Game::ScreenPointOf(caret->GetObject()).x, Game::ScreenPointOf(text->GetObject()).x + 40)
        << "the caret stands at the end of the name";
    std::set<float> alphas;
    for (int frame = 0; frame < 90; ++frame) {
        game.RunFrames();
        alphas.insert(caret->color.a);
    }
    EXPECT_THAT(alphas, testing::ElementsAre(0, 1)) << "it blinks";

    game.Type("Mia");
    EXPECT_EQ(field->GetComponent<engine::InputField>()->GetText(), "Mia");
    EXPECT_FALSE(mark->IsEnabled());
    EXPECT_EQ(caret->color.a, 1);
}

// An edition may switch the hints off for good once a chosen level is first won; a later win of it leaves the
// player's own choice alone, and so does the first win of any other level.
TEST(HintsSwitch, GoesOffAtTheFirstWinOfTheLevelThatTheConfigNames) {
    MapVisit game(Edition::Premium, "1_2", R"("disableHintsAfterCertainLevel": true, "lastLevelWithHints": "1_3")");
    const auto win = [&](const std::string& level) {
        game.StartLevel(level);
        game.RunSeconds(1);
        M::DM()->ForceSummary();
        game.RunUntil([] { return M::UI()->summaryPopup->isOpen; });
        game.RunSeconds(10);
        game.Tap(M::UI()->summaryPopup->buttonSuccContinue);
        game.RunUntilContent(ContentType::MapMenu);
        return M::PP()->IsLevelCompleted(level);
    };
    ASSERT_TRUE(M::PP()->GetCurrentShowHints());
    ASSERT_TRUE(win("1_2"));
    EXPECT_TRUE(M::PP()->GetCurrentShowHints()) << "not the level named";
    ASSERT_TRUE(win("1_3"));
    EXPECT_FALSE(M::PP()->GetCurrentShowHints());

    M::PP()->SetCurrentShowHints(true);
    ASSERT_TRUE(win("1_3"));
    EXPECT_TRUE(M::PP()->GetCurrentShowHints()) << "only the first win switches them off";
}

TEST(Players, FourCanBeNamedAndOutlastARestart) {
    Game game({.beforeBoot = UseBareLevels});
    const auto type = [&](const std::string& name) {
        Game::Find<engine::InputField>("NewProfilePopup/Body/Window/Page/Name")->SetText("");
        game.Tap("NewProfilePopup/Body/Window/Page/Name");
        game.Type(name);
    };
    const auto openPlayers = [&] {
        game.GoTo(ContentType::MainMenu);
        game.Tap("ChangeProfile");
        game.RunSeconds(0.5f);
    };
    game.RunUntilContent(ContentType::MainMenu);
    type("Al");
    game.Screenshot("new_profile");
    EXPECT_FALSE(Game::Find<engine::Button>("NewProfilePopup/Body/Window/Page/Accept")->Interactable());
    game.Type("ice");
    game.Tap("NewProfilePopup/Body/Window/Page/Accept");
    for (const char* name : {"Bob", "Carol", "Dave"}) {
        openPlayers();
        game.Tap("Page/New");
        game.RunSeconds(0.5f);
        type(name);
        game.Tap("NewProfilePopup/Body/Window/Page/Accept");
        game.RunSeconds(2);
    }
    openPlayers();
    game.Screenshot("profiles");
    EXPECT_FALSE(Game::Find<engine::Button>("Page/New")->Interactable());
    game.Tap("Row2/Button");
    game.Tap("Page/Ok");

    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_THAT(M::PP()->GetSlotsNames(), testing::ElementsAre("Alice", "Bob", "Carol", "Dave"));
    EXPECT_EQ(TextOf("PlayerName"), "Hello, Bob!");
}

TEST(PauseMenu, RestartingAndLeavingEachAskAndCostOneLife) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    for (const char* button : {"Pause/Restart", "Pause/ToMap"}) {
        SCOPED_TRACE(button);
        M::PP()->AddLifes(3 - M::PP()->GetLifes());
        game.EnterQuietLevel("1_3");
        Pause(game);
        game.TapAndSettle(button);
        game.Screenshot("restart_question");
        game.Answer(false);
        EXPECT_EQ(engine::Time::Scale(), 0) << "the menu is still up";
        game.TapAndSettle(button);
        game.Answer(true);
        game.RunUntil([] { return !M::MM()->IsLoadingScene(); });
        EXPECT_EQ(M::PP()->GetLifes(), 2);
        EXPECT_FALSE(M::UI()->settingsPopup->IsHalfOpen());
    }
}

// The crows' question leads out of the level from the middle of its story: back to the start of the visit, or to the
// map. Either way nothing of the level may stay drawn, and the bar names the place whose levels it shows. The yard is
// visited as the next place, and again from the inn after it.
TEST(MysteryVisit, LosingTheCrowFightLeavesTheLoadingScreenAndTheMapClean) {
    const auto menuButtonShown = [] {
        const auto button = M::UI()->gamePlayMenu->menuButton;
        return button && button->GetObject()->IsActive();
    };
    for (const auto& [edition, current] : {std::pair{Edition::FreeToPlay, "4_1"}, std::pair{Edition::FreeToPlay, "3_1"},
                                           std::pair{Edition::Premium, "3_1"}}) {
        SCOPED_TRACE(fmt::format("{} {}", engine::EnumName(edition), current));
        MapVisit game(edition, current, "", nullptr);
        const auto crows = [] { return MinigamePlayer::Current().As<MinigameHackNSlash>(); };
        const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
        const auto loseTheFight = [&] {
            LevelPlayer player(game, Pace::Idle);
            player.PlayUntil([&] { return crows() && crows()->IsActive(); }, 120);
            player.FollowTutorials();
            game.RunUntil([&] { return question->IsVisible(); }, 90, "the crows' question");
            game.RunSeconds(1);
        };
        game.StartLevel("4_1", 0, TimelineType::Intro);
        if (current == std::string("4_1")) {  // once is enough to see the loading screen
            loseTheFight();
            ASSERT_TRUE(menuButtonShown()) << "the story's button stands above the fight";
            game.Tap(question->confirmButton);
            game.RunUntil([] { return M::MM()->IsLoadingScene() && M::UI()->loadingMenu->GetObject()->IsActive(); }, 10,
                          "the loading screen");
            EXPECT_FALSE(menuButtonShown()) << "over the loading screen";
            game.RunUntil([] { return !M::MM()->IsLoadingScene(); }, 60, "the visit to load again");
        }
        loseTheFight();
        game.Tap(question->declineButton);
        game.RunUntilContent(ContentType::MapMenu);
        game.RunSeconds(2);
        game.Screenshot(fmt::format("map_after_lost_fight_{}_{}", engine::EnumName(edition), current));
        EXPECT_FALSE(menuButtonShown()) << "on the map";
        const NavbarPopup& bar = *M::UI()->navbarPopup;
        EXPECT_TRUE(bar.isOpen);
        EXPECT_EQ(engine::FindOfType<LocationInfoPanel>()->currentLocationName,
                  bar.GetLocationNameFromPage(bar.GetCurrentPage()));
    }
}

TEST(PauseMenu, TheLastLifeIsNotGivenAway) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    M::PP()->AddLifes(1 - M::PP()->GetLifes());
    game.EnterQuietLevel("1_3");
    Pause(game);
    game.TapAndSettle("Pause/Restart");
    game.TapAndSettle("ConfirmationPopup/Body/Window/Return");
    EXPECT_EQ(M::PP()->GetLifes(), 1);
    game.TapAndSettle("Pause/Continue");
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// The pause menu stays in reach for a moment after one of its buttons has started a content switch.
TEST(PauseMenu, AListOpenedFromItWhileTheCreditsLoadDoesNotHoldThemUp) {
    Game game;
    game.StartLevel("9_1");
    const auto pauseMenu = M::UI()->settingsPopup;
    pauseMenu->Open();
    game.RunSeconds(1);
    pauseMenu->creditsButton->onClick.Raise();
    game.RunFrames(1);
    pauseMenu->OpenLanguagePopup();
    ASSERT_TRUE(M::MM()->IsLoadingScene());
    game.RunUntil([] { return !M::MM()->IsLoadingScene(); }, 20);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::CutsceneCredits);
}

TEST(CurrencyBar, LivesComeBackWithTimeAndTheLeftoverMinutesAreDropped) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    EXPECT_EQ(TextOf("Lives/Text"), "MAX");
    M::PP()->AddLifes(2 - M::PP()->GetLifes());
    M::PP()->SetLiveRetrieveTimestamp(M::TimeManager()->CurrentDateTime() - engine::TimeSpan::FromMinutes(47));
    M::UI()->currencyCanvas->Refresh();
    EXPECT_EQ(TextOf("Lives/Count"), "4");
    EXPECT_EQ(TextOf("Lives/Text"), "00:20:00");
    game.RunSeconds(3.5f);
    EXPECT_EQ(TextOf("Lives/Text"), "00:19:57");

    M::PP()->SetLiveRetrieveTimestamp(M::TimeManager()->CurrentDateTime() - engine::TimeSpan::FromSeconds(20 * 60 - 2));
    M::UI()->currencyCanvas->Refresh();
    game.RunSeconds(4);
    EXPECT_EQ(TextOf("Lives/Count"), "5");
    EXPECT_EQ(TextOf("Lives/Text"), "MAX");
}

TEST(PremiumMap, PagingChangesTheEpisodeAndCrossFadesTheSeason) {
    MapVisit game(Edition::Premium, "5_1");
    EXPECT_FALSE(M::UI()->currencyCanvas->GetComponent<engine::Canvas>()->IsEnabled());
    game.TapAndSettle("SignalBoxMarker/Sign");
    game.Screenshot("map_frost");
    EXPECT_EQ(TextOf("Episode/Text"), frontend::Translate("episode_2_name"));

    game.TapAndSettle("previous button");
    EXPECT_THAT(Game::Find<engine::SpriteRenderer>("autumn")->color.a,
                testing::AllOf(testing::Gt(0), testing::Lt(0.5f)));
    game.TapAndSettle("previous button");
    game.RunSeconds(1);
    EXPECT_EQ(Game::Find<engine::SpriteRenderer>("autumn")->color.a, 1);
    EXPECT_FALSE(engine::FindByName("frost"));
    EXPECT_EQ(TextOf("Episode/Text"), frontend::Translate("episode_1_name"));

    std::set<engine::Object*> pagesWithButtons;
    for (const auto& [level, button] : M::UI()->navbarPopup->LevelButtons())
        pagesWithButtons.insert(button->GetObject()->Parent());
    EXPECT_EQ(pagesWithButtons.size(), M::UI()->navbarPopup->HorizontalScrollSnap()->ChildObjects.size())
        << "every page has buttons";
}

TEST(PremiumMap, FinishingALocationAnnouncesTheNextOnce) {
    MapVisit game(Edition::Premium, "1_8");
    game.WinCurrentLevel();
    game.RunUntil([] { return engine::FindOfType<engine::WorldText>(); }, 6, "the announcement");
    game.RunSeconds(1);
    game.Screenshot("new_location");
    EXPECT_TRUE(Game::Find<LocationMarker>("GoodsYardMarker")->IsCurrent());

    game.RunSeconds(4);
    game.TapAndSettle("previous button");
    game.TapAndSettle("next button");
    EXPECT_FALSE(engine::FindOfType<engine::WorldText>());
    // A mystery's button and briefing read as a player would say them: a question, and the place's name.
    EXPECT_EQ(Game::Find<LevelButton>("4_1")->levelNumberLabel->GetText(), "?");
    game.TapAndSettle("4_1");
    game.Screenshot("briefing_mystery");
    EXPECT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), "4_1");
    EXPECT_EQ(M::UI()->briefingPopup->MLHeader->GetText(), "The Goods Yard");
}

TEST(EpisodeEnd, TheNextEpisodeStaysShutWhileACrownIsMissing) {
    MapVisit game(Edition::FreeToPlay, "2_4");
    PlayerProfile& profile = *M::PP();
    for (const std::string& level : PlayerProfile::GetEpisodeLevels("episode_1"))
        profile.GetLevelData(level)->diamond = level == "1_1" ? -1 : 0;
    profile.AddAnimationUnlockPlayed("episode_1");
    profile.AddRewardedEpisodeCrown("episode_1");
    game.WinCurrentLevel();
    game.RunSeconds(3);
    game.Screenshot("episode_end");
    game.TapAt(Game::ScreenPointOf(Game::Find("AllCrownsCollected")));
    game.RunSeconds(1);

    game.TapAndSettle("Chapters");
    game.Screenshot("chapters_locked");
    EXPECT_THAT(TextOf("episode_2_name/Lock/Crowns/Count/Text"), testing::HasSubstr("<color=red>"));
    game.TapAndSettle("episode_2_name/Lock/Locked");
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen);
    EXPECT_EQ(profile.GetCurrentEpisodeId(), "episode_1");
}

// A shift's goal wins a crown on each setting that asks for it. A player who wins every shift of an episode on easy
// has only the easy ones, and the episode's end tells him how many and how the rest are won: each shift, won once,
// comes back on medium with its goal. With every crown won it only says that they open the next episode.
TEST(EpisodeEnd, AnEpisodeEndedShortOfCrownsSaysHowTheRestAreWon) {
    for (const bool everySetting : {false, true}) {
        SCOPED_TRACE(everySetting ? "won on every setting" : "won on easy");
        MapVisit game(Edition::FreeToPlay, "2_4");
        PlayerProfile& profile = *M::PP();
        int won = 0, all = 0;
        for (const std::string& level : PlayerProfile::GetEpisodeLevels("episode_1")) {
            const LevelSheetData& row = *GameData::LevelRows().Find(level);
            if (!row.LevelHasObjective()) continue;
            ASSERT_TRUE(row.HasObjectiveOnDifficulty(0)) << level;
            LevelRecord& record = *profile.GetLevelData(level);
            record.diamond = everySetting ? 2 : 0;
            if (everySetting) record.stars = {0, 1, 2};
            for (int difficulty = 0; difficulty < LevelRecord::kStarCount; ++difficulty) {
                if (row.HasObjectiveOnDifficulty(difficulty)) ++all;
            }
            ++won;
        }
        profile.AddAnimationUnlockPlayed("episode_1");
        profile.AddRewardedEpisodeCrown("episode_1");
        game.WinCurrentLevel();
        game.RunSeconds(3);
        const std::string said = TextOf("AllCrownsCollected/Text");
        if (everySetting) {
            EXPECT_EQ(said, frontend::Translate("ui_all_crowns_collected"));
            continue;
        }
        game.Screenshot("episode_short_of_crowns");
        EXPECT_THAT(said, testing::HasSubstr(fmt::format("with {} of its {} crowns", won, all)));
        EXPECT_THAT(said, testing::AllOf(testing::HasSubstr("Medium"), testing::HasSubstr("Hard")));
        // What it says holds: a shift won on easy is played next on medium, which asks for its goal.
        EXPECT_EQ(PlayerProfile::GetDifficultyFromStars(profile.GetLevelData("2_1")), 1);
        EXPECT_TRUE(GameData::LevelRows().Find("2_1")->HasObjectiveOnDifficulty(1));
        const Handle<engine::Object> panel = Game::Find("AllCrownsCollected");
        game.TapAt(Game::ScreenPointOf(panel));
        game.RunSeconds(1);
        EXPECT_FALSE(panel->IsActive()) << "a tap takes it down";
    }
}

TEST(LevelBar, TheHandOnTheNextPlaceGivesWayOnceThePlaceIsTapped) {
    const std::tuple<Edition, std::string, std::string> visits[] = {{Edition::Premium, "1_6", "CafeMarker"},
                                                                    {Edition::FreeToPlay, "2_6", "TailorMarker"}};
    const auto barOrBriefing = [] {
        const auto briefing = M::UI()->briefingPopup.GetHandle();
        return M::UI()->navbarPopup->isOpen || (briefing && briefing->isOpen);
    };
    for (const auto& [edition, level, marker] : visits) {
        SCOPED_TRACE(marker);
        MapVisit game(edition, level);
        const auto beckons = [&] { return Game::Find(marker)->Find("Tap")->IsActive(); };
        ASSERT_FALSE(barOrBriefing());
        EXPECT_TRUE(beckons()) << "the way on is shown";
        game.TapAndSettle(marker + "/Sign");
        ASSERT_TRUE(barOrBriefing());
        EXPECT_FALSE(beckons());
    }
}

// The hand beckons at the next place from the side clear of the buttons along the screen's right edge: at the inn,
// which stands by them, it comes from the inn's left, on every shape of screen.
TEST(LevelBar, TheHandOnTheNextPlaceKeepsClearOfTheButtonsAtTheSide) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        MapVisit game(Edition::Premium, "3_1");
        game.SetScreenSize(width, height);
        game.RunSeconds(1);
        const Handle<engine::Object> hand = Game::Find("InnMarker")->Find("Tap");
        ASSERT_TRUE(hand->IsActive()) << "the way on is shown";
        const engine::Rect drawn = engine::RectTransform::Of(hand)->ScreenBounds();
        const engine::Rect sign = engine::RectTransform::Of(Game::Find("InnMarker/Sign"))->ScreenBounds();
        EXPECT_TRUE(drawn.Overlaps(sign)) << "the hand points at the inn";
        for (const Handle<engine::Object>& button : Game::Find("Features")->Children()) {
            if (!button->IsActive()) continue;
            const engine::Rect side = engine::RectTransform::Of(button)->ScreenBounds();
            EXPECT_FALSE(drawn.Overlaps(side)) << "the hand touches " << button->Name();
        }
    }
}

// A place on the map is tapped on its picture: wherever the picture of an open place is tapped, at its middle or near
// any of its corners, the bar opens on that place's own page, the inn's by the map's buttons at the side as the café's
// in the middle, on every shape of screen.
TEST(LevelBar, EveryOpenPlaceOpensItsPageFromAllOverItsPictureOnEveryShapeOfScreen) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)}) {
        MapVisit game(Edition::Premium, "3_5");
        game.SetScreenSize(width, height);
        game.RunSeconds(1);
        int places = 0;
        for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
            const Handle<engine::Object> sign = marker->GetObject()->Find("Sign");
            if (!sign->IsActive()) continue;
            ++places;
            const engine::Rect picture = engine::RectTransform::Of(sign)->ScreenBounds();
            for (const Vec2& at : {Vec2(0.5f), Vec2(0.15f), Vec2(0.85f, 0.15f), Vec2(0.15f, 0.85f), Vec2(0.85f)}) {
                SCOPED_TRACE(fmt::format("{} at {:.2f},{:.2f} on {}x{}", marker->location, at.x, at.y, width, height));
                M::UI()->navbarPopup->Close();
                game.RunSeconds(1);
                game.TapAt(picture.min + picture.Size() * at);
                game.RunSeconds(1);
                ASSERT_TRUE(M::UI()->navbarPopup->isOpen);
                EXPECT_EQ(M::UI()->navbarPopup->GetLocationNameFromPage(M::UI()->navbarPopup->GetCurrentPage()),
                          marker->location);
            }
        }
        EXPECT_EQ(places, 6) << "the places open by the inn's second page";
    }
}

TEST(LevelBar, TheHandOnTheNextPlaceGivesWayWhileALessonHoldsTheButtons) {
    MapVisit game(Edition::FreeToPlay, "2_6");
    const auto beckons = [] { return Game::Find("TailorMarker")->Find("Tap")->IsActive(); };
    ASSERT_TRUE(beckons());
    M::UI()->buttonBlocker->Show();
    game.RunSeconds(0.5f);
    EXPECT_FALSE(beckons()) << "one guide at a time";
    M::UI()->buttonBlocker->Hide();
    game.RunSeconds(0.5f);
    EXPECT_TRUE(beckons());
}

TEST(LevelBar, AMarkerOpensItsOwnPageThoughItsLatestLevelIsInAnotherEpisode) {
    MapVisit game(Edition::FreeToPlay, "2_6");
    M::UI()->chapterPopup->OnEpisodeChanged("episode_1");
    game.TapAndSettle("TailorMarker/Sign");
    EXPECT_EQ(Game::WhyUntappable(Game::Find("2_4")), "");
}

TEST(LevelBar, APlaceOfAnotherEpisodeLeadsToThatEpisode) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    M::PP()->SetSeenUITutorial("levelbar_upgrades");  // a player who has come this far has been shown the upgrades
    M::PP()->AddRewardedEpisodeCrown("episode_0");
    M::PP()->AddAnimationUnlockPlayed("episode_1");
    game.TapAndSettle("DiningCarMarker/Sign");
    game.Screenshot("other_episode");
    game.TapAndSettle("ToEpisode");
    game.Screenshot("chapters_first");
    game.TapAndSettle("episode_0_name/Card");
    game.TapAndSettle("DiningCarMarker/Sign");
    EXPECT_THAT(M::UI()->navbarPopup->LevelButtons().Keys(),
                testing::ElementsAreArray(PlayerProfile::GetChapterSheetDataByLevelName("9_1")->levels));
    EXPECT_EQ(Game::WhyUntappable(Game::Find("9_1")), "");
}

// The current place of a player who has gone back to an earlier episode leads to its own: the bar, opened at it under
// the old episode's pages, is rebuilt with the new one's.
TEST(LevelBar, TheCurrentPlaceOfAnotherEpisodeShowsItsOwnLevels) {
    MapVisit game(Edition::FreeToPlay, "3_1");
    M::PP()->AddRewardedEpisodeCrown("episode_0");
    M::PP()->AddAnimationUnlockPlayed("episode_1");
    M::PP()->AddAnimationUnlockPlayed("episode_2");
    const auto shownNumbers = [] {
        std::vector<std::string> numbers;
        for (const auto& [level, button] : M::UI()->navbarPopup->LevelButtons()) {
            if (Game::WhyUntappable(button->GetObject()).empty())
                numbers.push_back(button->levelNumberLabel->GetText());
        }
        return numbers;
    };
    const auto panel = engine::FindOfType<LocationInfoPanel>();
    game.TapAndSettle("Chapters");
    game.TapAndSettle("episode_1_name/Card");
    ASSERT_EQ(M::PP()->GetCurrentEpisodeId(), "episode_1");
    game.TapAndSettle("TailorMarker/Sign");  // the last page of that episode
    ASSERT_THAT(shownNumbers(), testing::ElementsAre("10", "11", "12", "13"));

    game.TapAndSettle("InnMarker/Sign");
    game.Screenshot("current_place_of_another_episode");
    EXPECT_EQ(M::PP()->GetCurrentEpisodeId(), "episode_2");
    EXPECT_EQ(panel->currentLocationName, "location_name_3");
    EXPECT_THAT(shownNumbers(), testing::ElementsAre("19", "20", "21", "22", "23"));
    EXPECT_FALSE(panel->GetObject()->FindDescendant("ToEpisode")->IsActive()) << "the place is in the episode shown";
}

/// After a win of 1_4, the last level of the café's first page: the bar has turned to the page of 1_5, which it shows,
/// and its arrows go on from there and back.
void ExpectTheBarOnTheCafesSecondPageAndOnFromIt(MapVisit& game) {
    NavbarPopup& bar = *M::UI()->navbarPopup;
    game.RunUntil([&] { return bar.ScoreAnimated; }, 5);
    game.RunSeconds(2);
    const int next = bar.GetPageFromLevelName("1_5");
    ASSERT_NE(next, bar.GetPageFromLevelName("1_4"));
    EXPECT_EQ(bar.GetCurrentPage(), next);
    EXPECT_EQ(Game::WhyUntappable(Game::Find("1_5")), "") << "the page shown is the one the bar names";
    EXPECT_NE(Game::WhyUntappable(Game::Find("1_4")), "");

    game.TapAndSettle("next button");
    EXPECT_EQ(bar.GetCurrentPage(), next + 1);
    EXPECT_EQ(Game::WhyUntappable(Game::Find("4_1")), "");
    game.TapAndSettle("previous button");
    EXPECT_EQ(bar.GetCurrentPage(), next);
    EXPECT_EQ(Game::WhyUntappable(Game::Find("1_5")), "");
}

// The café's second page opens with the win of the last level of its first: the bar turns to it, and on from it.
TEST(LevelBar, AWinThatOpensThePlacesNextPageTurnsTheBarToItAndOnFromIt) {
    MapVisit game(Edition::Premium, "1_4");
    game.WinCurrentLevel();
    ExpectTheBarOnTheCafesSecondPageAndOnFromIt(game);
    game.Screenshot("place_next_page_after_win");
}

// The same win of the shipped level, played to its end and left by the summary's Continue, as a player comes back to
// the map.
TEST(LevelBar, AWinLeftByTheSummaryTurnsTheBarToThePlacesNextPage) {
    MapVisit game(Edition::Premium, "1_4", {}, [] {});
    game.StartLevel("1_4");
    LevelPlayer player(game, Pace::Slow);
    ASSERT_TRUE(player.PlayToResult().won);
    player.LeaveSummary();
    ASSERT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    ExpectTheBarOnTheCafesSecondPageAndOnFromIt(game);
    game.Screenshot("place_next_page_after_summary");
}

// A player who holds the bar as it turns to the café's second page, drags it back to the first and lets go without a
// swing, after a frame that came late: the bar comes to rest on the page under the finger and names the page it shows,
// so that its arrow goes on to the café's second page and not past it.
TEST(LevelBar, ATurnThatLandsUnderAHoldingFingerLeavesTheBarOnThePageItShows) {
    MapVisit game(Edition::Premium, "1_4");
    game.WinCurrentLevel();
    NavbarPopup& bar = *M::UI()->navbarPopup;
    const int first = bar.GetPageFromLevelName("1_4"), second = bar.GetPageFromLevelName("1_5");
    game.RunUntil([] { return Game::WhyUntappable(Game::Find("1_4")).empty(); }, 5, "the bar to take a finger");
    ASSERT_EQ(bar.GetCurrentPage(), first) << "the turn to the second page is still to come";

    const Vec2 at = Game::ScreenPointOf(Game::Find("1_4"));
    game.PressAt(at);
    game.MovePointer(at + Vec2(-30, 0));
    game.RunUntil([&] { return bar.GetCurrentPage() == second; }, 5, "the turn");
    game.RunSeconds(1);
    game.MovePointer(at + Vec2(-35, 0));
    game.TakeNextFrameSlowly(0.1f);
    game.RunFrames();
    game.Release();
    game.RunSeconds(2);

    EXPECT_EQ(bar.GetCurrentPage(), first);
    EXPECT_EQ(Game::WhyUntappable(Game::Find("1_4")), "") << "the page shown is the one the bar names";
    game.TapAndSettle("next button");
    EXPECT_EQ(bar.GetCurrentPage(), second);
    EXPECT_EQ(Game::WhyUntappable(Game::Find("1_5")), "");
}

TEST(LevelBar, AGamepadReachesTheLevelsOfTheShownPageOnly) {
    MapVisit game(Edition::Premium, "1_6", R"("useController": true)");
    const auto isReachable = [](const std::string& level) {
        return M::IN()->CurrentView()->HasSelectableObject(Game::Find<SelectableObject>(level));
    };
    EXPECT_FALSE(isReachable("9_1"));
    game.TapAndSettle("CafeMarker/Sign");
    EXPECT_TRUE(isReachable("1_6"));
    EXPECT_FALSE(isReachable("1_4"));
}

TEST(LevelBar, ALessonThatHoldsAMarkerTakesThePadFromTheBarToIt) {
    MapVisit game(Edition::Premium, "1_6", R"("useController": true)");
    game.TapAndSettle("CafeMarker/Sign");
    const auto selected = [] { return M::IN()->GetAllControllers().front()->CurSelectedObject(); };
    ASSERT_EQ(selected(), Game::Find<SelectableObject>("1_6"));
    const auto marker = Game::Find<LocationMarker>("CafeMarker")->GetLocationMarkerButton();
    M::UI()->buttonBlocker->Show(static_cast<engine::Button*>(marker.Get()));
    game.RunSeconds(0.5);
    EXPECT_EQ(selected(), marker->GetComponent<SelectableObject>());
    game.Screenshot("pad_marker_lesson");
    M::UI()->buttonBlocker->Hide();
}

TEST(Chapters, APreviousGameGetsTheFirstPage) {
    MapVisit game(Edition::FreeToPlay, "1_3",
                  R"("previouslyOnGame": {"DisplayDescription": "hint_bram", "Icon": "frontend/chapter"})");
    M::PP()->AddRewardedEpisodeCrown("episode_0");
    game.TapAndSettle("Chapters");
    for (int page = 0; page < 3; ++page) game.TapAndSettle("Window/Earlier");
    // The window rises from below the screen into its place.
    const Handle<engine::Object> window = M::UI()->previousGameInfoPopup->contentLayout;
    const float rest = window->LocalPosition().y;
    game.Tap("PreviouslyOnGame/Card");
    EXPECT_LT(window->LocalPosition().y, rest - 500);
    game.RunSeconds(1);
    EXPECT_EQ(window->LocalPosition().y, rest);
    game.Screenshot("previous_game");
    EXPECT_EQ(Game::WhyUntappable(Game::Find("Page/Store")), "");
}

}  // namespace
