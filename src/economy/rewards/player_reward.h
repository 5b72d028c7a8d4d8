#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

enum class RewardType { None, VirtualCurrency, PremiumCurrency, Booster, InfiniteLife };

/// How one reward is shown.
struct PlayerReward {
    Asset<engine::Sprite> rewardIcon;
    std::string rewardQuantity;
    /// Where its copies fly to, in the world.
    Vec3 rewardTargetPosition;
    RewardType rewardType = RewardType::None;
};
