#pragma once

#include "engine/engine.h"

namespace engine {
class Button;
}  // namespace engine

class EpisodeData;

// What the player has achieved in an episode, and the reward for all of its stars.
namespace frontend {

struct Tally {
    int current = 0;
    int max = 0;

    /// An episode with nothing to earn is not complete.
    bool IsComplete() const { return max > 0 && current == max; }
    Tally& operator+=(const Tally& other);
};

Tally CountLevelStars(const std::string& level);
/// Over those of its levels that pass the filter.
Tally CountEpisodeStars(const std::string& episode, const std::function<bool(const std::string& level)>& counts);

/// The configured episodes in the order of their chapters.
std::vector<std::shared_ptr<EpisodeData>> EpisodesInOrder();
/// Makes the episode the current one, and the chapter that holds it too.
void EnterEpisode(const std::string& episode);

struct EpisodeStep {
    std::string completed, next;
};
/// The last episode that follows a completed one and still waits to be unlocked.
std::optional<EpisodeStep> FindEpisodeReadyToUnlock();

/// Plays the reward button's click, and gives the seconds after which the reward is due.
float PressRewardButton(engine::Button* rewardButton);
/// Shows, grants, records and saves it. Does nothing, and answers false, when it has been given before.
bool ClaimEpisodeReward(const std::string& episode, bool animateRewards);

}  // namespace frontend
