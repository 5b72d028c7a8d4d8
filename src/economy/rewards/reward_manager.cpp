/*
 * Grants rewards and shows them, as two separate jobs: RewardPlayerData changes the profile, while
 * RewardPlayerUI only fills and opens the popup, so a caller that wants both has to call both.
 * Each finds the table row by id, checks its type and decodes its content into amounts by key. For
 * display, a key and its amount become an icon, a text and a target position, from which
 * AnimateRewards can send flying copies.
 */
#include "economy/rewards/reward_manager.h"

#include "engine/render/sprite.h"

#include "core/extensions.h"
#include "economy/boosters/booster_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/rewards/reward_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/effects/flying_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kMinutesPerHour = 60;
// Applies to RewardType::None, the one type without a limit of its own.
constexpr int kDefaultSpawnLimit = 10;

// Gives null when there is no sheet, no row with this id or a row of another type; callers do not
// tell these apart. The pointer refers to the sheet's own row, so it must not outlive it.
const InGamePurchasesSheetData* FindReward(const std::string& type, const std::string& id) {
    const auto& sheet = M::MM()->InGamePurchasesSheet();
    const InGamePurchasesSheetData* row = sheet ? sheet->rows.Find(id) : nullptr;
    return row && engine::HasText(row->type, type) ? row : nullptr;
}

/// Without an icon when the key names no currency.
PlayerReward CurrencyReward(const std::string& key, const std::string& quantity) {
    const auto& bar = M::UI()->currencyCanvas;
    if (key == PurchaseManager::COMMON_CURRENCY_CODE) {
        return {M::PurchaseManager()->GetSpriteForCurrency(PriceCurrency::Virtual), quantity,
                bar->GetVirtualCurrencyPosition(), RewardType::VirtualCurrency};
    }
    if (key == PurchaseManager::PREMIUM_CURRENCY_CODE) {
        return {M::PurchaseManager()->GetSpriteForCurrency(PriceCurrency::Premium), quantity,
                bar->GetPremiumCurrencyObjectPosition(), RewardType::PremiumCurrency};
    }
    return {.rewardQuantity = quantity};
}

PlayerReward InfiniteLivesReward(int minutes) {
    const std::string icon = fmt::format("{}/{}", C::CURRENCY_IMAGE_PATH, C::HEART_IMAGE_PATH);
    return {engine::Resources::Load<engine::Sprite>(icon), RewardManager::FormatInfiniteLives(minutes),
            M::UI()->currencyCanvas->GetPlayerLivesObjectPosition(), RewardType::InfiniteLife};
}

// Tries boosters first, then infinite lives, and treats the rest as a currency. An unknown key
// thus comes back without an icon.
PlayerReward RewardFor(const std::string& key, int amount) {
    if (const auto booster = BoosterManager::GetBoosterData(key)) {
        // Boosters get a default position instead of a place on the currency bar.
        return {booster->Icon(), std::to_string(amount), Vec3(), RewardType::Booster};
    }
    if (key == RewardManager::kInfiniteLivesCode) return InfiniteLivesReward(amount);
    return CurrencyReward(key, std::to_string(amount));
}

}  // namespace

void RewardManager::Describe(engine::Fields& fields) {
    fields("timeBetweenSendingRewards", timeBetweenSendingRewards);
    // May be left unset, in which case AnimateRewards does nothing.
    fields("flyingRewardPrefab", flyingRewardPrefab, engine::optional);
    fields("boosterMaxToSpawn", boosterMaxToSpawn);
    fields("virtualCurrencyMaxToSpawn", virtualCurrencyMaxToSpawn);
    fields("premiumCurrencyMaxToSpawn", premiumCurrencyMaxToSpawn);
    fields("infiniteLifesMaxToSpawn", infiniteLifesMaxToSpawn);
}

void RewardManager::RewardPlayerUI(const std::string& rewardSheetType, const std::string& rewardId, Action onSuccess,
                                   Action onCloseAction, bool animateRewards, const std::string& rewardHeader,
                                   const std::string& rewardDescription) {
    std::vector<PlayerReward> rewards;
    // Without a matching row the list stays empty, yet the popup still opens and onSuccess still
    // runs.
    if (const auto* row = FindReward(rewardSheetType, rewardId)) {
        rewards = GetRewardsByContent(PurchaseManager::DecodeContentToString(row->content));
    }
    RewardPopup& popup = *M::UI()->rewardPopup;
    popup.Init(std::move(rewards), std::move(onCloseAction), animateRewards);
    // The header is a translation key, whereas the description is shown as passed in.
    popup.Open(M::LANG()->Item(rewardHeader), rewardDescription);
    // Runs as soon as the popup has been opened; what should wait for its closing belongs in
    // onCloseAction.
    onSuccess();
}

void RewardManager::RewardPlayerData(const std::string& rewardSheetType, const std::string& rewardId) {
    if (const auto* row = FindReward(rewardSheetType, rewardId)) {
        AddRewardData(PurchaseManager::DecodeContentToString(row->content), row->type, row->id);
    }
}

void RewardManager::AddRewardData(const RewardContent& content, const std::string& sourceType,
                                  const std::string& source, bool refreshCurrencyCanvas, bool getBoosterCount) {
    PlayerProfile& profile = *M::PP();
    // A key that is neither a booster, a currency nor the infinite lives code is passed over
    // without a message.
    for (const auto& [key, amount] : content) {
        if (BoosterManager::GetBoosterData(key)) {
            // Without getBoosterCount each kind adds a single booster, whatever its amount: an
            // entry of 5 grants 1.
            profile.AddBooster(key, getBoosterCount ? amount : 1);
        } else if (key == PurchaseManager::COMMON_CURRENCY_CODE) {
            profile.AddVirtualCurrency(amount, sourceType, source);
        } else if (key == PurchaseManager::PREMIUM_CURRENCY_CODE) {
            profile.AddPremiumCurrency(amount, sourceType, source);
        } else if (key == kInfiniteLivesCode) {
            profile.GrantInfiniteLives(amount);
            if (refreshCurrencyCanvas) M::UI()->currencyCanvas->Refresh();
        }
    }
}

std::vector<PlayerReward> RewardManager::GetRewardsByContent(const RewardContent& content) const {
    std::vector<PlayerReward> rewards;
    for (const auto& [key, amount] : content) {
        // Drops what has no icon, which covers unknown keys as well as pictures that could not be
        // found. Only the display is affected, since AddRewardData works from the content itself.
        if (PlayerReward reward = RewardFor(key, amount); reward.rewardIcon) rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Unlike GetRewardsByContent, this keeps one result per entry, in order, even without an icon, and
// does not add up repeated keys. Boosters and infinite lives are not recognised here.
std::vector<PlayerReward> RewardManager::DecodeContentToSprite(const std::vector<std::string>& text) const {
    std::vector<PlayerReward> rewards;
    for (const std::string& entry : text) {
        std::vector<std::string> parts = engine::Split(entry, '_');
        // Guarantees a second part, so "CC" alone yields an empty quantity instead of reading past
        // the end. Further parts are cut off.
        parts.resize(2);
        rewards.push_back(CurrencyReward(parts[0], parts[1]));
    }
    return rewards;
}

std::string RewardManager::FormatInfiniteLives(int minutes) {
    // Only whole hours use the short form: 120 gives "+2h", but 90 gives "+90m".
    return minutes % kMinutesPerHour == 0 ? fmt::format("+{}h", minutes / kMinutesPerHour)
                                          : fmt::format("+{}m", minutes);
}

void RewardManager::AnimateRewards(const std::vector<PlayerReward>& rewards, Vec3 positionFrom) {
    if (!flyingRewardPrefab) return;
    for (const PlayerReward& reward : rewards) {
        const RewardType type = reward.rewardType;
        // The quantity of infinite lives is a text such as "+2h" and not a plain count, so it
        // sends one copy. Other quantities are parsed, and one that is no number sends none.
        const int amount = type == RewardType::InfiniteLife ? 1 : engine::ParseInt(reward.rewardQuantity).value_or(0);
        // Each reward gets its own routine, so none waits for the one before. The limit caps the
        // copies, not the reward: 250 coins with a limit of 10 send 10.
        StartRoutine(Extensions::PlayRewardAnimation(
            flyingRewardPrefab, std::min(amount, GetFlyingObjectsToSpawnLimit(type)), timeBetweenSendingRewards,
            positionFrom, reward.rewardTargetPosition, {}, reward.rewardIcon, false,
            type == RewardType::Booster ? FadeType::FadeOut : FadeType::None));
    }
}

int RewardManager::GetFlyingObjectsToSpawnLimit(RewardType rewardType) const {
    switch (rewardType) {
        case RewardType::VirtualCurrency: return virtualCurrencyMaxToSpawn;
        case RewardType::PremiumCurrency: return premiumCurrencyMaxToSpawn;
        case RewardType::Booster: return boosterMaxToSpawn;
        case RewardType::InfiniteLife: return infiniteLifesMaxToSpawn;
        default: return kDefaultSpawnLimit;
    }
}
