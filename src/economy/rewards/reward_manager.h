#pragma once

#include "engine/engine.h"

#include "economy/purchase_manager.h"
#include "economy/rewards/player_reward.h"

class FlyingObject;

/// Grants the rewards of the purchases table, shows them, and flies their icons to the currency bar.
class RewardManager : public engine::Component {
public:
    /// Its amount is a number of minutes.
    static constexpr const char* kInfiniteLivesCode = "InfiniteLHearts";

    void Describe(engine::Fields& fields) override;
    /// There is nothing to prepare: each flight makes its own waits.
    void Init() {}

    // A row of the table, named by a part of its type and by its id. Callers show it first and then grant it.
    void RewardPlayerUI(const std::string& rewardSheetType, const std::string& rewardId, Action onSuccess,
                        Action onCloseAction, bool animateRewards, const std::string& rewardHeader,
                        const std::string& rewardDescription = {});
    void RewardPlayerData(const std::string& rewardSheetType, const std::string& rewardId);

    /// Without `getBoosterCount`, each booster entry gives just one.
    void AddRewardData(const RewardContent& content, const std::string& sourceType, const std::string& source,
                       bool refreshCurrencyCanvas = false, bool getBoosterCount = true);

    // Showing
    std::vector<PlayerReward> GetRewardsByContent(const RewardContent& content) const;
    /// One view for every raw entry; only the two currencies get an icon.
    std::vector<PlayerReward> DecodeContentToSprite(const std::vector<std::string>& text) const;
    /// "+90m" or "+2h".
    static std::string FormatInfiniteLives(int minutes);
    void AnimateRewards(const std::vector<PlayerReward>& rewards, Vec3 positionFrom);
    int GetFlyingObjectsToSpawnLimit(RewardType rewardType) const;

    float timeBetweenSendingRewards = 0.1f;
    Handle<FlyingObject> flyingRewardPrefab;
    int boosterMaxToSpawn = 0;
    int virtualCurrencyMaxToSpawn = 0;
    int premiumCurrencyMaxToSpawn = 0;
    int infiniteLifesMaxToSpawn = 0;
};
