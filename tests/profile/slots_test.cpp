/*
 * Checks how the player's profiles are kept in the key-value store: saved, selected, deleted,
 * reset and brought back after damage. The tests change profiles through Profile() or spoil the
 * stored keys through Store(), restart the game, and compare what the new start has loaded.
 * Start() alone restarts, while Reload() saves the store first, which edits made directly to the
 * keys rely on. Alerts raised along the way gather in one list that a restart does not empty.
 */
#include "goals/achievements/story_achievement.h"
#include "support/game/small_story.h"

namespace {

using engine::Store;
using testing::ElementsAre;

class Slots : public SmallStoryTest {
protected:
    void SetUp() override { Start(); }
    // The presenter goes in before the start because damaged saves are reported while the profiles
    // load.
    void BeforeStart() override {
        engine::Platform::SetAlertPresenter(
            [this](const engine::Platform::Alert& alert) { alerts.push_back(alert.textId); });
    }

    // Expects a store with a single slot, which is renamed rather than added. The indices are then
    // 0 for Ada, 1 for Bo and 2 for Cy, and `current` picks one of them.
    static void MakeThreeProfiles(int current) {
        Profile().SetCurrentName("Ada");
        Profile().AddSlot("Bo");
        Profile().AddSlot("Cy");
        Profile().Save();
        Profile().SelectSlot(current);
        Profile().Save();
    }
    /// Restarts with the store as it stands.
    void Reload() {
        Store().Save();
        Start();
    }

    Texts alerts;
};

TEST_F(Slots, TheFirstSaveWritesFourKeysAndTheCopy) {
    EXPECT_TRUE(Profile().IsFirstLaunch());
    Profile().NotFirstLaunch();
    Profile().Save();
    EXPECT_THAT(Store().Keys(),
                ElementsAre("FIRST_LAUNCH_KEY", "PlayerProfile0", "PlayerProfile0Copy", "selectedSlot", "version"));
    Start();
    EXPECT_FALSE(Profile().IsFirstLaunch());
}

TEST_F(Slots, UpToFourSurviveARestartWithTheSelection) {
    MakeThreeProfiles(1);
    Profile().AddSlot("Di");
    // Ed would be the fifth profile. The list holds four, so this call leaves it as it was.
    Profile().AddSlot("Ed");
    Profile().Save();
    Start();
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Ada", "Bo", "Cy", "Di"));
    EXPECT_EQ(Profile().GetCurrentName(), "Bo");
}

TEST_F(Slots, DeletingStaysOnTheSameProfileOrTakesItsNeighbourAndKeepsTheSettings) {
    struct Case {
        int current, deleted;
        std::string left;
    };
    // Deleting a slot before the current one shifts the index: with Cy at 2 and Ada deleted, Cy
    // stays current at 1. Deleting the current one gives its place to the next, so Bo at 1 yields
    // to Cy. The last has no next, so Cy at 2 yields to Bo.
    for (const Case& each : {Case{1, 0, "Bo"}, {2, 0, "Cy"}, {0, 2, "Ada"}, {1, 1, "Cy"}, {2, 2, "Bo"}}) {
        // Without this the two profiles left by the round before would stay, and the count at the
        // end would not be 2.
        Profile().ResetAll();
        MakeThreeProfiles(each.current);
        Store().SetString("LANGUAGE", "pl");
        Profile().DeleteSlot(each.deleted);
        EXPECT_EQ(Profile().GetCurrentName(), each.left);
        // No Store().Save() comes first here, so the deletion has to outlast the restart without
        // the test's help.
        Start();
        EXPECT_EQ(Profile().GetCurrentName(), each.left);
        EXPECT_EQ(Profile().GetSlotsCount(), 2);
        EXPECT_EQ(Store().GetString("LANGUAGE"), "pl");
    }
}

TEST_F(Slots, DeletingTheCurrentOneUnloadsItsAchievements) {
    MakeThreeProfiles(1);
    const auto arrival = engine::FindOfType<StoryAchievement>();
    arrival->Score(1, false);
    ASSERT_TRUE(arrival->Complete());
    EXPECT_THAT(Profile().GetUnlockedAchievements(false), testing::IsEmpty());
    Profile().DeleteSlot(1);
    EXPECT_FALSE(arrival->Complete());
}

TEST_F(Slots, ResettingWipesEverythingAndReturnsToTheFirstSlot) {
    MakeThreeProfiles(2);
    Store().SetString("LANGUAGE", "pl");
    Profile().ResetAll();
    EXPECT_EQ(Profile().GetCurrentName(), "#blank_slot_name");
    // The other slots and the language are gone, yet the keys of a first save are there: a reset
    // ends with a fresh blank profile already stored.
    EXPECT_THAT(Store().Keys(),
                ElementsAre("FIRST_LAUNCH_KEY", "PlayerProfile0", "PlayerProfile0Copy", "selectedSlot", "version"));
}

TEST_F(Slots, ASelectionOutsideTheListFallsBackToTheFirst) {
    MakeThreeProfiles(1);
    // The valid indices are 0 to 2, so these are the nearest values outside on either side.
    for (const int stored : {-1, 3}) {
        Store().SetInt("selectedSlot", stored);
        Reload();
        EXPECT_EQ(Profile().GetCurrentName(), "Ada");
        EXPECT_FALSE(engine::FindOfType<StoryAchievement>()->Complete());
    }
}

TEST_F(Slots, AGapInTheKeysIsClosedWithoutLoss) {
    MakeThreeProfiles(2);
    Profile().BuyUpgrade("oven1");
    Profile().Save();
    Store().DeleteKey("PlayerProfile1");
    // The copy has to go too, or the slot would be restored from it instead of leaving a gap.
    Store().DeleteKey("PlayerProfile1Copy");
    Reload();
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Ada", "Cy"));
    // Cy moves from index 2 to 1 and the stored selection must follow. Left at 2, it would lie
    // outside the list and fall back to Ada.
    EXPECT_EQ(Profile().GetCurrentName(), "Cy");
    EXPECT_TRUE(Profile().GetBoughtUpgrades().contains("oven1"));
    EXPECT_THAT(alerts, testing::IsEmpty());
}

TEST_F(Slots, ATextGoneFromItsKeyComesBackFromItsCopyAndThePlayerHears) {
    MakeThreeProfiles(0);
    // Damage that changes a value's type leaves no text under the key; with a damaged copy too, it is still told.
    for (const bool copyDamaged : {false, true}) {
        alerts.clear();
        Store().SetInt("PlayerProfile1", 5);
        if (copyDamaged) {
            Store().SetString("PlayerProfile1Copy",
                              engine::ReplaceAll(Store().GetString("PlayerProfile1Copy"), "\"Bo\"", "\"Bx\""));
        }
        Reload();
        // In the second round the name is Bx: a copy that was altered but still reads is used when
        // the key has no text at all.
        EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Ada", copyDamaged ? "Bx" : "Bo", "Cy")) << copyDamaged;
        EXPECT_THAT(alerts, ElementsAre("saves_profile_restored")) << copyDamaged;
        TakeErrors();
    }
}

TEST_F(Slots, AnUnreadableTextIsKeptAndRestoredFromItsCopyOrElseStartsBlankAndThePlayerHears) {
    MakeThreeProfiles(1);
    Profile().AddPremiumCurrency(7, "", "");
    Profile().Save();
    // The closing brace is missing, so this does not parse as JSON.
    const std::string damaged = R"({"name": "Bo", "gold": 12)";
    Store().SetString("PlayerProfile1", damaged);
    Reload();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("PlayerProfile1")));
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Ada", "Bo", "Cy"));
    EXPECT_EQ(Profile().GetPremiumCurrency(), 7);
    EXPECT_THAT(alerts, ElementsAre("saves_profile_restored"));
    EXPECT_EQ(Store().GetString("UnreadablePlayerProfile1_1"), damaged);

    // A value changed in place reads well, but the copy tells that it is not what was saved.
    Store().SetString("PlayerProfile1", engine::ReplaceAll(Store().GetString("PlayerProfile1"), "\"Bo\"", "\"Bx\""));
    Reload();
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Ada", "Bo", "Cy"));
    // The list was not cleared, so this is the earlier alert and one more.
    EXPECT_EQ(alerts.size(), 2);

    // With the copy damaged too, the slot starts blank, and the player hears that as well.
    alerts.clear();
    for (const char* key : {"PlayerProfile1", "PlayerProfile1Copy"}) Store().SetString(key, "worse");
    Reload();
    EXPECT_THAT(Profile().GetSlotsNames(), ElementsAre("Ada", "#blank_slot_name", "Cy"));
    EXPECT_THAT(alerts, ElementsAre("saves_profile_lost"));
    // This is the third damaged load, and the number has gone from _1 to _3, so a newly kept text
    // does not replace an earlier one.
    EXPECT_EQ(Store().GetString("UnreadablePlayerProfile1_3"), "worse");
    TakeErrors();

    // A copy damaged alone costs nothing, and the next save mends it.
    Profile().Save();
    Store().SetString("PlayerProfile1Copy", "worse");
    Reload();
    // The one alert is still the loss reported above; the damaged copy has added none.
    EXPECT_THAT(alerts, testing::SizeIs(1));
    Profile().Save();
    // The copy may carry something in front of the profile's text, so the end is what is compared.
    EXPECT_THAT(Store().GetString("PlayerProfile1Copy"), testing::EndsWith(Store().GetString("PlayerProfile1")));
}

}  // namespace
