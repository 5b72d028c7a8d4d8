/*
 * Checks what earns score and what the score brings: stars, customer values, series bonuses and
 * the critter. The tests boot a scripted level, mostly kept open by one long wait, and then call
 * the gameplay object directly instead of tapping. Events are collected by handlers subscribed
 * after the start and before the first call that could raise them. Expected values rest on the
 * star limits of 100, 200 and 300 and on the item points that ScriptedLevel writes.
 */
#include "data/balance/balance_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/props/critter.h"
#include "level/world/stations/interaction_type.h"
#include "scripted_level.h"

namespace {

class ScoringTest : public ScriptedLevel {
protected:
    // Boots a new level, so the score starts from zero at each call. No frame runs between the
    // additions and the return, so a star has to be announced within AddScore itself.
    std::vector<int> StarsFor(Edition edition, const std::vector<int>& additions) {
        Start({.edition = edition, .gameplay = {kLongWait}});
        std::vector<int> stars;
        M::EM()->StarReached.Subscribe(this, [&](int star) { stars.push_back(star); });
        for (const int amount : additions) Gameplay()->AddScore(amount);
        return stars;
    }
};

TEST_F(ScoringTest, StarsFollowTheEdition) {
    EXPECT_EQ(StarsFor(Edition::Premium, {99}), std::vector<int>{});
    // 100 reaches the first star, and the total of 199 stays one short of the second.
    EXPECT_EQ(StarsFor(Edition::Premium, {100, 99}), std::vector{1});
    // A single addition can pass several limits; the stars are still announced one by one, in
    // rising order, and the 500 on top adds none.
    EXPECT_EQ(StarsFor(Edition::Premium, {300, 500}), (std::vector{1, 2, 3}));
    EXPECT_EQ(StarsFor(Edition::FreeToPlay, {299}), std::vector<int>{});
    // Here only the limit of 300 counts: 299 gives nothing, one more point brings star 3 without 1
    // and 2, and 800 brings nothing new.
    EXPECT_EQ(StarsFor(Edition::FreeToPlay, {299, 1, 500}), std::vector{3});
}

TEST_F(ScoringTest, ACustomerPaysForItsOrdersAndItsHearts) {
    Start({.gameplay = {"ORDER||Otter|TABLE|Tea & Tart", kLongWait}});
    // Start returns before the ORDER row has taken effect; these frames bring in the customer that
    // at(0) asks for.
    game->RunFrames(2);
    // Modifiers are added to the balance, so passing the target minus the current value lands on
    // 10 and 0.51 whatever the shipped balance says.
    M::BM()->SetModifiers(
        {{"scorePerHeart", 10 - M::BM()->ScorePerHeart()},
         {"orderSequenceScoreMultiplierIncrement", 0.51f - M::BM()->OrderSequenceScoreMultiplierIncrement()},
         {"extraTipForItem@Tea", 3.9f}});
    const Handle<Customer> customer = M::OM()->customers.at(0);
    // Tea's 10 points, its tip of 3.9 cut to 3, and Tart as second in the sequence: 20 times 1.51
    // is 30.2, taken up to 31.
    constexpr int kOrders = 10 + 3 + 31;
    // At 10 points a heart, 3.075 counts as three and a half hearts and 3.2 already as four, so
    // this is not rounding to the nearest half.
    for (const auto& [satisfaction, hearts] : {std::pair{0.f, 0}, {3.f, 30}, {3.075f, 35}, {3.2f, 40}, {5.f, 50}}) {
        customer->satisfaction = satisfaction;
        EXPECT_EQ(Gameplay()->GetCustomerValue(customer), kOrders + hearts) << satisfaction;
    }
}

TEST_F(ScoringTest, OnlyUnbrokenSeriesOfServicesAndCleaningsEarnABonus) {
    Start({.gameplay = {kLongWait}});
    std::vector<int> bonuses;
    M::EM()->BonusEarned.Subscribe(this, [&](BonusType, int, int amount) { bonuses.push_back(amount); });
    using enum InteractionType;
    // The second and third Service pay one and two steps over the base. Cleaning breaks the
    // series, the Service after it stands alone, and a pair of Checkouts pays nothing.
    for (const InteractionType type : {Service, Service, Service, Cleaning, Service, Checkout, Checkout}) {
        Gameplay()->CheckInteractionSeries(type);
        Gameplay()->CheckSeriesBonus(type, Harness::Find("Table1"));
    }
    const int base = static_cast<int>(M::BM()->SeriesBonusBase());
    const int step = static_cast<int>(M::BM()->SeriesBonusIncrement());
    EXPECT_EQ(bonuses, (std::vector{base + step, base + 2 * step}));
    EXPECT_EQ(Gameplay()->score(), 2 * base + 3 * step);
}

TEST_F(ScoringTest, TheCritterComesAndGoesUntilItIsTapped) {
    Start({.edition = Edition::FreeToPlay, .flags = "C", .gameplay = {kLongWait}});
    const Handle<Critter> snail = Find<Critter>("Snail");
    EXPECT_NEAR(game->RunUntil([&] { return snail->visible; }), M::BM()->CritterHideTime(), 0.5);
    game->RunUntil([&] { return !snail->visible; });
    game->RunUntil([&] { return snail->visible; });

    // Enough for the star, yet the level stays open until the snail is found.
    Gameplay()->AddScore(300);
    EXPECT_FALSE(M::LM()->IsLevelCompleted());
    int announced = 0;
    M::EM()->CritterFound.Subscribe(this, [&] { ++announced; });
    Gameplay()->OnCritterClicked();
    // The second tap must neither pay the bonus nor announce the find again.
    Gameplay()->OnCritterClicked();
    EXPECT_TRUE(M::LM()->IsLevelCompleted());
    EXPECT_EQ(Gameplay()->score(), 300 + M::BM()->CritterBonus());
    // Long enough for a late announcement or a return of the snail to show up.
    game->RunSeconds(40);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(snail->visible);
}

// A snail still out as the shift ends goes back in: it could no longer be caught, and would sit through the story and
// the results that follow.
TEST_F(ScoringTest, TheCritterGoesBackInAsTheShiftEnds) {
    Start({.flags = "C", .gameplay = {"CRITTER||Snail||instantShow dontHide", "STOCKER|4"}, .outro = {kLongWait}});
    const Handle<Critter> snail = Find<Critter>("Snail");
    // Without this wait the checks at the end would also pass for a snail that had never come out.
    game->RunUntil([&] { return snail->visible; });
    // Reaches the first star, as the outro plays only after a win.
    Gameplay()->AddScore(100);
    RunUntilStep(TimelineType::Outro);
    game->RunSeconds(1);
    EXPECT_FALSE(snail->visible);
    EXPECT_FALSE(snail->TakesTaps());
}

}  // namespace
