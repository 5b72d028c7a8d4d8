// A newcomer who switches lessons off on the title screen, before there is a profile, meets none of them: not the
// tutorials table's, not the menus' sequences, not a script's question or its hints.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"

#include "core/m.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/main_menu.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "publisher/popups/privacy_policy_popup.h"
#include "support/game/player/newcomer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

/// What of a lesson is up, if anything: empty when nothing is.
std::string LessonOnShow() {
    if (const auto step = M::TutorialManager()->CurrentTutorial(); step && step->PreparedForActivation()) {
        return "the step " + step->uniqueId;
    }
    if (!M::IN()->UITutorialSequences.empty()) return "a sequence of a menu";
    if (!Game::LessonLights().empty()) return "a lesson's light";
    // The map holds every button while it unlocks a place; a lesson holds all but the one it asks for.
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    if (blocker->blockerShown && blocker->GetExceptionButton()) return "a lesson's hold on a button";
    if (M::UI()->clickToContinueTutorialPopup->isOpen) return "a lesson's tap to continue";
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    if (hint) return "a script's hint";
    if (const auto canvas = M::UI()->bubbleCanvas) {
        for (const Handle<Bubble>& bubble : canvas->bubbles) {
            const bool question = bubble && bubble->IsActive() &&
                                  (bubble->GetBubbleType() == BubbleType::TutorialQuestion ||
                                   bubble->GetBubbleType() == BubbleType::TutorialQuestionNoTip);
            if (question) return "the question whether to show the lesson";
        }
    }
    return "";
}

class LessonsOff : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, LessonsOff, kBothEditions, testing::PrintToStringParamName());

/// The player accepts the privacy note, and before giving a name or pressing Play switches the lessons off.
void SwitchLessonsOffOnTheTitle(Game& game, Edition edition) {
    game.RunUntilContent(ContentType::MainMenu);
    const Handle<PrivacyPolicyPopup> privacy = M::UI()->privacyPolicyPopup;
    game.RunUntil([&] { return privacy->isOpen; }, 5, "the privacy note");
    game.RunSeconds(1);
    game.Tap("AcceptPrivacy");
    game.RunUntil([&] { return !privacy->isOpen; }, 5, "the privacy note accepted");
    game.RunSeconds(1);
    const Handle<SettingsPopup> settings = M::UI()->settingsPopup;
    const Handle<engine::Object> gear = M::UI()->mainMenu->settingsButton->GetObject();
    game.RunSeconds(2);
    // The premium edition asks for a name at once, and the question stands until it is answered; the free-to-play one
    // asks only on Play, so there the switch is pressed before the profile has a name.
    if (const Handle<NewProfilePopup> name = M::UI()->newProfilePopup; name->isOpen) {
        ASSERT_EQ(edition, Edition::Premium);
        game.Tap(name->acceptButton);
        game.RunUntil([&] { return !name->isOpen; }, 5, "the name given");
        game.RunSeconds(1);
    }
    game.Tap(gear);
    game.RunUntil([&] { return settings->IsHalfOpen(); }, 5, "the menu");
    game.RunSeconds(1);
    game.Tap(settings->settingsButton);
    game.RunSeconds(1);
    ASSERT_TRUE(settings->showTutorialsToggle->IsOn());
    game.Tap(settings->showTutorialsToggle);
    game.RunSeconds(0.5f);
    ASSERT_FALSE(settings->showTutorialsToggle->IsOn()) << game.Screenshot("lessons_switch");
    ASSERT_FALSE(M::PP()->GetCurrentShowEventTutorials());
}

TEST_P(LessonsOff, SwitchedOffOnTheTitleOfAnEmptyStoreKeepEveryLessonAwayFromTheFirstShiftsAndTheMap) {
    Game game({.edition = GetParam(), .askConsent = true});
    ASSERT_NO_FATAL_FAILURE(SwitchLessonsOffOnTheTitle(game, GetParam()));

    std::set<std::string> met;
    Newcomer(game).PlayUntil([&] {
        if (M::IsPPInitialized() && !M::MM()->IsLoadingScene()) {
            if (const std::string lesson = LessonOnShow(); !lesson.empty()) {
                if (met.insert(lesson).second) {
                    ADD_FAILURE() << lesson << " at " << M::PP()->GetNextLevel() << ": "
                                  << game.Screenshot("lesson_with_lessons_off");
                }
            }
        }
        return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == "1_3";
    });

    // The shifts were won without the lessons, and none of them is counted as seen: switched on again, they come.
    EXPECT_TRUE(M::PP()->GetLevelData("9_1")->completed);
    EXPECT_TRUE(M::PP()->GetLevelData("1_2")->completed);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::IsEmpty());
    EXPECT_FALSE(M::PP()->GetCurrentShowEventTutorials()) << "the named profile keeps the title's choice";
    EXPECT_FALSE(M::TutorialManager()->AllowTutorials);
}

// Without the lessons, which would otherwise lead the way, the place that the first shift opens shows first on the map,
// with its name, and only then does its level bar come up over the map.
TEST(LessonsOffPremium, TheMapShowsThePlaceThatTheFirstShiftOpensBeforeItsBar) {
    Game game({.edition = Edition::Premium, .askConsent = true});
    ASSERT_NO_FATAL_FAILURE(SwitchLessonsOffOnTheTitle(game, Edition::Premium));
    Newcomer(game).PlayUntil([] { return Newcomer::IsOnMap() && M::PP()->GetLevelData("9_1")->completed; });
    const Handle<LocationMarker> cafe = Game::Find<LocationMarker>("CafeMarker");
    const Handle<NavbarPopup> bar = M::UI()->navbarPopup;
    EXPECT_FALSE(bar->isOpen) << "the bar came up before the café was shown";
    EXPECT_NE(cafe->state, LocationMarker::State::Locked) << game.Screenshot("lessons_off_cafe_locked");
    EXPECT_TRUE(M::PP()->IsLocationDiscovered(cafe->location));
    game.RunSeconds(0.6f);
    game.Screenshot("lessons_off_cafe_discovered");
    game.RunUntil([&] { return bar->isOpen; }, 5, "the bar");
    EXPECT_NE(cafe->state, LocationMarker::State::Locked);
    game.RunSeconds(1);
    game.Screenshot("lessons_off_cafe_bar");
}

}  // namespace
