/*
 * Checks which scenes the story journal lists, how it marks the watched ones, and that a replay
 * earns nothing and leads back to the same list. The helpers read the rows of the journal popup,
 * so a test opens it before using them. A replay is followed by the content type, from the map
 * into gameplay and back.
 */
#include "core/level_id.h"
#include "goals/achievements/story_achievement.h"
#include "goals/goals_visit.h"
#include "goals/journal/story_journal_popup.h"
#include "goals/journal/story_journal_row.h"
#include "profile/game_data.h"
#include "support/game/sheet_text.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/widgets/widgets.h"

namespace {

const std::vector<Handle<JournalRow>>& JournalRows() { return M::UI()->storyJournalPopup->Rows(); }

// Throws when the level has no row, so the test ends with the level's name in the message.
const JournalRow& JournalRowOf(const std::string& level) {
    for (const auto& row : JournalRows()) {
        if (row->LevelName() == level) return *row;
    }
    throw std::runtime_error("the journal has no row for " + level);
}

// Keeps the order of the rows, which matters where a test compares the whole list.
std::vector<std::string> JournalLevels() {
    std::vector<std::string> levels;
    for (const auto& row : JournalRows()) levels.push_back(row->LevelName());
    return levels;
}

TEST(Journal, ReplaysASceneWithoutEarningAnythingAndComesBackOpen) {
    GoalsVisit game(Edition::Premium, "1_3", {}, GoalsVisit::UsePublisher);
    // The replayed intro contains an achievement row, so the unchanged counts at the end show that
    // a replay does not grant it.
    OverrideSheet("Bare1", "Intro 1", {"#event|#arg|#duration", "FADEIN||1", "ACHIEVEMENT|poster_cafe|"});
    M::PP()->GetSelectedSlot()->introIsWatched = 0;
    // Only a watched scene shows the eye. Level 1_1 is marked as skipped and must not have one.
    M::PP()->GetLevelData("9_1")->introWatched = M::PP()->GetLevelData("9_1")->outroWatched = LevelRecord::kWatched;
    M::PP()->GetLevelData("1_1")->introWatched = LevelRecord::kSkipped;
    game.TapAndSettle("Features/Journal");
    game.Photograph("journal");

    const std::vector<std::string> levels = JournalLevels();
    EXPECT_EQ(levels.front(), "0_1");
    EXPECT_EQ(levels.back(), "0_2");
    EXPECT_THAT(levels, testing::AllOf(testing::Contains("4_1"), testing::Not(testing::Contains("1_4b")),
                                       testing::Not(testing::Contains("2_6"))));
    EXPECT_EQ(JournalRows()[0]->levelNumberText->GetText(), "The prologue is still to come.");
    EXPECT_TRUE(JournalRowOf("9_1").introEyeIcon->IsActive());
    EXPECT_FALSE(JournalRowOf("1_1").introEyeIcon->IsActive());

    game.Tap(JournalRowOf("1_1").outroButton);
    game.RunSeconds(1);
    ASSERT_TRUE(M::UI()->confirmationPopup->isOpen);
    game.Answer(true);

    const auto counts = M::PP()->GetAchievements();
    game.Tap(JournalRowOf("1_1").introButton);
    // The game is still on the map right after the tap, so waiting for the map alone would succeed
    // at once. Gameplay has to be seen first.
    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::GamePlay; });
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_TRUE(M::UI()->storyJournalPopup->isOpen);
    EXPECT_TRUE(std::ranges::equal(M::PP()->GetAchievements(), counts));
    EXPECT_EQ(game.Reported("story_clicked"), 1);
    EXPECT_EQ(game.Reported("story_finished"), 0);
}

TEST(Journal, InFreeToPlayListsOneEpisode) {
    GoalsVisit game(Edition::FreeToPlay, "1_3");
    M::UI()->storyJournalPopup->Open("episode_1");
    // The episode's pages in the chapter table, without the side levels.
    std::vector<std::string> expected;
    for (const auto& [id, page] : GameData::ChapterRows()) {
        if (page.episode != "episode_1") continue;
        for (const std::string& level : page.levels) {
            if (!LevelId::IsAdditional(level)) expected.push_back(level);
        }
    }
    // Makes sure the table really yielded the episode's levels; two empty lists would otherwise
    // match.
    ASSERT_THAT(expected, testing::AllOf(testing::Contains("1_1"), testing::Contains("4_1"), testing::Contains("2_1")));
    EXPECT_EQ(JournalLevels(), expected);
}

TEST(Journal, AnEpisodesCardOpensItsOwnStoriesAndAReplayComesBackToThem) {
    GoalsVisit game(Edition::FreeToPlay, "2_5");
    OverrideSheet("Bare1", "Intro 1", {"#event|#arg|#duration", "FADEIN||1"});
    // Marks the first scene as watched before the journal is opened, since its intro is the one
    // replayed below.
    M::PP()->GetLevelData("1_1")->introWatched = LevelRecord::kWatched;
    M::PP()->AddAnimationUnlockPlayed("episode_1");
    M::PP()->AddRewardedEpisodeCrown("episode_1");
    game.TapAndSettle("Chapters");
    game.Screenshot("episode_card");
    game.TapAndSettle("episode_1_name/Story");
    game.Screenshot("episode_stories");
    ASSERT_TRUE(M::UI()->storyJournalPopup->isOpen);
    EXPECT_THAT(JournalLevels(), testing::AllOf(testing::Contains("1_1"), testing::Contains("2_1"),
                                                testing::Not(testing::Contains("2_5"))));

    game.Tap(JournalRowOf("1_1").introButton);
    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::GamePlay; });
    game.RunUntilContent(ContentType::MapMenu);
    ASSERT_TRUE(M::UI()->storyJournalPopup->isOpen) << "the replay leads back to the stories it came from";
    // The player stands at 2_5, outside this episode. Its absence shows that the journal came back
    // with the episode's list.
    EXPECT_THAT(JournalLevels(), testing::Not(testing::Contains("2_5")));
}

TEST(Journal, ScrollsByTheBookmarkInItsFold) {
    GoalsVisit game(Edition::Premium, "1_3");
    game.TapAndSettle("Features/Journal");
    const StoryJournalPopup& journal = *M::UI()->storyJournalPopup;
    const auto bar = journal.GetComponentInChildren<Root::Scrollbar>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->background->sprite->Name(), "journal_track");
    EXPECT_EQ(bar->handle->sprite->Name(), "journal_handle");
    ASSERT_EQ(bar->Value(), 1) << "it opens at the first page";

    // The handle keeps pointing at the same row, so both heights belong to one object.
    const Handle<engine::Object> firstRow = JournalRows().front()->GetObject();
    const float before = Harness::ScreenPointOf(firstRow).y;
    const Vec2 handle = Harness::ScreenPointOf(bar->handle->GetObject());
    // Screen y grows upwards, so taking away 200 pulls the bookmark down. The value falls from 1,
    // the top, and the first row moves up to a larger y.
    game.Drag(handle, handle - Vec2(0, 200));
    game.RunSeconds(0.5f);
    EXPECT_LT(bar->Value(), 1);
    EXPECT_GT(Harness::ScreenPointOf(firstRow).y, before) << "the pages went up";
}

}  // namespace
