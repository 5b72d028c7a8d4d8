/*
 * Gathers the achievements of the edition in play and looks up what their stages pay. Init picks
 * the set and starts each achievement; loading and fixing walk the list that it fills, so Init
 * comes first. Rewards are read from the in-game purchases sheet, keyed by icon, and kept per
 * stage once found.
 */
#include "goals/achievements/achievements_config.h"

#include "engine/render/sprite.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/boosters/booster_data.h"
#include "economy/boosters/booster_manager.h"
#include "economy/purchase_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"

namespace {

// Boosters are tried before the two currency codes. An unknown key gives null, and the caller then
// leaves that item out.
Asset<engine::Sprite> RewardIcon(const std::string& key) {
    if (const auto booster = BoosterManager::GetBoosterData(key)) return booster->Icon();
    PurchaseManager& purchases = *M::PurchaseManager();
    if (key == PurchaseManager::COMMON_CURRENCY_CODE) return purchases.GetSpriteForCurrency(PriceCurrency::Virtual);
    if (key == PurchaseManager::PREMIUM_CURRENCY_CODE) return purchases.GetSpriteForCurrency(PriceCurrency::Premium);
    return nullptr;
}

}  // namespace

void AchievementsConfig::Describe(engine::Fields& fields) {
    fields("premiumAchievements", _premiumAchievements, engine::optional);
    fields("f2pAchievements", _f2pAchievements, engine::optional);
}

void AchievementsConfig::Init() {
    // An edition with no set of its own falls back to the achievements on this component's own
    // object.
    const engine::Object* set = C::IF_ENABLE_FREE_TO_PLAY ? _f2pAchievements : _premiumAchievements;
    achievements = (set ? set : GetObject())->GetComponents<Achievement>();
    for (const auto& achievement : achievements) achievement->Init();
    _initialized = true;
}

void AchievementsConfig::LoadAchievements() {
    for (const auto& achievement : achievements) achievement->LoadFromProfile();
}

void AchievementsConfig::FixAchievements() {
    for (const auto& achievement : achievements) achievement->Fix();
}

AchievementsConfig::Rewards AchievementsConfig::GetAchievementRewards(int stage) {
    if (!engine::IsIndexOf(_stageRewards, stage)) return {};
    Rewards& rewards = _stageRewards[stage];
    // Index 0 reads the row "achievement_reward_1". An empty result is not kept as final: the next
    // call looks again, so asking before the sheet has loaded does no lasting harm.
    if (rewards.empty()) rewards = LoadAchievementsRewardFromSheets(stage + 1);
    return rewards;
}

AchievementsConfig::Rewards AchievementsConfig::LoadAchievementsRewardFromSheets(int stage) {
    const auto& sheet = M::MM()->InGamePurchasesSheet();
    const InGamePurchasesSheetData* row =
        sheet ? sheet->rows.Find(fmt::format("achievement_reward_{}", stage)) : nullptr;
    if (!row || row->type != "achievement_reward") return {};

    Rewards rewards;
    for (const auto& [key, amount] : PurchaseManager::DecodeContentToString(row->content)) {
        // Adding, not assigning, sums entries that share an icon.
        if (const Asset<engine::Sprite> icon = RewardIcon(key)) rewards[icon] += amount;
    }
    return rewards;
}

bool AchievementsConfig::IsAnyUnclaimedAchievement() const {
    return std::ranges::any_of(achievements, [](const auto& achievement) { return achievement->HasRewardToClaim(); });
}
