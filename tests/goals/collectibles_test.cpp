/*
 * Plays the collectibles and posters screens through simulated taps, then checks saved progress,
 * goals and reported events against what the screens show. The fixture builds a new game for each
 * test, and its helpers move between the map and the collectibles screen or buy a piece by its
 * sign. The last test needs no screen and calls a spawner component directly.
 */
#include "engine/render/sprite_renderer.h"

#include "economy/payment/purchase_popup.h"
#include "goals/achievements/story_achievement.h"
#include "goals/collectibles/collectible.h"
#include "goals/collectibles/collectibles_menu.h"
#include "goals/collectibles/random_object_spawner.h"
#include "goals/goals_visit.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"

namespace {

class Flat : public testing::Test {
protected:
    void Enter() {
        game.Tap("Features/Collectibles");
        game.RunUntilContent(ContentType::Collectibles);
    }
    void Leave() {
        game.Tap("ToMap");
        game.RunUntilContent(ContentType::MapMenu);
    }
    // Returns right after the confirm tap, without waiting for what follows, so a caller that
    // wants the purchase to play out must run the game on itself.
    void Buy(const std::string& name) {
        game.TapAndSettle(name + "/Sign");
        game.Tap(M::UI()->PurchasePopup->confirmButton);
    }
    static bool IsOnSale(const std::string& name) { return Game::Find(name)->Find("Sign")->IsActive(); }

    GoalsVisit game{Edition::Premium, "1_3", {}, GoalsVisit::UsePublisher};
};

TEST_F(Flat, BuyingSpendsThePriceAndPutsTheChildrenOnSaleForGood) {
    M::PP()->AddPremiumCurrency(5, "Test", "");
    Enter();
    game.Photograph("flat_bare");
    EXPECT_FALSE(IsOnSale("Armchair"));
    Buy("Rug");
    game.RunSeconds(2);
    Buy("Crates");
    game.RunSeconds(2);
    game.Photograph("flat_begun");
    // 5 coins were granted and 2 remain, so Rug and Crates cost 3 together.
    EXPECT_EQ(M::UI()->collectiblesMenu->coinsCount->GetText(), "2");
    EXPECT_TRUE(IsOnSale("Armchair") && IsOnSale("Stove"));
    EXPECT_FALSE(Game::Find<engine::SpriteRenderer>("Crates/Picture")->IsEnabled());
    EXPECT_EQ(game.Reported("metagame_purchase"), 2);

    game.TapAndSettle("TeaTable/Sign");
    game.Photograph("flat_locked");
    EXPECT_FALSE(M::UI()->PurchasePopup->confirmButton->Interactable());

    game.Relaunch();
    // Asked before Enter(), so the answer can't depend on this test having reopened the screen.
    EXPECT_EQ(M::PP()->GetCheapestCollectiblePrice(), 2) << "the dust sheet, in the last branch";
    Enter();
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), 2);
    EXPECT_TRUE(IsOnSale("Armchair") && !IsOnSale("Rug") && !IsOnSale("Lamp"));
}

TEST_F(Flat, TheLastPurchaseCountsEvenIfThePlayerLeavesDuringItsAnimation) {
    Enter();
    // The pieces are found as live objects, so the screen must be open first. Buying them directly
    // leaves Lamp as the sole piece unsold.
    for (const auto& piece : engine::FindAllOfType<Collectible>()) {
        if (piece->Name() != "Lamp") M::PP()->PurchaseCollectible(piece->Name());
    }
    M::PP()->AddPremiumCurrency(6, "Test", "");
    Leave();
    Enter();
    game.Photograph("flat_full");
    Buy("Lamp");
    // No RunSeconds after Buy, unlike the first test: the purchase has to count although its
    // animation gets no time to finish.
    M::MM()->PlayContent(ContentType::MapMenu, ContentType::Collectibles, false);
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_TRUE(game.Goal("ach_flat").Complete());
    EXPECT_EQ(M::PP()->GetCheapestCollectiblePrice(), Collectible::kNoPrice);
}

TEST_F(Flat, ThePosterOfASkippedSceneHangsThereAndIsSeenAfterASecond) {
    // The 60 in the duration column far outlasts the one second played, so the poster row after it
    // is left for Skip() to grant.
    OverrideSheet("Bare1", "Intro 3",
                  {"#event|#arg|#duration", "FADEIN||0.1", "CAMERA||60", "ACHIEVEMENT|poster_tart|"});
    game.StartLevel("1_3", 0, TimelineType::Intro);
    game.RunSeconds(1);
    engine::FindOfType<Timeline>()->Skip();
    game.RunSeconds(2);
    game.GoTo(ContentType::MapMenu);
    Enter();
    game.Tap("Posters");
    game.RunUntil([] { return engine::FindByName("TartPoster/Unlocked"); }, 5);
    EXPECT_FALSE(engine::FindByName("SoupPoster/Unlocked"));
    EXPECT_TRUE(M::PP()->GetSeenAchievements(true).empty());
    // Nothing counts as seen when the poster first appears; 1.1 seconds takes it just past the
    // one-second mark.
    game.RunSeconds(1.1f);
    game.Photograph("posters");
    game.Tap("ToFlat");
    game.RunUntilContent(ContentType::Collectibles);

    for (const auto& poster : M::CFG()->storyAchievementsConfig->storyAchievements) poster->Score(1, false);
    EXPECT_TRUE(game.Goal("ach_posters").Complete());
    game.KillAndRestart();
    game.RunUntilContent(ContentType::MainMenu);
    // Scoring the other posters completed the goal but did not mark them seen, since the posters
    // screen was already closed.
    EXPECT_THAT(M::PP()->GetSeenAchievements(true), testing::ElementsAre("StoryAchievementposter_tart"));
    game.GoTo(ContentType::StoryAchievements);
    game.Photograph("posters_full");
}

TEST_F(Flat, ARandomObjectShowsOnceAVisitByItsChance) {
    const auto thing = engine::Object::Create("Thing");
    const auto spawner = thing->AddComponent<RandomObjectSpawner>();
    // Chances at or beyond 0 and 1 make the outcome certain. The two "always" entries share a
    // name, so the first call yields one object and the second none, because shown already holds
    // that name.
    spawner->randomObjects = {{"never", thing, -0.2f}, {"always", thing, 1.5f}, {"always", thing, 1}};
    std::vector<std::string> shown;
    EXPECT_EQ(spawner->GetRandomObjects(shown).size(), 1u);
    EXPECT_TRUE(spawner->GetRandomObjects(shown).empty());
    EXPECT_THAT(shown, testing::ElementsAre("always"));
}

}  // namespace
