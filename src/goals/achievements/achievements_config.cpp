#include "goals/achievements/achievements_config.h"

#include "core/c.h"

void AchievementsConfig::Describe(engine::Fields& fields) {
    fields("premiumAchievements", _premiumAchievements, engine::optional);
    fields("f2pAchievements", _f2pAchievements, engine::optional);
}

void AchievementsConfig::Init() {
    const engine::Object* set = C::IF_ENABLE_FREE_TO_PLAY ? _f2pAchievements : _premiumAchievements;
    achievements = (set ? set : GetObject())->GetComponents<Achievement>();
    for (const auto& achievement : achievements) achievement->Init();
    _initialized = true;
}

void AchievementsConfig::LoadAchievements() {
    for (const auto& achievement : achievements) achievement->LoadFromProfile();
}
