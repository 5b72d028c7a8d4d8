// Mis-authored scenes and templates: each mistake is reported with the object and the field, and play goes on.

#include <limits>

#include <gmock/gmock.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/scene/loading/tree_loader.h"
#include "engine/widgets/button.h"

#include "data/tables/level_sheet.h"
#include "debug/common_debug_panel.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/main_menu.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/achievements/achievements_popup_row.h"
#include "goals/collectibles/collectible.h"
#include "goals/goals_visit.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/spots/order_target_boat.h"
#include "minigames/aim/gun_script.h"
#include "minigames/aim/object_holder.h"
#include "minigames/simple/minigame_struggle.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/localisation/language_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// What the fault of one broken field must name.
auto Names(const std::string& culprit, const std::string& object, const std::string& field) {
    // Three independent substring tests, in no set order: the culprit followed by " on ", the
    // object, and the field in double quotes. An empty object matches any text, so
    // Names("MainMenu", "", "MainMenuAnimation") asks only for `MainMenu on ` and
    // `"MainMenuAnimation"`.
    return AllOf(HasSubstr(culprit + " on "), HasSubstr(object), HasSubstr('"' + field + '"'));
}

// One row of the table below: a template to load, what to do with a copy of it, and the faults
// this must raise.
struct BrokenTemplate {
    // Path below the templates folder, without ".json"; the checker's report must contain it as
    // "templates/<fixture>.json".
    const char* fixture;
    /// Works the copy as the game would, and checks that it went on safely.
    std::function<void(engine::Object&)> work;
    // The component type that the fault must put right before " on ".
    const char* culprit;
    /// The object below the copy's root that holds the culprit, or empty for the root.
    const char* object;
    // Exactly one fault is expected for each entry, in this order, and the same list serves both
    // the report at load and the one from play. A fault that is repeated, extra or out of order
    // fails the row.
    std::vector<const char*> fields;
    /// Whether the content checker finds the same without playing, as the template loads.
    bool seenUnplayed = true;
};

// Neither lookup is tested, so the name must belong to an object that carries a Button.
void ClickChild(engine::Object& root, const char* name) { root.Find(name)->GetComponent<engine::Button>()->Click(); }

// A row is checked up to twice: once as its template loads, if the content checker can see the
// mistake, and once while its work runs on a copy. All rows share one game, so each round has to
// take its faults and destroy its copy before the next begins.
TEST(BrokenScenes, AreReportedWithTheObjectAndTheFieldAndPlayGoesOn) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    const BrokenTemplate cases[] = {
        {"broken/debug_panel",
         [](engine::Object& root) {
             // The clicks follow the order of the fields listed for this row: the level name
             // first, then the date.
             root.GetComponent<CommonDebugPanel>()->Init();
             ClickChild(root, "Complete");
             ClickChild(root, "Date");
         },
         "CommonDebugPanel",
         "",
         {"targetLevelName", "targetDate"}},
        {"broken/level_button",
         [](engine::Object& root) {
             root.GetComponent<LevelButton>()->Init({.levelName = "1_2", .unlocked = true, .stars = {0, -1, -1}});
         },
         "LevelButton",
         "",
         {"critter"}},
        {"broken/location_marker",
         [](engine::Object& root) {
             const Handle<LocationMarker> marker = root.GetComponent<LocationMarker>();
             marker->Init({}, {}, {});
             marker->ShowState(LocationMarker::State::Unlocked);
             // The missing button may cost a fault but not the change of state.
             EXPECT_EQ(marker->state, LocationMarker::State::Unlocked);
         },
         "LocationMarker",
         "",
         {"locationButton"}},
        {"broken/collectible",
         [](engine::Object& root) {
             const Handle<Collectible> rug = root.GetComponent<Collectible>();
             rug->Init();
             // Purchased is asked for, yet the state must come out as Unlocked.
             rug->UpdateState(Collectible::State::Purchased, false);
             EXPECT_EQ(rug->state, Collectible::State::Unlocked);
         },
         "Collectible",
         "",
         {"spriteRenderer", "clickCallback"}},
        {"broken/language_popup",
         [](engine::Object& root) {
             root.GetComponent<LanguagePopup>()->Init();
             // More than one child is asked for, so a single button or a leftover entry would not
             // pass.
             EXPECT_GT(root.FindDescendant("Items")->ChildCount(), 1) << "the buttons are made all the same";
         },
         "LanguagePopup",
         "",
         {"languageButtonPrefab"}},
        {"broken/language_popup_hidden_label",
         [](engine::Object& root) { root.GetComponent<LanguagePopup>()->Init(); },
         "LanguagePopup",
         "",
         {"languageButtonPrefab"}},
        {"minigames/aim",
         [](engine::Object& root) {
             // An item that is none of the kinds that the gun was given.
             const Handle<GunScript> gun = root.Find("Sling")->GetComponent<GunScript>();
             gun->Init(8, {});
             // The loaf is what gets spawned, while the bullet set next is a boat from the scene.
             // The mismatch comes from these calls and not from the template, so this row expects
             // no report at load.
             gun->SpawnObjects({engine::Templates::Load("minigames/parts/loaf")});
             gun->SetBullet(root.Find("Current/RedBoat"));
             EXPECT_FALSE(gun->Shoot());
         },
         "GunScript",
         "Sling",
         {"objectsToShoot"},
         false},
        {"broken/aim_holder",
         [](engine::Object& root) {
             const Handle<ObjectHolder> boat = root.GetComponent<ObjectHolder>();
             boat->Init({}, nullptr, true, {});
             // The same object is added at index 0 and again at index 1. One fault is allowed for
             // the two calls, and the child that got its place must still be active.
             boat->AddItemToCells(root.Find("First"), 0);
             boat->AddItemToCells(root.Find("First"), 1);
             EXPECT_TRUE(root.Find("First")->Child(0)->IsActiveSelf()) << "the item that has a place shows";
         },
         "ObjectHolder",
         "",
         {"holdersChildren"}},
        {"broken/struggle",
         [](engine::Object& root) {
             // The fault has to name the slider and its path below the root, not the minigame on
             // the root that receives the calls.
             const Handle<MinigameElementSlider> track =
                 root.Find("Runner/Track")->GetComponent<MinigameElementSlider>();
             // Init, press and release all run without the handle, but the row lists the field
             // once, so the three calls together may report it only once.
             track->Init();
             root.GetComponent<MinigameSTRUGGLE>()->OnSliderDown(track);
             root.GetComponent<MinigameSTRUGGLE>()->OnSliderUp(track);
         },
         "MinigameElementSlider",
         "Runner/Track",
         {"handle"}},
        {"broken/still_boat",
         [&game](engine::Object& root) {
             const Handle<OrderTargetBoat> boat = root.GetComponent<OrderTargetBoat>();
             // Kept to show that the boat has not moved at all after a second, although it was
             // sent 7 units away.
             const Vec3 start = root.Position();
             boat->StartRoutine(boat->Move(start + Vec3(-7, 0, 0)));
             // Gives the routine many frames to run in; the missing speed must still be reported
             // once and not once a frame.
             game.RunSeconds(1);
             EXPECT_EQ(root.Position(), start);
             EXPECT_FALSE(boat->isMoving) << "so a parking does not wait for it";
         },
         "OrderTargetBoat",
         "",
         {"speed"},
         false},
        {"broken/are_you_sure",
         [](engine::Object& root) {
             const Handle<AreYouSurePopup> question = root.GetComponent<AreYouSurePopup>();
             // Slot 7 is well past the profiles of a game that has only reached its main menu, so
             // the popup must refuse to open.
             question->Open(AreYouSurePopup::InfoType::Single, 7);
             EXPECT_FALSE(question->isOpen) << "no yes can delete a slot that is not there";
         },
         "AreYouSurePopup",
         "",
         {"slotIndex"},
         false},
        {"ui/popups/minigame",
         [&game](engine::Object& root) {
             // The frame's first child shows the minigame camera; this one has lost its children.
             for (const Handle<engine::Object>& child : root.Children()) engine::Destroy(child);
             // Lets a frame pass between the destruction of the children and the use of the popup,
             // as the other tests here do after Destroy.
             game.RunFrames(1);
             // A failed ASSERT leaves only this lambda. It keeps front() from being called on an
             // empty list, and the row then fails on its missing fault as well.
             ASSERT_FALSE(M::IN()->GetAllControllers().empty());
             M::IN()->GetAllControllers().front()->PassInput(root.GetComponent<MinigamePopup>());
         },
         "MinigamePopup",
         "",
         {"first child"},
         false},
    };
    for (const BrokenTemplate& broken : cases) {
        SCOPED_TRACE(broken.fixture);
        // Builds one matcher per field. With the object "Runner/Track" and a root called "X" the
        // fault must contain "X/Runner/Track"; with an empty object just "X". An empty place
        // matches any text.
        const auto expected = [&](const std::string& root, const std::string& place) {
            const std::string path = root + (*broken.object ? "/" + std::string(broken.object) : "");
            std::vector<testing::Matcher<std::string>> matchers;
            for (const char* field : broken.fields)
                matchers.push_back(AllOf(HasSubstr(place), Names(broken.culprit, path, field)));
            return matchers;
        };
        // Nothing has read the broken fixtures yet, so this load checks them as the content checker does.
        engine::TreeLoader::ReportBrokenFieldsOnLoad(broken.seenUnplayed);
        // A row that is not seen unplayed loads with the reporting off. Its faults are not taken
        // here, so anything the load did report would fail the check after Instantiate.
        const Handle<engine::Object> original = engine::Templates::Load(broken.fixture);
        // Off again before the copy is made, so that the faults taken after the work come from
        // play alone.
        engine::TreeLoader::ReportBrokenFieldsOnLoad(false);
        ASSERT_TRUE(original);
        if (broken.seenUnplayed) {
            EXPECT_THAT(
                engine::Faults::Take(),
                testing::ElementsAreArray(expected(original->Name(), fmt::format("templates/{}.json", broken.fixture))))
                << "the checker's report";
        }
        const Handle<engine::Object> root = engine::Instantiate(original);
        // This also empties the list, so the comparison after the work starts from nothing.
        ASSERT_THAT(engine::Faults::Take(), testing::IsEmpty()) << "the fixture itself loads";
        EXPECT_NO_THROW(broken.work(*root));
        // Play knows the object but need not name the file, hence the empty place.
        EXPECT_THAT(engine::Faults::Take(), testing::ElementsAreArray(expected(root->Name(), "")));
        engine::Destroy(root);
        // Taking the broken object down must not raise faults of its own, and the next row must
        // find the list empty.
        game.RunFrames(1);
        EXPECT_THAT(engine::Faults::Take(), testing::IsEmpty());
    }
}

TEST(BrokenScenes, AMainMenuWithoutItsTransitionSkeletonGoesStraightToTheMap) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    // Only the component goes; the object that held it stays in the scene.
    engine::Destroy(Game::Find("MainMenuAnimation")->GetComponent<engine::SkeletonAnimation>());
    game.RunFrames(1);
    M::UI()->mainMenu->OnClickMultiplayer();
    // The map has to come within the limit of 5, so a menu that waits for the lost animation fails
    // here.
    game.RunUntilContent(ContentType::MapMenu, 5);
    EXPECT_THAT(engine::Faults::Take(), ElementsAre(Names("MainMenu", "", "MainMenuAnimation")));
}

TEST(BrokenScenes, AnAchievementRowWithoutItsGemIconShowsTheRewardWithoutIt) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    M::UI()->achievementsPopup->Open();
    game.RunSeconds(1);
    ASSERT_FALSE(M::UI()->achievementsPopup->Rows().empty());
    AchievementsPopupRow& row = *M::UI()->achievementsPopup->Rows().front();
    // The field is cleared on a live row instead of in a fixture, and Init then runs again with
    // the row's own achievement.
    row.rewardCurrencyImage = nullptr;
    row.Init(row.GetAchievement(), false);
    EXPECT_THAT(engine::Faults::Take(), ElementsAre(Names("AchievementsPopupRow", "", "rewardCurrencyImage")));
    // The reward text must still show, which proves that Init went on past the missing icon.
    EXPECT_TRUE(row.rewardText->GetObject()->IsActiveSelf());
}

TEST(BrokenScenes, AStarThresholdThatIsNoNumberIsAnErrorAndCannotBeReached) {
    // The first cell ends in the letter O, not a zero, so a reader that stops at the first bad
    // character would take it for 12. The second is empty.
    for (const char* cell : {"12O", ""}) {
        SCOPED_TRACE(cell);
        // A new game for each cell, as the test alters the loaded sheet.
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        // Changed after the sheet is loaded and before the level starts, so that the level begins
        // with the bad cell.
        M::MM()->LevelSheet()->rows.at("1_1").star2Easy = cell;
        game.StartLevel("1_1");
        const Handle<MinigameTimeManagement> gameplay = engine::FindOfType<MinigameTimeManagement>();
        ASSERT_TRUE(gameplay);
        // Contains lets other problems stand beside this one. The message must give the table, the
        // level and the cell in quotes with its column, such as "12O" in #S2E.
        EXPECT_THAT(game.TakeProblems(),
                    testing::Contains(AllOf(HasSubstr("content/tables/MainDocument/LevelsPremium.csv:"),
                                            HasSubstr("1_1"), HasSubstr(fmt::format("\"{}\" in #S2E", cell)))));
        // The largest int puts the star out of reach, where a fallback of 0 would give it away.
        EXPECT_EQ(gameplay->star2Treshold, std::numeric_limits<int>::max());
        EXPECT_LT(gameplay->star1Treshold, gameplay->star3Treshold) << "its neighbours are read as they stand";
    }
}

TEST(BrokenScenes, ARecordWithTooFewStarsIsReportedAndItsLastStarIsNotReached) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    // Two entries leave no third star to look up, so the answer must be false, together with one
    // fault.
    M::PP()->GetLevelData("1_1")->stars = {0, 0};
    EXPECT_FALSE(M::MM()->LevelSheet()->rows.at("1_1").LastStarReached());
    // The record belongs to a profile and not to a scene object, so the message is matched by
    // level and field instead of through Names.
    EXPECT_THAT(engine::Faults::Take(), ElementsAre(AllOf(HasSubstr("level 1_1"), HasSubstr("\"stars\""))));
}

}  // namespace
