#pragma once

#include "engine/engine.h"

#include "goals/achievements/achievement.h"

/// The achievements of the edition being played.
class AchievementsConfig : public engine::Component {
public:
    /// Amounts by the icon of their currency or booster.
    using Rewards = engine::OrderedMap<Asset<engine::Sprite>, int>;

    void Describe(engine::Fields& fields) override;

    void Init();
    bool Initialized() const { return _initialized; }
    /// Takes their progress from the selected profile.
    void LoadAchievements();
    void FixAchievements();

    // The free-to-play edition's rewards
    /// By stage index, from 0. Empty for a stage that has none.
    Rewards GetAchievementRewards(int stage);
    /// By stage number, from 1.
    static Rewards LoadAchievementsRewardFromSheets(int stage);
    bool IsAnyUnclaimedAchievement() const;

    Handle<engine::Object> PremiumAchievements() const { return _premiumAchievements; }
    Handle<engine::Object> F2PAchievements() const { return _f2pAchievements; }

    std::vector<Handle<Achievement>> achievements;

private:
    Handle<engine::Object> _premiumAchievements;
    Handle<engine::Object> _f2pAchievements;
    /// Read on first use, since the tables load after the configuration.
    std::array<Rewards, 3> _stageRewards;
    bool _initialized = false;
};
