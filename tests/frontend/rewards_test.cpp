/*
 * Plays the map and the chapters in a simulated game and checks that a gift pays out once, or not
 * at all when nothing was earned. Scenarios that need a quiet screen first mark crown rewards and
 * unlock animations as done in the profile, then go to the map menu before they tap. The payout is
 * read as the difference in money before and after, and the reward popup's open state tells
 * whether a gift was shown.
 */
#include <gmock/gmock.h>

#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "economy/rewards/reward_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "ui/ui_manager.h"

namespace {

// Adds both currencies, so a gift counts whichever of the two it is paid in.
int Wealth() { return M::PP()->GetVirtualCurrency() + M::PP()->GetPremiumCurrency(); }

// The gift is on the location panel above the bar and on the episode's card in the chapters.
TEST(MapRewards, ADoubleTapOnTheEpisodesGiftPaysOnce) {
    const auto gainFrom = [](bool onTheCard, int taps) {
        // Each call plays its own game, so the payout of the one-tap run does not carry over into
        // the two-tap run and the two gains can be compared.
        MapVisit game(Edition::FreeToPlay, "4_1");
        for (const std::string& level : PlayerProfile::GetEpisodeLevels("episode_1"))
            M::PP()->GetLevelData(level)->stars = {0, 1, 2};
        M::PP()->AddRewardedEpisodeCrown("episode_0");
        M::PP()->AddAnimationUnlockPlayed("episode_1");  // no banner and no unlocking in the way
        game.GoTo(ContentType::MapMenu);
        game.TapAndSettle(onTheCard ? "Chapters" : "CafeMarker/Sign");
        const int before = Wealth();
        for (int tap = 0; tap < taps; ++tap)
            game.Tap(onTheCard ? "episode_1_name/Card/Progress/Bar/Reward" : "Stars/Reward");
        game.RunSeconds(2);
        EXPECT_TRUE(M::UI()->rewardPopup->isOpen);
        return Wealth() - before;
    };
    for (const bool onTheCard : {false, true}) {
        SCOPED_TRACE(onTheCard ? "on the card" : "above the bar");
        const int once = gainFrom(onTheCard, 1);
        EXPECT_GT(once, 0);
        EXPECT_EQ(gainFrom(onTheCard, 2), once);
    }
}

TEST(MapRewards, TheCrownRewardFollowsItsBannerAndIsPaidOnce) {
    MapVisit game(Edition::FreeToPlay, "2_5");
    game.Tap("Chapters");
    // RunUntil gives back the time that passed, so the popup has to open between 1.6 and 2.0
    // seconds after the tap.
    EXPECT_NEAR(game.RunUntil([] { return M::UI()->rewardPopup->isOpen; }, 4), 1.8f, 0.2f);
    const int paid = Wealth();
    game.GoTo(ContentType::MapMenu);
    game.Tap("Chapters");
    game.RunSeconds(3);
    EXPECT_FALSE(M::UI()->rewardPopup->isOpen);
    EXPECT_EQ(Wealth(), paid);
}

// Nothing to earn is not everything earned.
TEST(MapRewards, AnEpisodeWithNoStarsToEarnHasAnEmptyBarAndNoGift) {
    MapVisit game(Edition::FreeToPlay, "4_1");
    M::PP()->AddRewardedEpisodeCrown("episode_0");
    M::PP()->AddAnimationUnlockPlayed("episode_1");
    game.GoTo(ContentType::MapMenu);
    game.TapAndSettle("Chapters");
    // Feeds the panel a progress of 0 out of 0 directly, a case that must not be taken for a full
    // bar.
    Game::Find<EpisodePanel>("episode_1_name")->Init({.id = "episode_1", .stars = {0, 0}, .unlocked = true});
    EXPECT_EQ(Game::Find<engine::Slider>("episode_1_name/Card/Progress/Bar")->Value(), 0);
    EXPECT_EQ(Game::Find<engine::Text>("episode_1_name/Card/Progress/Bar/Count")->GetText(), "0/0");

    const int before = Wealth();
    game.Tap("episode_1_name/Card/Progress/Bar/Reward");
    game.RunSeconds(2);
    EXPECT_FALSE(M::UI()->rewardPopup->isOpen);
    EXPECT_EQ(Wealth(), before);
    EXPECT_FALSE(M::PP()->IsEpisodeAlreadyRewarded("episode_1"));
}

}  // namespace
