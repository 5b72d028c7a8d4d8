#include <gmock/gmock.h>

#include "economy/rewards/reward_popup.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "ui/ui_manager.h"

namespace {

int Wealth() { return M::PP()->GetVirtualCurrency() + M::PP()->GetPremiumCurrency(); }

TEST(MapRewards, ADoubleTapOnTheEpisodesGiftPaysOnce) {
    const auto gainFrom = [](int taps) {
        MapVisit game(Edition::FreeToPlay, "4_1");
        for (const std::string& level : M::PP()->GetLevelsOnLocationGroup("location_name_1"))
            M::PP()->GetLevelData(level)->stars = {0, 1, 2};
        game.TapAndSettle("CafeMarker/Sign");
        const int before = Wealth();
        for (int tap = 0; tap < taps; ++tap) game.Tap("Stars/Reward");
        game.RunSeconds(2);
        EXPECT_TRUE(M::UI()->rewardPopup->isOpen);
        return Wealth() - before;
    };
    const int once = gainFrom(1);
    EXPECT_GT(once, 0);
    EXPECT_EQ(gainFrom(2), once);
}

TEST(MapRewards, TheCrownRewardFollowsItsBannerAndIsPaidOnce) {
    MapVisit game(Edition::FreeToPlay, "2_5");
    game.Tap("Chapters");
    EXPECT_NEAR(game.RunUntil([] { return M::UI()->rewardPopup->isOpen; }, 4), 1.8f, 0.2f);
    const int paid = Wealth();
    game.GoTo(ContentType::MapMenu);
    game.Tap("Chapters");
    game.RunSeconds(3);
    EXPECT_FALSE(M::UI()->rewardPopup->isOpen);
    EXPECT_EQ(Wealth(), paid);
}

}  // namespace
