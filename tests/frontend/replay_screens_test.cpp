/*
 * Drives the level list and the scene gallery, two screens opened from the map's feature buttons,
 * with simulated taps and wheel turns, and checks what they show and what may be played again. The
 * tests run once for each edition. Each starts a map visit at a given level, adjusts the player's
 * records, opens a screen through OpenFromTheMap and reads its rows or slots. The cutscene sheets
 * about to be played are replaced by short ones beforehand, so that the timed waits suffice. The
 * replay checks compare stars and coins with those held before the scene, so nothing may earn
 * either in between.
 */
#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"

#include "data/tables/level_sheet.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/extras/level_popup.h"
#include "frontend/extras/scene_preview_popup.h"
#include "frontend/extras/scene_preview_slot.h"
#include "goals/journal/story_journal_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "ui/ui_manager.h"

namespace {

/// On the map, with the level bar put away, so that the feature buttons are in reach.
void OpenFromTheMap(MapVisit& game, const std::string& button) {
    M::UI()->CloseOpenPopups();
    game.RunSeconds(0.5f);
    game.TapAndSettle("Features/" + button);
}

// Looks the row up by debugLevelLabel, which carries the level's id such as "1_1"; levelLabel
// holds the player's wording, such as "Level 1". It throws when no row matches, so a missing row
// ends the test here with the level's name.
const LevelMenuRow& ListRowOf(const std::string& level) {
    for (const Handle<LevelMenuRow>& row : engine::FindAllOfType<LevelMenuRow>()) {
        if (row->debugLevelLabel->GetText() == level) return *row;
    }
    throw std::runtime_error("the level list has no row for " + level);
}

// The ids keep the order in which the search returns the rows, and the caller compares them with
// the sheet as a whole, so a changed order fails as surely as a missing row.
std::vector<std::string> ListedLevels() {
    std::vector<std::string> levels;
    for (const Handle<LevelMenuRow>& row : engine::FindAllOfType<LevelMenuRow>())
        levels.push_back(row->debugLevelLabel->GetText());
    return levels;
}

// Reads the first scroll area found under the popup. In the list y runs from 1 at the top to 0 at
// the end; in the gallery x runs from 0 at the start to 1 at the end.
Vec2 ScrollOf(const Popup& popup) { return popup.GetComponentInChildren<engine::ScrollRect>()->NormalizedPosition(); }

// Expects a tap that opens the briefing to have been made already. A failed ASSERT here leaves
// only this helper, and the calling test carries on with its next line.
void PlayFromTheBriefing(MapVisit& game) {
    game.RunSeconds(1.5f);
    ASSERT_TRUE(M::UI()->briefingPopup->isOpen);
    game.Tap(M::UI()->briefingPopup->playButton);
    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::GamePlay; }, 20, "the level");
}

class LevelList : public EditionTest {};
// The empty prefix keeps the test names short; the printed edition becomes their suffix, so a
// failure tells which edition it belongs to.
INSTANTIATE_TEST_SUITE_P(, LevelList, kBothEditions, testing::PrintToStringParamName());

TEST_P(LevelList, ListsEveryLevelAndPlaysOnlyWhatWasReached) {
    const bool freeToPlay = GetParam() == Edition::FreeToPlay;
    MapVisit game(GetParam(), "1_2");
    // Seen at the first shift's briefing.
    for (const char* lesson : {"briefing_stars", "briefing_play"}) M::PP()->SetSeenUITutorial(lesson);
    // Each string is one row with its cells split by bars: "FADEIN||1" is the event FADEIN, no
    // argument, duration 1. This stands in for the scene that the won row's outro button plays
    // further down, so it has to be set before that tap.
    OverrideSheet("Bare1", "Outro 1", {"#event|#arg|#duration", "FADEIN||1", "CAMERA|||2"});
    OpenFromTheMap(game, "LevelList");
    ASSERT_TRUE(M::UI()->levelPopup->isOpen);
    game.Screenshot(freeToPlay ? "level_list_free" : "level_list_premium");

    // Rows of type CS are left out, here and in the slot checks below, because the list has no row
    // for them and ListRowOf would throw.
    std::vector<std::string> expected;
    for (const auto& [level, row] : M::MM()->GetSingleplayerLevelsSheetData()) {
        if (row.type != "CS") expected.push_back(level);
    }
    EXPECT_EQ(ListedLevels(), expected);
    EXPECT_EQ(ListRowOf("1_1").levelLabel->GetText(), "Level 1");
    EXPECT_EQ(ListRowOf("4_1").levelLabel->GetText(), "Mystery 1");
    // Asks for the button's own flag, because a level still ahead has its whole group of buttons
    // hidden, which says nothing about whether it has an outro.
    EXPECT_FALSE(ListRowOf("4_1").outroButton->GetObject()->IsActiveSelf());
    // A row shows the snail's and the crown's slot only where the level has them: the dining car's shift has neither.
    const auto slotShown = [](const engine::Image* mark) { return mark->GetObject()->Parent()->IsActiveSelf(); };
    for (const auto& [level, row] : M::MM()->GetSingleplayerLevelsSheetData()) {
        if (row.type == "CS") continue;
        // The racoon field is the snail's mark and the diamond field the crown's. The mark's
        // parent is the slot, so this holds whether or not the player has earned the mark.
        EXPECT_EQ(slotShown(ListRowOf(level).racoon), row.LevelHasCritter()) << level;
        EXPECT_EQ(slotShown(ListRowOf(level).diamond), row.LevelHasObjective()) << level;
    }
    // These levels are named outright, so the slots are also checked against fixed answers and not
    // only against what the sheet's own helpers return.
    EXPECT_FALSE(slotShown(ListRowOf("9_1").racoon));
    EXPECT_FALSE(slotShown(ListRowOf("9_1").diamond));
    EXPECT_TRUE(slotShown(ListRowOf("1_1").diamond));

    // 1_1 is won with its first star, 1_2 is the one to play, 1_3 is still locked.
    const LevelMenuRow &won = ListRowOf("1_1"), &current = ListRowOf("1_2"), &locked = ListRowOf("1_3");
    EXPECT_TRUE(won.star1->GetObject()->IsActive());
    EXPECT_FALSE(won.star2->GetObject()->IsActive());
    EXPECT_FALSE(current.star1->GetObject()->IsActive());
    EXPECT_TRUE(won.outroButton->Interactable());
    EXPECT_TRUE(current.playButton->Interactable());
    EXPECT_FALSE(current.outroButton->Interactable());
    for (const auto& button : {locked.playButton, locked.introButton, locked.outroButton})
        EXPECT_FALSE(button->Interactable());
    // A level still ahead shows a padlock in place of its buttons; one reached, a padlock on what it still keeps.
    const auto padlocked = [](const Handle<engine::Button>& button) {
        return button->GetObject()->FindDescendant("Lock")->IsActive();
    };
    for (const LevelMenuRow* row : {&won, &current, &locked}) {
        const bool ahead = row == &locked;
        // The buttons and the locked note take each other's place: exactly one of them is active
        // on a row.
        EXPECT_EQ(row->ButtonsParent()->GetObject()->IsActive(), !ahead);
        EXPECT_EQ(row->lockedNote->IsActive(), ahead);
    }
    EXPECT_FALSE(padlocked(won.outroButton));
    EXPECT_TRUE(padlocked(current.outroButton));
    EXPECT_FALSE(padlocked(current.introButton));
    // Only the free-to-play edition has a button for each difficulty; the premium row is played
    // through playButton, which is why the replay at the end chooses between them.
    EXPECT_EQ(won.lv1Button->GetObject()->IsActive(), freeToPlay);
    if (freeToPlay) {
        // One star earned: the second difficulty is open, the third waits.
        EXPECT_TRUE(won.lv2Button->Interactable());
        EXPECT_FALSE(won.lv3Button->Interactable());
        EXPECT_FALSE(padlocked(won.lv2Button));
        EXPECT_TRUE(padlocked(won.lv3Button));
    }

    // Taps the row itself, since its buttons are hidden; no briefing may open from it.
    game.Tap(&locked);
    game.RunSeconds(1);
    EXPECT_FALSE(M::UI()->briefingPopup->isOpen);

    // The list is longer than the window: the wheel brings its end into view, and back.
    game.MovePointer(Game::ScreenPointOf(current.GetObject()));
    // Turns the wheel until the list is within 0.001 of the wanted end. The limit of 20 turns
    // keeps a list that does not move from looping forever, and the check after the loop then
    // reports it.
    const auto scrollTo = [&](float end, float notches) {
        for (int turn = 0; turn < 20 && std::abs(ScrollOf(*M::UI()->levelPopup).y - end) > 0.001f; ++turn) {
            game.Scroll({0, notches});
            game.RunSeconds(0.2f);
        }
        EXPECT_NEAR(ScrollOf(*M::UI()->levelPopup).y, end, 0.001f);
    };
    scrollTo(0, -10);
    // Has to be asked while the list stands at its end, where the last row is in view.
    EXPECT_EQ(Game::WhyUntappable(ListRowOf(expected.back()).GetObject()), "");
    // Back to the top, so that the first level's buttons can be tapped again.
    scrollTo(1, 10);

    if (freeToPlay) {
        // Adding the negative of the present count leaves exactly zero lives: with 5 held, it adds
        // -5. The tap on a difficulty then has to lead to the shop and not to the briefing.
        M::PP()->AddLifes(-M::PP()->GetLifes());
        game.Tap(won.lv2Button);
        game.RunSeconds(1);
        EXPECT_TRUE(M::UI()->shopPopup->isOpen);
        EXPECT_FALSE(M::UI()->briefingPopup->isOpen);
        M::UI()->shopPopup->Close();
        // Without lives given back, the replay at the end of the test would be sent to the shop
        // again.
        M::PP()->AddLifes(5);
        game.RunSeconds(1);
    }
    // The scene after a won shift is only watched again: it earns nothing, and the list is back after it.
    const LevelRecord before = *M::PP()->GetLevelData("1_1");
    const int coins = M::PP()->GetVirtualCurrency();
    game.Tap(won.outroButton);
    // The timeline is tested for null first, because the condition is polled from the moment of
    // the tap, when none may be playing. Waiting for the outro itself proves that the scene ran
    // before the return to the map is awaited.
    game.RunUntil([] { return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Outro; }, 20,
                  "the scene after the shift");
    game.RunUntilContent(ContentType::MapMenu);
    ASSERT_TRUE(M::UI()->levelPopup->isOpen);
    // The earlier record is a copy, not a reference, so it still holds the stars from before the
    // scene.
    EXPECT_EQ(M::PP()->GetLevelData("1_1")->stars, before.stars);
    EXPECT_EQ(M::PP()->GetVirtualCurrency(), coins);

    // The game has been away from the map since the first lookup, so the row is found anew instead
    // of through the older reference.
    const LevelMenuRow& again = ListRowOf("1_1");
    game.Tap(freeToPlay ? again.lv2Button : again.playButton);
    PlayFromTheBriefing(game);
    EXPECT_EQ(M::MM()->LevelID(), "1_1");
    // Difficulties count from zero: lv2Button starts difficulty 1.
    if (freeToPlay) EXPECT_EQ(M::PP()->GetCurrentDifficulty(), 1);
}

class SceneGallery : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, SceneGallery, kBothEditions, testing::PrintToStringParamName());

TEST_P(SceneGallery, ShowsTheScenesSeenKeepsTheRestLockedAndPlaysOneAgain) {
    MapVisit game(GetParam(), "1_3");
    OverrideSheet("Bare1", "Outro 1", {"#event|#arg|#duration", "FADEIN||1", "CAMERA|||2"});
    M::PP()->GetLevelData("1_1")->introWatched = LevelRecord::kWatched;
    // A skipped scene counts as seen: its picture can be played, but it bears no watched icon. The
    // intro above, watched to its end, has both, and 1_2 is left untouched to serve as the unseen
    // case.
    M::PP()->GetLevelData("1_1")->outroWatched = LevelRecord::kSkipped;
    M::PP()->GetLevelData("4_1")->introWatched = LevelRecord::kWatched;
    OpenFromTheMap(game, "Scenes");
    ScenePreviewPopup& gallery = *M::UI()->scenePreviewPopup;
    ASSERT_TRUE(gallery.isOpen);
    game.RunSeconds(0.5f);
    game.Screenshot(GetParam() == Edition::FreeToPlay ? "scene_gallery_free" : "scene_gallery_premium");

    // The scenes that open and close the story have slots too, although they belong to no ordinary
    // shift.
    EXPECT_TRUE(gallery.GetSlotByLevel(M::MM()->IntroLevel()));
    EXPECT_TRUE(gallery.GetSlotByLevel(M::MM()->OutroLevel()));
    // Every level has a picture of the scene before it.
    for (const std::string& level : M::PP()->GetLevels().Keys()) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(gallery.GetSlotByLevel(level));
        EXPECT_TRUE(gallery.GetSlotByLevel(level)->intro.button->GetObject()->IsActiveSelf());
    }

    const ScenePreviewSlot &seen = *gallery.GetSlotByLevel("1_1"), &unseen = *gallery.GetSlotByLevel("1_2");
    EXPECT_EQ(seen.intro.title->GetText(), "Level 1 intro");
    EXPECT_TRUE(seen.intro.button->Interactable());
    EXPECT_TRUE(seen.intro.watchedIcon->IsActive());
    EXPECT_TRUE(seen.outro.button->Interactable());
    EXPECT_FALSE(seen.outro.watchedIcon->IsActive());
    EXPECT_FALSE(seen.intro.curtainTm->IsActive());
    EXPECT_FALSE(unseen.intro.button->Interactable());
    EXPECT_TRUE(unseen.intro.curtainTm->IsActive());
    EXPECT_TRUE(unseen.intro.lockIcon->IsActive());
    EXPECT_FALSE(unseen.intro.title->GetObject()->IsActive());

    const ScenePreviewSlot& mystery = *gallery.GetSlotByLevel("4_1");
    EXPECT_EQ(mystery.intro.mysteryTitle->GetText(), "Mystery");
    EXPECT_EQ(mystery.intro.mysteryNumber->GetText(), "1");
    // The mystery has no scene after it, so no picture of one either.
    EXPECT_FALSE(mystery.outro.button->GetObject()->IsActiveSelf());

    // A locked picture stays locked when tapped.
    game.Tap(unseen.intro.button);
    game.RunSeconds(1);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    EXPECT_TRUE(gallery.isOpen);

    // The arrows turn the row a page at a time and back to its start; at either end the arrow that would move nothing
    // is shut and put away. They stand on the window's frame, clear of the pictures.
    EXPECT_FALSE(gallery.scrollLeftButton->Interactable());
    EXPECT_FALSE(gallery.scrollLeftButton->GetObject()->IsActive());
    EXPECT_TRUE(gallery.scrollRightButton->Interactable());
    // The window and the viewport stay put while the row turns, so they are measured once; the
    // slots move, and the lambdas below measure them at each call.
    const engine::Rect window =
        engine::RectTransform::Of(gallery.GetObject()->FindDescendant("Window"))->ScreenBounds();
    const engine::Rect view =
        engine::RectTransform::Of(gallery.GetObject()->FindDescendant("Viewport"))->ScreenBounds();
    // From the left edge of the leftmost picture in view to the right edge of the rightmost.
    const auto picturesInView = [&] {
        // Starts inside out, with min at the view's right edge and max at its left, so the first
        // picture found sets both. For a view from 100 to 900 the span starts as 900 to 100, and a
        // slot from 120 to 320 makes it 120 to 320.
        engine::Rect span{{view.max.x, 0}, {view.min.x, 0}};
        for (const std::string& level : M::PP()->GetLevels().Keys()) {
            const engine::Rect slot =
                engine::RectTransform::Of(gallery.GetSlotByLevel(level)->GetObject())->ScreenBounds();
            // A slot that merely touches the view's edge counts as out of view.
            if (slot.max.x <= view.min.x || slot.min.x >= view.max.x) continue;
            span.min.x = std::min(span.min.x, slot.min.x);
            span.max.x = std::max(span.max.x, slot.max.x);
        }
        return span;
    };
    const engine::Rect right = engine::RectTransform::Of(gallery.scrollRightButton->GetObject())->ScreenBounds();
    // The arrow must straddle the frame: its left side lies within the window's edge and its right
    // side beyond it.
    EXPECT_LT(right.min.x, window.max.x) << "the right arrow stands off the frame";
    EXPECT_GT(right.max.x, window.max.x) << "the right arrow stands inside the frame";
    EXPECT_GE(right.min.x, picturesInView().max.x) << "the right arrow covers the pictures";
    // After a turn each slot must lie wholly inside or wholly outside the view, give or take 1. In
    // a view from 100 to 900, a slot from 850 to 1050 is neither, since 1050 exceeds 901 and 850
    // is below 899, so it is reported as cut.
    const auto expectWholeSlots = [&] {
        int whole = 0;
        for (const std::string& level : M::PP()->GetLevels().Keys()) {
            const engine::Rect slot =
                engine::RectTransform::Of(gallery.GetSlotByLevel(level)->GetObject())->ScreenBounds();
            const bool inside = slot.min.x >= view.min.x - 1 && slot.max.x <= view.max.x + 1;
            const bool outside = slot.max.x <= view.min.x + 1 || slot.min.x >= view.max.x - 1;
            EXPECT_TRUE(inside || outside) << level << " is cut by the edge of the view";
            whole += inside;
        }
        EXPECT_GE(whole, 3) << "a page is full of pictures";
    };
    for (int tap = 0; tap < 2; ++tap) {
        game.Tap(gallery.scrollRightButton);
        game.RunSeconds(0.5f);
        // The first page shows before any tap, so tap 0 leads to page 2.
        SCOPED_TRACE(fmt::format("page {}", tap + 2));
        expectWholeSlots();
    }
    game.Screenshot("scene_gallery_third_page");
    EXPECT_GT(ScrollOf(gallery).x, 0.1f);
    EXPECT_TRUE(gallery.scrollLeftButton->Interactable());
    ASSERT_TRUE(gallery.scrollLeftButton->GetObject()->IsActive());
    // Measured only now, because on the first page the left arrow is put away.
    const engine::Rect left = engine::RectTransform::Of(gallery.scrollLeftButton->GetObject())->ScreenBounds();
    EXPECT_LT(left.min.x, window.min.x) << "the left arrow stands inside the frame";
    EXPECT_GT(left.max.x, window.min.x) << "the left arrow stands off the frame";
    EXPECT_LE(left.max.x, picturesInView().min.x) << "the left arrow covers the pictures";
    // Goes on to the last page, where the arrow shuts itself; the limit of 40 ends the loop if it
    // never does.
    for (int tap = 0; tap < 40 && gallery.scrollRightButton->Interactable(); ++tap) {
        game.Tap(gallery.scrollRightButton);
        game.RunSeconds(0.5f);
    }
    expectWholeSlots();
    // The last turn may move less than a full page, so a step back from the end is checked for cut
    // pictures as well.
    game.Tap(gallery.scrollLeftButton);
    game.RunSeconds(0.5f);
    {
        SCOPED_TRACE("the page before the last");
        expectWholeSlots();
    }
    for (int tap = 0; tap < 40 && gallery.scrollRightButton->Interactable(); ++tap) {
        game.Tap(gallery.scrollRightButton);
        game.RunSeconds(0.5f);
    }
    EXPECT_GE(ScrollOf(gallery).x, 0.999f);
    EXPECT_FALSE(gallery.scrollRightButton->GetObject()->IsActive());
    for (int tap = 0; tap < 40 && gallery.scrollLeftButton->Interactable(); ++tap) {
        game.Tap(gallery.scrollLeftButton);
        game.RunSeconds(0.5f);
    }
    // Being back at the start also puts the first level's picture in view for the tap that
    // follows.
    EXPECT_LE(ScrollOf(gallery).x, 0.001f);
    EXPECT_TRUE(gallery.scrollRightButton->Interactable());

    // Watched again, a scene earns nothing, though it comes after the shift, and the gallery is back.
    const LevelRecord before = *M::PP()->GetLevelData("1_1");
    const int coins = M::PP()->GetVirtualCurrency();
    game.Tap(seen.outro.button);
    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::GamePlay; }, 20, "the scene");
    EXPECT_EQ(M::MM()->LevelID(), "1_1");
    game.RunUntil([] { return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Outro; }, 20,
                  "the scene after the shift");
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_TRUE(M::UI()->scenePreviewPopup->isOpen);
    EXPECT_FALSE(M::UI()->storyJournalPopup->isOpen);
    EXPECT_EQ(M::PP()->GetLevelData("1_1")->stars, before.stars);
    EXPECT_EQ(M::PP()->GetLevelData("1_1")->diamond, before.diamond);
    EXPECT_EQ(M::PP()->GetVirtualCurrency(), coins);
}

// A scene watched again from a later page of the gallery, or skipped, brings the gallery back at that page.
TEST_P(SceneGallery, ComesBackAtThePageOfTheSceneWatchedAgain) {
    MapVisit game(GetParam(), "1_8");
    OverrideSheet("Bare1", "Intro 6", {"#event|#arg|#duration", "FADEIN||1", "CAMERA|||2"});
    M::PP()->GetLevelData("1_6")->introWatched = LevelRecord::kWatched;
    OpenFromTheMap(game, "Scenes");
    ScenePreviewPopup& gallery = *M::UI()->scenePreviewPopup;
    game.RunSeconds(0.5f);
    const engine::Rect view =
        engine::RectTransform::Of(gallery.GetObject()->FindDescendant("Viewport"))->ScreenBounds();
    const auto inView = [&](const std::string& level) {
        const engine::Rect slot = engine::RectTransform::Of(gallery.GetSlotByLevel(level)->GetObject())->ScreenBounds();
        return slot.min.x >= view.min.x - 1 && slot.max.x <= view.max.x + 1;
    };
    // If the picture were already on the first page, a gallery that came back at its start would
    // pass unnoticed.
    ASSERT_FALSE(inView("1_6"));
    for (int tap = 0; tap < 10 && !inView("1_6"); ++tap) {
        game.Tap(gallery.scrollRightButton);
        game.RunSeconds(0.5f);
    }
    ASSERT_TRUE(inView("1_6"));
    const float page = ScrollOf(gallery).x;
    ASSERT_GT(page, 0.f);

    game.Tap(gallery.GetSlotByLevel("1_6")->intro.button);
    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::GamePlay; }, 20, "the scene");
    game.RunUntilContent(ContentType::MapMenu);
    // The reference taken before the scene is used again here, so the test counts on the same
    // popup object lasting through the level and back.
    ASSERT_TRUE(gallery.isOpen);
    game.RunSeconds(0.5f);
    game.Screenshot("scene_gallery_back_at_its_page");
    EXPECT_TRUE(inView("1_6"));
    // The scroll position must match too, since the picture could be in view at a slightly
    // different offset.
    EXPECT_NEAR(ScrollOf(gallery).x, page, 0.001f);

    // Opened anew, it starts at its beginning.
    gallery.Close();
    game.RunSeconds(0.5f);
    OpenFromTheMap(game, "Scenes");
    game.RunSeconds(0.5f);
    EXPECT_LE(ScrollOf(gallery).x, 0.001f);
}

}  // namespace
