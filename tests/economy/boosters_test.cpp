/*
 * Checks boosters in two places: the slot that activates one during a level, and the popup where
 * one is chosen beforehand. The fixture puts a booster in the profile, makes it current in the
 * manager and binds the slot to it; the tests then let game time pass and read the manager's flags
 * and the count still held.
 */
#include "engine/widgets/button.h"

#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/boosters_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "support/game/small_story_screens.h"

namespace {

class Boosters : public SmallStoryScreensTest {
protected:
    void SetUp() override {
        Start(Edition::FreeToPlay);
        slot = engine::Instantiate(engine::Templates::Load<BoosterObject>("small_story/parts/booster"));
    }

    static BoosterManager& Manager() { return *M::BoosterManager(); }
    // SetUp must have made the slot already. The booster is held and set in the manager before
    // Init binds the slot to the same id.
    void Choose(const std::string& id, int held) {
        Profile().AddBooster(id, held);
        Manager().SetBooster(id);
        slot->Init(id, {}, true, true, false);
    }

    Handle<BoosterObject> slot;
};

TEST_F(Boosters, ValuesCountOnlyWhileTheBoosterIsActivated) {
    Choose("skates", 1);
    EXPECT_TRUE(Manager().GetBoolValue("spawnActive"));
    // Without activation the value passed in comes back unchanged.
    EXPECT_EQ(Manager().ManageValue("gameplaySpeed", 2.5f), 2.5f);
    slot->Activate();
    EXPECT_FALSE(Manager().GetBoolValue("spawnActive"));
    EXPECT_EQ(Manager().GetValue("gameplaySpeed"), 1);
    // Keys are case-sensitive, and an unknown one gives 0.
    EXPECT_EQ(Manager().GetValue("GameplaySpeed"), 0);
    EXPECT_EQ(Manager().GetValue("gameplaySpeed", slot->GetObject()), 0) << "only operatives are sped up";
}

TEST_F(Boosters, TheDurationWaitsForAPauseAndAfterTheCooldownOnlyAHeldOneIsTaken) {
    Choose("skates", 2);
    slot->Activate();
    M::LM()->MainGameplay()->SetIsPaused(true);
    // These three seconds must not count: the full two of the duration are still left afterwards.
    game->RunSeconds(3);
    M::LM()->MainGameplay()->SetIsPaused(false);
    EXPECT_NEAR(game->RunUntil([] { return !Manager().BoosterActivated; }), 2, 0.05);
    slot->Activate();
    EXPECT_EQ(Profile().GetBoosterCount("skates"), 1) << "it is cooling down";
    EXPECT_NEAR(game->RunUntil([] { return !Manager().BoosterOnCooldown; }), 1, 0.05);

    slot->Activate();
    slot->ForceDurationEnd();
    EXPECT_FALSE(Manager().BoosterActivated);
    // Outlasts the one-second cooldown, so the next activation fails only because none is held.
    game->RunSeconds(1.1f);
    slot->Activate();
    EXPECT_FALSE(Manager().BoosterActivated || Manager().BoosterOnCooldown);
    EXPECT_EQ(Profile().GetBoosterCount("skates"), 0);
}

TEST_F(Boosters, OneWithoutDurationOrCooldownLeavesAtOnce) {
    Choose("broom", 1);
    slot->Activate();
    EXPECT_FALSE(Manager().CurrentBooster);
    EXPECT_TRUE(M::LM()->anyBoosterWasUsed);
    EXPECT_TRUE(Manager().CheckIfUsed("broom"));
}

TEST_F(Boosters, TheChoiceTogglesHeldOnesAndSendsThePlayerToTheShopForOthers) {
    Profile().AddBooster("skates", 1);
    std::string chosen;
    BoostersPopup& popup = *M::UI()->boostersPopup;
    popup.Open("TM", {this, [&](const std::string& id) { chosen = id; }}, "ui_ok");
    const auto press = [&](const char* id) { Click(popup.GetBoosterObjectByName(id)->GetObject()->Find("button")); };

    // Pressing a held booster toggles it. The odd number of presses leaves skates selected, and
    // that choice must survive the presses on cake and broom.
    for (const bool selected : {true, false, true}) {
        press("skates");
        EXPECT_EQ(popup.confirmButton->Interactable(), selected);
    }
    press("cake");
    EXPECT_FALSE(IsOpen("shopPopup")) << "it is still locked";
    press("broom");
    EXPECT_TRUE(IsOpen("shopPopup"));
    Click("boostersPopup/confirmButton");
    EXPECT_EQ(chosen, "skates");
}

}  // namespace
