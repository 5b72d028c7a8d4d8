// The real start-up, when what it finds in the store or in the tables is old or damaged.

#include <gmock/gmock.h>

#include "engine/platform/key_value_store.h"
#include "engine/widgets/button.h"

#include "data/config/main_config.h"
#include "data/tables/balance_sheet.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A save from before there were versions, whose player finished 1_1 when 1_2 did not exist yet.
constexpr const char* kOldSave = R"({"name": "Ada", "introIsWatched": 2, "currentLevel": "1_4", "levels": {
    "9_1": {"unlocked": 1, "completed": 1}, "1_1": {"unlocked": 1, "completed": 1, "bestScore": 70},
    "1_3": {"unlocked": 1, "completed": 1}, "1_4": {"unlocked": 1}}})";

using DamagedStart = EditionTest;
// Runs each test for both editions and names every case after its edition.
INSTANTIATE_TEST_SUITE_P(, DamagedStart, kBothEditions, testing::PrintToStringParamName());

TEST_P(DamagedStart, AnOldSaveIsConvertedBeforeTheFirstSwitchSavesIt) {
    Game game({.edition = GetParam(), .beforeBoot = [] { engine::Store().SetString("PlayerProfile0", kOldSave); }});
    // Stops as soon as the first switch is loading, so the store holds what the start-up had
    // written by then.
    game.RunUntil([] { return M::MM()->IsLoadingScene(); });
    EXPECT_THAT(engine::Store().GetString("PlayerProfile0"), HasSubstr(R"("saveVersion": "0.1")"));
    // The old save has no entry for 1_2, which lies between two finished levels; the conversion
    // has to unlock it.
    EXPECT_TRUE(M::PP()->IsLevelUnlocked("1_2"));
}

// In debug mode a report opens the log popup, whose listeners must not build the profile too early or twice.
TEST_P(DamagedStart, ABadRowAndAnUnreadableSlotAreReportedAndTheRestLoads) {
    const auto damage = [] {
        // Counting the header, the empty row is the third, which is the number the report has to
        // give. The row after it shows that reading goes on.
        OverrideSheet("MainDocument", "MasterValues", {"#id|#value", "before|1", "", "after|2"});
        engine::Store().SetString("PlayerProfile0", "{broken");
        engine::Store().SetString("PlayerProfile1", kOldSave);
    };
    for (const char* config : {R"("debugMode": false)", R"("debugMode": true)"}) {
        Game game({.edition = GetParam(), .config = config, .beforeBoot = damage});
        game.RunUntilContent(ContentType::MainMenu);
        // Exactly two reports in this order: a profile built twice would report the broken slot
        // again and fail here.
        EXPECT_THAT(game.TakeProblems(),
                    ElementsAre(testing::AllOf(HasSubstr("MainDocument/MasterValues"), HasSubstr("row 3")),
                                HasSubstr("PlayerProfile0")));
        EXPECT_EQ(M::MM()->MasterValuesSheet()->GetValue("after"), 2);
        // The broken slot counts as blank, and the one after it still loads.
        EXPECT_THAT(M::PP()->GetSlotsNames(), ElementsAre("#blank_slot_name", "Ada"));
        // The text that could not be read is kept under another key, so nothing of it is lost when
        // the slot is written again.
        EXPECT_EQ(engine::Store().GetString("UnreadablePlayerProfile0_1"), "{broken");
    }
}

TEST_P(DamagedStart, TablesThatWereRefusedCostNoProgressAndCanBeTriedAgain) {
    std::map<std::string, std::optional<std::string>> tables;
    const auto refuseTables = [&] {
        engine::Store().SetString("PlayerProfile0", kOldSave);
        for (const char* worksheet : {"Levels", "LevelsPremium", "Chapters", "ChaptersPremium"}) {
            const std::string path = fmt::format("GameSheets/MainDocument/{}.json", worksheet);
            // The real text is kept so that the tables can be put back later; it is optional, as a
            // file may be absent.
            tables[path] = engine::Files::Read(path);
            engine::Files::Override(path, R"({"error": {"status": "RESOURCE_EXHAUSTED"}})");
        }
    };
    Game game({.edition = GetParam(), .beforeBoot = refuseTables});
    game.RunUntilContent(ContentType::MainMenu);
    // A start without level tables must not strip the stored progress of levels it could not look
    // up.
    EXPECT_THAT(engine::Store().GetString("PlayerProfile0"), HasSubstr(R"("bestScore": 70)"));

    // The tables have to be back before the tap, which reads them again.
    for (const auto& [path, text] : tables) engine::Files::Override(path, text);
    game.Tap(M::UI()->confirmationPopup->confirmButton);
    // The main menu is already the current content, so waiting for it alone could end at once; the
    // reload has to be seen to begin first.
    game.RunUntil([] { return M::MM()->IsLoadingScene(); });
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_TRUE(M::PP()->IsLevelCompleted("1_1"));
    // The save mentions neither 2_1 nor 3_8, so these come from the tables read on the second try.
    EXPECT_TRUE(M::PP()->GetLevelData("2_1"));
    EXPECT_EQ(M::PP()->GetLastLevel(), "3_8");
    EXPECT_TRUE(MainManager::Config->EpisodeExists("episode_1"));
}

}  // namespace
