#pragma once

#include "engine/engine.h"

#include "goals/achievements/achievement.h"

/// The achievements of the edition being played.
class AchievementsConfig : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Init();
    bool Initialized() const { return _initialized; }
    /// Takes their progress from the selected profile.
    void LoadAchievements();

    Handle<engine::Object> PremiumAchievements() const { return _premiumAchievements; }
    Handle<engine::Object> F2PAchievements() const { return _f2pAchievements; }

    std::vector<Handle<Achievement>> achievements;

private:
    Handle<engine::Object> _premiumAchievements;
    Handle<engine::Object> _f2pAchievements;
    bool _initialized = false;
};
