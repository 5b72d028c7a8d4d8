/*
 * Counts a player's stars, finds the next episode to unlock and pays out an episode's reward once.
 * Star counts build upwards: each level yields a Tally of earned and available stars, and an
 * episode is the sum over the levels its filter accepts. Progress is read from and written to the
 * player profile, while the order of episodes comes from the main configuration. The button press
 * and the claim don't call each other: the press only returns a delay, and the caller decides when
 * to claim.
 */
#include "frontend/chapters/episode_progress.h"

#include "engine/animation/animator.h"
#include "engine/widgets/canvas.h"

#include "core/m.h"
#include "data/config/chapter_data.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/level_sheet.h"
#include "economy/rewards/reward_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

namespace frontend {
namespace {

constexpr const char* kRewardType = "episode_reward";
/// The reward appears this long before the button's clip ends.
constexpr float kRewardLead = 0.8f;

}  // namespace

Tally& Tally::operator+=(const Tally& other) {
    current += other.current;
    max += other.max;
    return *this;
}

Tally CountLevelStars(const std::string& level) {
    const LevelSheetData* row = FindLevelRow(level);
    const auto record = M::PP()->GetLevelData(level);
    // A level without a sheet row or a record counts as 0 of 0, so it adds nothing to an episode's
    // sum.
    if (!row || !record) return {};
    // The smaller count wins, so the scan below can't run past the recorded stars. With 2 stars in
    // the sheet and {0, -1, 1} recorded, the result is 1 of 2; a 0 counts as earned.
    const int slots = std::min(row->GetAmountOfStars(), engine::Count(record->stars));
    const auto earned =
        std::count_if(record->stars.begin(), record->stars.begin() + slots, [](int star) { return star >= 0; });
    return {static_cast<int>(earned), slots};
}

Tally CountEpisodeStars(const std::string& episode, const std::function<bool(const std::string& level)>& counts) {
    Tally stars;
    for (const std::string& level : PlayerProfile::GetEpisodeLevels(episode)) {
        if (counts(level)) stars += CountLevelStars(level);
    }
    return stars;
}

std::vector<std::shared_ptr<EpisodeData>> EpisodesInOrder() {
    std::vector<std::shared_ptr<EpisodeData>> episodes;
    for (const auto& chapter : M::CFG()->mainConfig->Chapters()) {
        episodes.insert(episodes.end(), chapter->Episodes().begin(), chapter->Episodes().end());
    }
    return episodes;
}

void EnterEpisode(const std::string& episode) {
    M::PP()->SetCurrentEpisode(episode);
    // The first chapter that holds the episode wins. If none does, the chapter stays as it was
    // although the episode has changed.
    for (const auto& chapter : M::CFG()->mainConfig->Chapters()) {
        if (PlayerProfile::ChapterContainsEpisode(chapter->Id(), episode))
            return M::PP()->SetCurrentChapter(chapter->Id());
    }
}

std::optional<EpisodeStep> FindEpisodeReadyToUnlock() {
    const auto episodes = EpisodesInOrder();
    // Runs backwards so that the latest candidate is found first, and stops at 1 because the first
    // episode has no predecessor. An empty list starts at -1 and skips the loop.
    for (int i = engine::Count(episodes) - 1; i > 0; --i) {
        const EpisodeStep step{episodes[i - 1]->Id(), episodes[i]->Id()};
        if (M::PP()->IsEpisodeFullyUnlocked(step.completed) &&
            !M::PP()->GetEpisodeAnimationUnlockPlayed().contains(step.next)) {
            return step;
        }
    }
    return std::nullopt;
}

float PressRewardButton(engine::Button* rewardButton) {
    const auto animator = rewardButton->GetComponent<engine::Animator>();
    if (!animator) return 0;
    animator->SetTrigger("click");
    // Advancing by no time lets the trigger take effect at once, so that the length read next is
    // that of the click's state. A clip of 2 seconds gives 1.2.
    animator->Advance(0);
    return animator->CurrentState().length - kRewardLead;
}

bool ClaimEpisodeReward(const std::string& episode, bool animateRewards) {
    if (M::PP()->IsEpisodeAlreadyRewarded(episode)) return false;
    const std::string rewardId = "reward_" + episode;
    M::RewardManager()->RewardPlayerUI(kRewardType, rewardId, {}, {}, animateRewards, "ui_reward_header");
    // Recorded first, so that no save holds the reward without the record of it.
    M::PP()->AddRewardedEpisode(episode);
    M::RewardManager()->RewardPlayerData(kRewardType, rewardId);
    M::PP()->ForcedSave();
    // Comes after the grant, so that the refresh follows the change in the player's data.
    M::UI()->currencyCanvas->Refresh();
    return true;
}

}  // namespace frontend
