/*
 * Presses the developer shortcuts and the buttons of the debug panels in a running game and checks
 * what follows. Most cases are entries of one table, which a parameterised test plays: it goes to
 * the case's place, opens the panel if a button is meant, prepares, notes the state, presses and
 * runs the case's check. Helpers wait for a timeline or for content, because many presses load a
 * scene. The other tests cover what one press can't show, such as held fingers, the animation
 * viewer, the log popup and templates that lack a field.
 */
#include <variant>

#include "engine/animation/skeleton_graphic.h"
#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "debug/animation_viewer.h"
#include "debug/animation_viewer_list.h"
#include "debug/common_debug_panel.h"
#include "debug/debug_manager.h"
#include "debug/timeline_debug_panel.h"
#include "frontend/menus/currency_canvas.h"
#include "goals/achievements/achievement.h"
#include "goals/achievements/achievements_config.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/summary/summary_popup.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "support/game/game.h"
#include "support/game/player/finger.h"
#include "tutorials/tutorials_sheet.h"
#include "ui/camera/aspect_common_frame.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/widgets.h"

namespace {

using engine::Key;

/// Where a case begins: on the map, a few lines into the intro of level 1_2, or in its gameplay.
enum class Place { Map, Intro, Gameplay };
// Counted from 0, so this is the fifth block. It leaves room to go three lines back and still land
// on block 1, which can't be mistaken for a restart at block 0.
constexpr int kIntroLine = 4;

using CommonButton = Handle<engine::Button> CommonDebugPanel::*;
using TimelineButton = Handle<engine::Button> TimelineDebugPanel::*;

/// What a case starts from.
struct Before {
    int line = 0;  // the intro's block
    int coins = 0;
};

// One entry of the table below. A button is held as a pointer to a member, since the panels don't
// exist yet when the table is built; it is looked up in the live panel once the game runs.
struct Press {
    std::string name;
    Place place;
    /// A shortcut, or a button of a panel, which the case first opens with its key.
    std::variant<Key, CommonButton, TimelineButton> input;
    // Runs after the press and has to wait by itself for anything that takes time.
    std::function<void(Game&, const Before&)> expect;
    // Runs once the button's panel is open, so it may type into the panel's fields, and before the
    // state is noted. It may be empty.
    std::function<void(Game&)> prepare = {};
};

// GoogleTest finds this function by its name and uses it to print the parameter, which it would
// otherwise show as raw bytes.
void PrintTo(const Press& press, std::ostream* out) { *out << press.name; }

// Gives the current timeline only if it has that type and no scene is loading, and null otherwise.
// The loading check keeps a timeline of the scene that is being left from passing for the new one.
Handle<Timeline> Running(TimelineType type) {
    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    return timeline && timeline->type == type && !M::MM()->IsLoadingScene() ? timeline : Handle<Timeline>();
}

// Runs the game until a timeline of that type plays, then asks for it again, since the wait itself
// returns no handle. If that timeline already plays, there is nothing to wait for.
Handle<Timeline> AwaitTimeline(Game& game, TimelineType type) {
    game.RunUntil([type] { return Running(type) != nullptr; }, 60, "the timeline " + engine::EnumName(type));
    return Running(type);
}

// Null counts as not shown, so a panel may be asked about before it exists.
bool IsShown(const engine::Component* component) { return component && component->GetObject()->IsActive(); }
Handle<CommonDebugPanel> CommonPanel() { return M::DM()->debugControll; }
Handle<TimelineDebugPanel> TimelinePanel() { return M::DM()->timelineControll; }

void ExpectTimeScale(float scale) { EXPECT_FLOAT_EQ(engine::Time::Scale(), scale); }

// Both sides are checked, because opening one panel has to put the other away.
void ExpectOnlyPanel(const engine::Component* shown, const engine::Component* hidden) {
    EXPECT_TRUE(IsShown(shown));
    EXPECT_FALSE(IsShown(hidden));
}

void ExpectLogPopup() {
    const Handle<ConfirmationPopup> popup = M::DM()->debugPopup;
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->titleText->GetText(), "LOG");
}

void ExpectContent(Game& game, ContentType content) {
    game.RunUntilContent(content);
    EXPECT_EQ(M::MM()->GetContentType(), content);
}

/// The level has ended as won, by exactly the winning score of the edition.
void ExpectWonByForce() {
    // Equality and not "at least": a forced win sets the score to the third star's threshold,
    // which ordinary play would hardly meet exactly.
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    EXPECT_EQ(gameplay->score(), gameplay->star3Treshold);
}

void ExpectSummary(Game& game) {
    game.RunUntil([] { return M::UI()->summaryPopup->isOpen; }, 30, "the summary");
    ExpectWonByForce();
}

void ExpectRestartAtIntroStart(Game& game) {
    const Handle<Timeline> intro = AwaitTimeline(game, TimelineType::Intro);
    EXPECT_EQ(intro->CurrentBlockIndex(), 0);
}

/// A reload in place: the intro runs on from that block.
std::function<void(Game&, const Before&)> ReloadsAt(int linesBack) {
    return [linesBack](Game& game, const Before& before) {
        const Handle<Timeline> intro = AwaitTimeline(game, TimelineType::Intro);
        // From block 4, for example, a reload three lines back has to come out at block 1.
        EXPECT_EQ(intro->CurrentBlockIndex(), before.line - linesBack);
        EXPECT_FALSE(intro->IsPaused());
    };
}

/// A rewind, or a skip: the intro waits at that block.
std::function<void(Game&, const Before&)> PausesAt(int lines) {
    return [lines](Game& game, const Before& before) {
        // The check comes after a while, so an intro that only passes through the block, or that
        // plays on from it, fails.
        game.RunSeconds(2);
        const Handle<Timeline> intro = Running(TimelineType::Intro);
        // Stops this check if no intro runs, since the lines below use the handle.
        ASSERT_TRUE(intro);
        EXPECT_EQ(intro->CurrentBlockIndex(), before.line + lines);
        EXPECT_TRUE(intro->IsPaused());
    };
}

/// Leaves the field focused, so that what is tapped next ends the editing.
void TypeInto(Game& game, engine::InputField* field, const std::string& text) {
    game.Tap(field);
    game.Type(text);
}

// An entry has a name, a place, an input, a check and, if needed, a preparation. The name becomes
// part of the test's name, so it must be unique and may hold only letters, digits and underscores.
// Nothing here touches a game while the table is built, because the lambdas run only when their
// case is played.
const Press kPresses[] = {
    // The shortcuts
    {"F8", Place::Map, Key::F8, [](Game&, const Before&) { EXPECT_TRUE(M::DM()->minSceneFrame->IsActiveSelf()); }},
    {"F9", Place::Intro, Key::F9, [](Game&, const Before&) { ExpectTimeScale(0); }},
    {"F10", Place::Intro, Key::F10, [](Game&, const Before&) { ExpectTimeScale(0.5f); }},
    {"F11", Place::Intro, Key::F11, [](Game&, const Before&) { ExpectTimeScale(1); },
     [](Game&) { M::MM()->TimeScaleDebugSet(0); }},
    {"F12", Place::Intro, Key::F12, [](Game&, const Before&) { ExpectTimeScale(2); }},
    {"T", Place::Intro, Key::T,
     [](Game&, const Before& before) {
         ExpectOnlyPanel(TimelinePanel(), CommonPanel());
         EXPECT_EQ(TimelinePanel()->timelineLabel->GetText(), "Intro");
         // The panel counts rows from 1, the timeline counts its events from 0.
         EXPECT_EQ(TimelinePanel()->lineText->GetText(),
                   fmt::format("Row: {}", Running(TimelineType::Intro)->CurrentEventIndex() + 1));
     }},
    {"D", Place::Intro, Key::D,
     [](Game&, const Before&) {
         ExpectOnlyPanel(CommonPanel(), TimelinePanel());
         EXPECT_EQ(CommonPanel()->contentText->GetText(), "GamePlay 1_2");
         EXPECT_TRUE(CommonPanel()->outputPanel->IsActive());
     }},
    {"BackQuote", Place::Map, Key::BackQuote, [](Game&, const Before&) { ExpectLogPopup(); }},
    {"A", Place::Map, Key::A,
     [](Game& game, const Before&) {
         EXPECT_TRUE(M::DM()->autoplay);
         ExpectContent(game, ContentType::GamePlay);
     }},
    {"V", Place::Gameplay, Key::V,
     [](Game&, const Before&) {
         EXPECT_TRUE(M::DM()->animationViewer->GetObject()->IsActiveSelf());
         // Opening the viewer stops the game's time.
         ExpectTimeScale(0);
     }},
    {"C", Place::Map, Key::C, [](Game&, const Before&) { EXPECT_TRUE(IsShown(M::DM()->aspectCommonFrame)); }},
    {"F", Place::Gameplay, Key::F, [](Game& game, const Before&) { ExpectSummary(game); }},
    {"I", Place::Gameplay, Key::I,
     [](Game& game, const Before&) {
         // The case starts in gameplay, so the restart has to bring the intro back first.
         ExpectRestartAtIntroStart(game);
         EXPECT_FALSE(M::DM()->isReloading);
     }},
    {"P", Place::Intro, Key::P, [](Game& game, const Before&) { AwaitTimeline(game, TimelineType::Gameplay); }},
    {"O", Place::Intro, Key::O,
     [](Game& game, const Before&) {
         AwaitTimeline(game, TimelineType::Outro);
         // Gameplay was skipped, so the score must have been set by the shortcut.
         ExpectWonByForce();
     }},
    {"B", Place::Map, Key::B,
     [](Game&, const Before&) {
         const auto& achievements = M::CFG()->achievementConfig->achievements;
         for (const size_t index : {5, 0, 1, 2}) EXPECT_GT(achievements.at(index)->Count(), 0) << index;
     }},
    {"S", Place::Map, Key::S,
     [](Game& game, const Before&) {
         const Handle<ConfirmationPopup> popup = M::UI()->confirmationPopup;
         EXPECT_TRUE(popup->isOpen);
         EXPECT_EQ(popup->titleText->GetText(), M::LANG()->Item("ui_cloud_save"));
         // The popup is shared with ordinary confirmations. For this question the group of account
         // buttons takes the place of the plain confirm button.
         EXPECT_TRUE(popup->cloudSaveButtonsParent->IsActiveSelf());
         EXPECT_FALSE(popup->confirmButton->GetObject()->IsActiveSelf());
         game.Tap(popup->appleButton);
         game.RunSeconds(1);
         EXPECT_FALSE(popup->isOpen) << "a choice closes it, and only writes to the console";
     }},
    {"SOtherAccount", Place::Map, Key::S,
     [](Game& game, const Before&) {
         const Handle<ConfirmationPopup> popup = M::UI()->confirmationPopup;
         ASSERT_TRUE(popup->isOpen);
         game.Tap(popup->facebookButton);
         game.RunSeconds(1);
         EXPECT_FALSE(popup->isOpen);
     }},
    {"G", Place::Map, Key::G,
     [](Game&, const Before&) {
         EXPECT_TRUE(M::PP()->HasInfiniteLifes());
         EXPECT_GT(M::PP()->GetInfiniteLivesTimeLeft().TotalSeconds(), 0);
     }},

    // The common panel
    {"StopTime", Place::Intro, &CommonDebugPanel::timescaleZeroButton,
     [](Game&, const Before&) { ExpectTimeScale(0); }},
    {"Slower", Place::Intro, &CommonDebugPanel::timescaleHalfButton,
     [](Game&, const Before&) { ExpectTimeScale(0.5f); }},
    {"NormalSpeed", Place::Intro, &CommonDebugPanel::timescaleOneButton,
     [](Game&, const Before&) { ExpectTimeScale(1); }, [](Game&) { M::MM()->TimeScaleDebugSet(0); }},
    {"Faster", Place::Intro, &CommonDebugPanel::timescaleDoubbleButton,
     [](Game&, const Before&) { ExpectTimeScale(2); }},
    {"Title", Place::Map, &CommonDebugPanel::mainMenuButton,
     [](Game& game, const Before&) { ExpectContent(game, ContentType::MainMenu); }},
    {"Map", Place::Intro, &CommonDebugPanel::mapMenuButton,
     [](Game& game, const Before&) { ExpectContent(game, ContentType::MapMenu); }},
    {"Journal", Place::Map, &CommonDebugPanel::journalButton,
     [](Game&, const Before&) { EXPECT_TRUE(M::UI()->journalPopup->isOpen); }},
    {"Opening", Place::Map, &CommonDebugPanel::introButton,
     [](Game& game, const Before&) { ExpectContent(game, ContentType::CutsceneIntro); }},
    {"Close", Place::Map, &CommonDebugPanel::outroButton,
     [](Game& game, const Before&) { ExpectContent(game, ContentType::CutsceneOutro); }},
    {"Credits", Place::Map, &CommonDebugPanel::creditsButton,
     [](Game& game, const Before&) { ExpectContent(game, ContentType::CutsceneCredits); }},
    {"OnlineSheets", Place::Map, &CommonDebugPanel::toggleOnlineButton,
     [](Game& game, const Before&) {
         EXPECT_TRUE(C::IF_ONLINE_MODE);
         ExpectContent(game, ContentType::MapMenu);
         // Read after the map has loaded again, so the label has to agree with the flag that
         // survived the reload.
         EXPECT_EQ(CommonPanel()->toggleOnlineButton->GetComponentInChildren<engine::Text>()->GetText(),
                   "Using ONLINE sheets");
     }},
    {"Log", Place::Map, &CommonDebugPanel::openLogButton, [](Game&, const Before&) { ExpectLogPopup(); }},
    {"TimelinePanel", Place::Intro, &CommonDebugPanel::timelineDebugButton,
     [](Game&, const Before&) { ExpectOnlyPanel(TimelinePanel(), CommonPanel()); }},
    // As a player who has won the café's levels would have it: the close of the story and its credits still to come,
    // and the map showing her on the way to the tailor's at once.
    {"CompleteLevels", Place::Map, &CommonDebugPanel::completeLevelsButton,
     [](Game& game, const Before&) {
         // The typed level is the first one that stays open: with 2_1, everything checked before
         // it is won and 2_1 itself is not.
         EXPECT_TRUE(M::PP()->IsLevelCompleted("1_8"));
         EXPECT_FALSE(M::PP()->IsLevelCompleted("2_1"));
         EXPECT_FALSE(M::PP()->IsLevelCompleted(M::MM()->OutroLevel()));
         EXPECT_FALSE(M::PP()->IsLevelCompleted(M::MM()->CreditsLevel()));
         EXPECT_EQ(M::PP()->GetSelectedSlot()->outroIsWatched, 0);
         game.RunUntilContent(ContentType::MapMenu);
         game.RunSeconds(2);
         EXPECT_TRUE(Game::Find("TailorMarker/Pin")) << "the player's pin stays on the café";
         EXPECT_TRUE(IsShown(CommonPanel()));
     },
     [](Game& game) { TypeInto(game, CommonPanel()->targetLevelName, "2_1"); }},
    {"DeleteUpgrades", Place::Map, &CommonDebugPanel::deleteAllUpgradesButton,
     [](Game&, const Before&) { EXPECT_TRUE(M::PP()->GetBoughtUpgrades().empty()); },
     [](Game&) { M::PP()->GetBoughtUpgrades()["Oven"] = 1; }},
    {"AddCoins", Place::Map, &CommonDebugPanel::increaseCoinsByOneThousand,
     [](Game&, const Before& before) { EXPECT_EQ(M::PP()->GetVirtualCurrency(), before.coins + 1'000'000); }},
    {"NoTutorials", Place::Map, &CommonDebugPanel::disableAllTutorials,
     [](Game&, const Before&) {
         const auto& seen = M::PP()->GetSeenUITutorials();
         // Walks the tutorials sheet and not the seen list, so a tutorial that is added to the
         // sheet later is covered as well.
         for (const std::string& id : M::MM()->TutorialsSheet()->rows.Keys())
             EXPECT_TRUE(std::ranges::find(seen, id) != seen.end()) << id;
     }},
    {"SetDate", Place::Map, &CommonDebugPanel::changeDateAndTimeButton,
     [](Game&, const Before&) {
         const engine::DateTime now = M::TimeManager()->CurrentDateTime();
         // The date is typed as day, month and year, and 24 can't be taken for a month.
         EXPECT_EQ(now.Year(), 2031);
         EXPECT_EQ(now.Month(), 12);
         EXPECT_EQ(now.Day(), 24);
     },
     [](Game& game) { TypeInto(game, CommonPanel()->targetDate, "24/12/2031"); }},
    {"DataFolder", Place::Map, &CommonDebugPanel::streamingAssetsPathButton,
     [](Game&, const Before&) { EXPECT_EQ(CommonPanel()->assetBundlesInput->GetText(), engine::Files::DataFolder()); }},
    {"FileExists", Place::Map, &CommonDebugPanel::checkIfFileExistsButton,
     [](Game&, const Before&) { EXPECT_EQ(CommonPanel()->outputText->GetText(), "<color=green>True</color>"); },
     [](Game& game) {
         TypeInto(game, CommonPanel()->assetBundlesInput, engine::Files::Locate("templates/debug/tools.json"));
     }},
    {"NoFile", Place::Map, &CommonDebugPanel::checkIfFileExistsButton,
     [](Game&, const Before&) { EXPECT_EQ(CommonPanel()->outputText->GetText(), "<color=red>False</color>"); }},
    {"GetBundles", Place::Map, &CommonDebugPanel::downloadBundlesForEpisode,
     [](Game& game, const Before&) {
         game.RunSeconds(1);
         // The answer has to come without leaving the map, so the content is checked after a
         // second and not waited for.
         EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
         EXPECT_FALSE(M::UI()->IsAnyPausingPopupOpen()) << "there are no bundles to fetch";
     },
     [](Game& game) { TypeInto(game, CommonPanel()->assetBundlesInput, "1"); }},
    {"GetByTag", Place::Map, &CommonDebugPanel::downloadFileOfTag,
     [](Game& game, const Before&) {
         game.RunSeconds(1);
         EXPECT_EQ(CommonPanel()->outputText->GetText(), "");
     }},
    {"TestPush", Place::Map, &CommonDebugPanel::testPushNotification,
     [](Game&, const Before&) {
         EXPECT_EQ(CommonPanel()->outputText->GetText(),
                   "<color=red>Can't send test push notification - Services not enabled.</color>");
     }},

    // The timeline panel
    {"FromIntro", Place::Gameplay, &TimelineDebugPanel::startIntroButton,
     [](Game& game, const Before&) {
         ExpectRestartAtIntroStart(game);
         EXPECT_FALSE(M::DM()->isReloading);
     }},
    {"FromGameplay", Place::Intro, &TimelineDebugPanel::startGameplayButton,
     [](Game& game, const Before&) { EXPECT_EQ(AwaitTimeline(game, TimelineType::Gameplay)->CurrentBlockIndex(), 0); }},
    {"FromOutro", Place::Intro, &TimelineDebugPanel::startOutroButton,
     [](Game& game, const Before&) {
         AwaitTimeline(game, TimelineType::Outro);
         ExpectWonByForce();
     }},
    {"Restart", Place::Intro, &TimelineDebugPanel::restartLevelButton,
     [](Game& game, const Before&) { ExpectRestartAtIntroStart(game); }},
    {"ReloadHere", Place::Intro, &TimelineDebugPanel::reloadLineButton, ReloadsAt(0)},
    {"Reload3Back", Place::Intro, &TimelineDebugPanel::reloadLineDec3Button, ReloadsAt(3)},
    {"Reset", Place::Intro, &TimelineDebugPanel::undoToBeginButton,
     [](Game& game, const Before&) {
         // No waiting here: the reset rewinds the running intro in place and must be done by the
         // time the press returns.
         const Handle<Timeline> intro = Running(TimelineType::Intro);
         ASSERT_TRUE(intro);
         EXPECT_EQ(intro->CurrentBlockIndex(), 0);
         EXPECT_EQ(M::LM()->GetSpawnedActor("Pip"), nullptr) << "what the intro spawned is gone";
     }},
    {"Back3Lines", Place::Intro, &TimelineDebugPanel::undo3LinesButton, PausesAt(-3)},
    {"Back1Line", Place::Intro, &TimelineDebugPanel::undoLineButton, PausesAt(-1)},
    {"PlayPause", Place::Intro, &TimelineDebugPanel::playPauseButton,
     [](Game& game, const Before&) {
         EXPECT_TRUE(Running(TimelineType::Intro)->IsPaused());
         // The panel refreshes its label and colour in a frame after the press. The label names
         // what the next press will do, so a paused timeline offers "Play".
         game.RunFrames();
         EXPECT_EQ(TimelinePanel()->playPauseText->GetText(), "Play");
         EXPECT_EQ(TimelinePanel()->playPauseButton->Colors().normalColor, TimelinePanel()->playColor);
     }},
    {"NextLevel", Place::Intro, &TimelineDebugPanel::skipToNextLevelButton,
     [](Game& game, const Before&) {
         // Both conditions are needed, since the level's id alone doesn't tell that its scene has
         // finished loading.
         game.RunUntil([] { return M::LM()->LevelID() == "1_3" && !M::MM()->IsLoadingScene(); }, 30, "level 1_3");
         EXPECT_TRUE(M::PP()->IsLevelCompleted("1_2"));
         EXPECT_EQ(M::MM()->GetContentType(), ContentType::GamePlay);
     }},
    {"Skip1Line", Place::Intro, &TimelineDebugPanel::skipLineButton, PausesAt(1)},
    {"Skip3Lines", Place::Intro, &TimelineDebugPanel::skip3LinesButton, PausesAt(3)},
    {"SkipToEnd", Place::Intro, &TimelineDebugPanel::skipToEndButton,
     [](Game& game, const Before&) {
         // A finished timeline waits for the developer to play it on into the next.
         game.RunFrames();
         EXPECT_TRUE(Running(TimelineType::Intro)->Finished());
         EXPECT_EQ(TimelinePanel()->commentText->GetText(), "FINISHED");
         for (int press = 0; press < 2; ++press) game.Tap(TimelinePanel()->playPauseButton);
         AwaitTimeline(game, TimelineType::Gameplay);
     }},
    {"SceneFrame", Place::Intro, &TimelineDebugPanel::toggleFrameButton,
     [](Game&, const Before&) { EXPECT_TRUE(M::DM()->minSceneFrame->IsActiveSelf()); }},
    {"AspectFrame", Place::Intro, &TimelineDebugPanel::toggleAspectCommonFrameButton,
     [](Game&, const Before&) { EXPECT_TRUE(IsShown(M::DM()->aspectCommonFrame)); }},
    {"Summary", Place::Gameplay, &TimelineDebugPanel::completeLevelButton,
     [](Game& game, const Before&) { ExpectSummary(game); }},
    {"CommonPanel", Place::Intro, &TimelineDebugPanel::debugPanelButton,
     [](Game&, const Before&) { ExpectOnlyPanel(CommonPanel(), TimelinePanel()); }},
    {"ContinueOnRestart", Place::Intro, &TimelineDebugPanel::continueAfterRestartButton,
     [](Game& game, const Before&) {
         game.RunFrames();
         // The setting is written to the store and not only shown, so it can outlast the session.
         EXPECT_EQ(engine::Store().GetInt(C::CONTINUE_AFTER_RESTART_KEY, 0), 1);
         const Handle<engine::Button> button = TimelinePanel()->continueAfterRestartButton;
         EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->GetText(), "Continue on restart\nON");
         EXPECT_EQ(button->Colors().normalColor, Color(0, 1, 0));
     },
     [](Game&) {
         // Checks the state before the press, so that the case proves a change from off to on and
         // not just that it is on.
         const Handle<engine::Button> button = TimelinePanel()->continueAfterRestartButton;
         EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->GetText(), "Continue on restart\nOFF");
         EXPECT_EQ(button->Colors().normalColor, Color(1, 0, 0));
     }},
};

// Holds the game and the steps that the cases share. The plain TEST_F tests below use it as well
// and have no parameter, so GetParam may be called only in the TEST_P body and not in these
// helpers.
class DebugPress : public testing::TestWithParam<Press> {
protected:
    void GoTo(Place place) {
        // The game starts by booting, and the title has to be reached before anything else is
        // asked of it.
        game.RunUntilContent(ContentType::MainMenu);
        game.GoTo(ContentType::MapMenu);
        if (place == Place::Map) return;
        game.StartLevel("1_2", 0, place == Place::Intro ? TimelineType::Intro : TimelineType::Gameplay);
        // The handle isn't needed, and the cast to void lets a function without a result return it
        // in one line.
        if (place == Place::Gameplay) return void(AwaitTimeline(game, TimelineType::Gameplay));
        AwaitTimeline(game, TimelineType::Intro);
        // Its lines of dialogue wait for a tap.
        Finger finger(game, 0.5f);
        // Taps until the intro reaches the block that the cases start from. If 20 taps don't bring
        // it there, the exception fails the case with a clear reason instead of looping without
        // end.
        for (int taps = 0; Running(TimelineType::Intro)->CurrentBlockIndex() < kIntroLine; ++taps) {
            if (taps == 20) throw std::runtime_error("the intro stays before its fifth block");
            finger.TapAnywhere();
        }
    }

    /// Opens the panel that holds the button, as a developer would, and returns the button.
    engine::Button* Open(CommonButton button) {
        // The key is pressed only if the panel isn't up yet, as an earlier step may have opened
        // it.
        if (!IsShown(CommonPanel())) game.PressKey(Key::D);
        // The handle is turned into a plain pointer, to which the pointer to member can be
        // applied.
        return (CommonPanel().Get()->*button).Get();
    }
    engine::Button* Open(TimelineButton button) {
        if (!IsShown(TimelinePanel())) game.PressKey(Key::T);
        return (TimelinePanel().Get()->*button).Get();
    }

    /// Unfolds the dropdown and taps that option.
    void Choose(engine::Dropdown* dropdown, const std::string& option) {
        game.Tap(dropdown);
        // The options are looked up only after the tap, when the list is unfolded. Buttons without
        // a text are passed over, and the label has to match exactly.
        for (const Handle<engine::Button>& item : dropdown->GetComponentsInChildren<engine::Button>()) {
            const Handle<engine::Text> text = item->GetComponentInChildren<engine::Text>();
            if (text && text->GetText() == option) return game.Tap(item);
        }
        FAIL() << "no option " << option;
    }

    // Constructed anew for each test. The round brackets next to the quotes belong to the raw
    // string, so the game receives the JSON member "debugMode": true.
    Game game{{.edition = Edition::FreeToPlay, .config = R"("debugMode": true)"}};
};

TEST_P(DebugPress, DoesWhatItSays) {
    const Press& press = GetParam();
    GoTo(press.place);
    // Stays null for a shortcut, which then goes in as a key below. The two checks that follow
    // exclude each other, since the variant holds one kind of input at a time.
    engine::Button* button = nullptr;
    if (const auto* common = std::get_if<CommonButton>(&press.input)) button = Open(*common);
    if (const auto* timeline = std::get_if<TimelineButton>(&press.input)) button = Open(*timeline);
    if (press.prepare) press.prepare(game);

    // Noted after the preparation, so what that changes isn't taken for an effect of the press.
    // Where no intro runs, the line is 0.
    const Handle<Timeline> intro = Running(TimelineType::Intro);
    const Before before{.line = intro ? intro->CurrentBlockIndex() : 0, .coins = M::PP()->GetVirtualCurrency()};
    if (button) {
        game.Tap(button);
    } else {
        game.PressKey(std::get<Key>(press.input));
    }
    press.expect(game, before);
    // A press that has the right effect but leaves a problem in the game's record fails here.
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// With no prefix the names read like DoesWhatItSays/F8, which lets one case be run by its name.
INSTANTIATE_TEST_SUITE_P(, DebugPress, testing::ValuesIn(kPresses),
                         [](const testing::TestParamInfo<Press>& info) { return info.param.name; });

TEST_F(DebugPress, ThreeFingersToggleTheCommonPanelOnceHoweverLongTheyStay) {
    GoTo(Place::Map);
    // Puts one finger down or lifts it and lets the game see the change before the next one.
    // Finger 1 is at x 500, finger 2 at 700 and finger 3 at 900, so they never share a point.
    const auto finger = [&](std::int64_t id, bool down) {
        // Along the top edge, where the map has nothing to tap.
        engine::Service<engine::Input>().Post(engine::input::Finger{id, {300.f + 200 * id, 700}, down});
        game.RunFrames();
    };
    for (const std::int64_t id : {1, 2, 3}) finger(id, true);
    // The fingers stay for 30 more calls' worth of frames at most one toggle may come from, so the
    // panel must still be open.
    game.RunFrames(30);
    EXPECT_TRUE(IsShown(CommonPanel()));
    // Lifting one finger and putting it back makes three again, which counts as a new gesture and
    // closes the panel.
    finger(3, false);
    finger(3, true);
    EXPECT_FALSE(IsShown(CommonPanel()));
    // Fewer than three fingers mean nothing, so lifting them one by one leaves the panel closed.
    for (const std::int64_t id : {3, 2, 1}) finger(id, false);
    EXPECT_FALSE(IsShown(CommonPanel()));
}

TEST_F(DebugPress, WhileTheViewerIsShownOrAFieldIsEditedOtherShortcutsRest) {
    GoTo(Place::Intro);
    game.PressKey(Key::V);
    // Each of these keys would otherwise show: T and D open a panel, F wins the level and O jumps
    // to the outro. That the intro still runs rules out the last two.
    for (const Key key : {Key::T, Key::D, Key::F, Key::O}) game.PressKey(key);
    EXPECT_FALSE(IsShown(CommonPanel()) || IsShown(TimelinePanel()));
    EXPECT_TRUE(Running(TimelineType::Intro));
    // V is the exception, since it also has to close the viewer.
    game.PressKey(Key::V);
    EXPECT_FALSE(M::DM()->animationViewer->GetObject()->IsActiveSelf());

    game.PressKey(Key::D);
    // The tap puts the field into editing, so the keys that follow belong to the text. D would
    // otherwise act on the panel and F12 would double the speed.
    game.Tap(CommonPanel()->targetLevelName);
    for (const Key key : {Key::T, Key::D, Key::F12}) game.PressKey(key);
    ExpectOnlyPanel(CommonPanel(), TimelinePanel());
    ExpectTimeScale(1);
}

TEST_F(DebugPress, OutsideALevelTheTimelinePanelKeepsItsButtonsOff) {
    GoTo(Place::Map);
    game.PressKey(Key::T);
    ASSERT_TRUE(IsShown(TimelinePanel()));
    // The panel itself may open on the map, but its buttons act on a level's timeline, and there
    // is none here.
    EXPECT_FALSE(TimelinePanel()->skipLineButton->IsInteractable());
    EXPECT_FALSE(TimelinePanel()->continueAfterRestartButton->IsInteractable());
}

/// The viewer's controls are found by their names in the developer tools' template.
TEST_F(DebugPress, TheViewerShowsFiltersTurnsAndClearsItsLists) {
    GoTo(Place::Gameplay);
    game.PressKey(Key::V);
    const Handle<AnimationViewer> viewer = M::DM()->animationViewer;
    Choose(viewer->actorDropdown, "Cat");
    Choose(viewer->skeletonDropdown, "East");
    // Filling adds a list for the chosen actor and skeleton. Nothing is listed before this tap.
    game.Tap(viewer->populateButton);
    ASSERT_EQ(viewer->horizontalLists.size(), 1u);
    const Handle<AnimationViewerList> list = viewer->horizontalLists[0];
    EXPECT_EQ(list->actorName, "Cat");
    // The option reads "East", but the list keeps the skeleton's number.
    EXPECT_EQ(list->skeletonName, "1");
    // Stops the test here if there are too few slots, since the first one is used below.
    ASSERT_GT(list->slots.size(), 1u);

    const Handle<AnimationViewerSlot> slot = list->slots[0];
    // The time is noted first, because only the difference over the next half second matters and
    // not where the animation stood.
    const float played = slot->skeletonGraphic->Current()->time;
    game.RunSeconds(0.5f);
    ExpectTimeScale(0);
    EXPECT_NEAR(slot->skeletonGraphic->Current()->time - played, 0.5f, 0.05f) << "it plays while the game is paused";

    // The filter ignores case and matches inside a name, so WORK finds both "work" and "postWork".
    TypeInto(game, viewer->animationFilter, "WORK");
    size_t shown = 0;
    for (const auto& each : list->slots) {
        const std::string& name = each->animationName->GetText();
        const bool works = name == "work" || name == "postWork";
        EXPECT_EQ(each->GetObject()->IsActiveSelf(), works) << name;
        shown += works;
    }
    // The loop would also pass if no slot had either name, so the count makes sure that both were
    // there.
    EXPECT_EQ(shown, 2u);
    // Four strokes for the four letters of WORK. The field still has the focus, and an empty
    // filter shows the slots again.
    for (int letter = 0; letter < 4; ++letter) game.PressKey(Key::Backspace);
    EXPECT_TRUE(slot->GetObject()->IsActiveSelf());

    const Handle<engine::RectTransform> slots = engine::RectTransform::Of(list->contentTransform);
    const float start = slots->AnchoredPosition().x;
    game.Tap(list->forwardButton);
    game.RunFrames();
    // Paging forward moves the slots to the left, so x falls and the difference is positive. One
    // tap moves them by exactly the width of the list.
    const float page = start - slots->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(page, engine::RectTransform::Of(list->GetObject())->Width());
    game.Tap(list->rewindButton);
    game.RunFrames();
    EXPECT_FLOAT_EQ(slots->AnchoredPosition().x, start);
    // Pressing without releasing is a separate gesture from the taps above: the list scrolls for
    // as long as the button is held.
    game.PressAt(Harness::ScreenPointOf(list->forwardButton->GetObject()));
    game.RunSeconds(0.5f);
    game.Release();
    EXPECT_LT(slots->AnchoredPosition().x, start) << "held, it scrolls";

    // A second list with the same choice, so that closing the first one must leave exactly one.
    game.Tap(viewer->populateButton);
    game.Tap(list->closeButton);
    ASSERT_EQ(viewer->horizontalLists.size(), 1u);
    // The store holds the actors of the open lists, each followed by an @, and closing a list
    // takes its entry out.
    EXPECT_EQ(engine::Store().GetString("VIEWER_ACTORS"), "Cat@");
    game.Tap(viewer->populateButton);
    game.Tap(viewer->clearButton);
    EXPECT_TRUE(viewer->horizontalLists.empty());
    // Clearing empties the store too, or the lists would come back the next time they are rebuilt
    // from it.
    EXPECT_EQ(engine::Store().GetString("VIEWER_ACTORS"), "");

    game.PressKey(Key::V);
    ExpectTimeScale(1);
}

TEST_F(DebugPress, TheLogOpensAtAnErrorToReloadTheTablesButAfterWarningsOnlyOnRequestToClose) {
    GoTo(Place::Map);
    const Handle<ConfirmationPopup> popup = M::DM()->debugPopup;
    // Asks whether the bar's canvas is drawn. The log popup hides it while open and has to bring
    // it back on closing.
    const auto currencyBarShown = [] { return M::UI()->currencyCanvas->GetComponent<engine::Canvas>()->IsEnabled(); };
    ASSERT_TRUE(currencyBarShown());
    DebugManager::PromptWarning("a warning");
    // A frame in which the popup could open by itself, so the check that it stays closed means
    // something.
    game.RunFrames();
    EXPECT_FALSE(popup->isOpen);
    game.PressKey(Key::BackQuote);
    ExpectLogPopup();
    EXPECT_EQ(popup->descriptionText->GetText(), "WARNING: a warning");
    EXPECT_FALSE(currencyBarShown());
    // With only warnings in the log this button just closes the popup, and the warning stays in
    // the log, as the text after the error shows.
    game.Tap(popup->confirmButton);
    game.RunSeconds(1);
    EXPECT_FALSE(popup->isOpen);
    EXPECT_TRUE(currencyBarShown());

    // Counts how often the map is loaded from here on. The game is already on the map, so its
    // content alone couldn't tell a reload from none.
    int maps = 0;
    M::EM()->ContentLoaded.Subscribe(
        &game, [&](ContentType content, ContentType, const std::string&) { maps += content == ContentType::MapMenu; });
    DebugManager::PromptError("an error");
    game.RunFrames();
    ExpectLogPopup();
    // Errors come before warnings, although the warning was given first.
    EXPECT_EQ(popup->descriptionText->GetText(), "ERROR: an error\nWARNING: a warning");
    game.Tap(popup->confirmButton);
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_EQ(maps, 1) << "the tables are read again and the map plays again";
    // The reload starts with an empty log, unlike the plain closing above.
    EXPECT_TRUE(M::DM()->errorLog.empty() && M::DM()->warningLog.empty());
}

/// The shipped panels, less the fields that a scene may leave out.
void OmitFromPanel(const std::string& panel, const std::string& field) {
    const std::string path = fmt::format("templates/debug/{}.json", panel);
    // For timelineLabel this gives "timelineLabel": "./TimelineLabel", with the comma and space
    // that follow, so cutting it leaves valid JSON. A field at the end of its object has no such
    // comma and wouldn't be found. The cast is needed because toupper returns an int, which would
    // be printed as a number.
    const std::string bound =
        fmt::format(R"("{}": "./{}{}", )", field, static_cast<char>(std::toupper(field[0])), field.substr(1));
    const std::string shipped = engine::Files::Read(path).value();
    // If the template no longer has this text, nothing would be cut and the test would prove
    // nothing, so it stops here.
    ASSERT_TRUE(engine::HasText(shipped, bound));
    engine::Files::Override(path, engine::ReplaceAll(shipped, bound, ""));
}

TEST(DebugPanels, WorkWithoutTheFieldsThatTheyMayLackInAScene) {
    // The templates are changed before the game boots, so the panels are built from the shortened
    // texts.
    Game game({.edition = Edition::Premium, .config = R"("debugMode": true)", .beforeBoot = [] {
                   OmitFromPanel("timeline_panel", "timelineLabel");
                   OmitFromPanel("common_panel", "assetBundlesInput");
               }});
    game.RunUntilContent(ContentType::MainMenu);
    // Only the missing input field is reported. The missing label raises no fault, since every
    // fault taken here has to name assetBundlesInput.
    EXPECT_THAT(engine::Faults::Take(),
                testing::AllOf(testing::Not(testing::IsEmpty()),
                               testing::Each(testing::HasSubstr("\"assetBundlesInput\" is not set"))));
    game.StartLevel("1_2", 0, TimelineType::Intro);
    game.RunUntil([] { return Running(TimelineType::Intro) && Running(TimelineType::Intro)->CurrentBlockIndex() == 3; },
                  30, "the first line of dialogue");
    // Opening the panel fills its texts, and the row has to be written although the label for the
    // timeline's name isn't there.
    game.PressKey(Key::T);
    EXPECT_EQ(TimelinePanel()->lineText->GetText(),
              fmt::format("Row: {}", Running(TimelineType::Intro)->CurrentEventIndex() + 1));

    game.PressKey(Key::D);
    game.Tap(CommonPanel()->streamingAssetsPathButton);
    // An empty field is answered with a red False in the NoFile case. Here the field itself is
    // absent, and nothing is written.
    game.Tap(CommonPanel()->checkIfFileExistsButton);
    EXPECT_EQ(CommonPanel()->outputText->GetText(), "") << "without a path there is nothing to look for";
}

TEST(DebugViewer, RebuildsTheStoredListsButSkipsOneWithoutASkeletonNumber) {
    Game game({.edition = Edition::Premium, .config = R"("debugMode": true)", .beforeBoot = [] {
                   // Two parallel lists with an @ after each entry, paired by position: Odile has
                   // 7, Bram has east and Mole has -1. They are stored before the boot, so the
                   // viewer finds them when it opens.
                   engine::Store().SetString("VIEWER_ACTORS", "Odile@Bram@Mole@");
                   engine::Store().SetString("VIEWER_SKELETONS", "7@east@-1@");
               }});
    game.RunUntilContent(ContentType::MainMenu);
    game.PressKey(Key::V);
    const auto& lists = M::DM()->animationViewer->horizontalLists;
    // Bram is left out because east isn't a number, while -1 is accepted as one.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->actorName, "Odile");
    EXPECT_EQ(lists[1]->actorName, "Mole");
    EXPECT_EQ(lists[0]->skeletonName, "7") << "kept as it was given, and shown facing south";
    // The store is rewritten from the lists that were rebuilt, so the unusable entry is gone and
    // won't be read again.
    EXPECT_EQ(engine::Store().GetString("VIEWER_SKELETONS"), "7@-1@");
}

}  // namespace
