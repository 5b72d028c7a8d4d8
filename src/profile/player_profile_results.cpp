/*
 * Turns the outcome of a played level into lasting progress and rewards. HandleScore pays the
 * score, then lets the star, critter and side objective steps update the level record, pay for
 * first-time successes and start the matching map animations. CompleteLevel then marks the level
 * completed, opens the next one, reports the event and saves. It relies on the stars that
 * HandleScore has written, so HandleScore has to run first unless completion is forced. In the
 * records a negative value means not yet earned, and the two editions follow different rules
 * throughout.
 */
#include "core/event_manager.h"
#include "frontend/level_bar/current_level_score_animation_data.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"

namespace {

constexpr const char* kLevelCompleteSource = "LevelComplete";

MinigameTimeManagement& Gameplay() { return *M::LM()->MainGameplay(); }
CurrentLevelScoreAnimationData& MapAnimation() { return LevelManager::currentLevelScoreAnimationData(); }

/// Such a level has no score to reach: playing it through is winning it.
bool IsFreeToPlayMystery(const std::string& level) {
    return C::IF_ENABLE_FREE_TO_PLAY && LevelManager::GetLevelType(level) == LevelType::MysteryLocation;
}

bool IsSideObjectiveDone() {
    const Handle<SideObjective> objective = Gameplay().currentSideObjective;
    return objective ? objective->Success() : Gameplay().HasObjectiveOnDifficulty();
}

/// A shift of the premium edition closed short of its first star is lost: like a lost shift of the free-to-play
/// edition, which never comes this far, it wins neither the critter nor the goal, caught or reached as they were.
bool IsLostShift() { return !C::IF_ENABLE_FREE_TO_PLAY && M::LM()->gameplayStarted && !M::LM()->IsLevelCompleted(); }

}  // namespace

PlayerProfile::RewardFlags PlayerProfile::HandleScore(const std::string& levelName) {
    RewardFlags earned{};
    // Paid before the early returns, so a replay or a lost shift still gets its score as virtual
    // currency.
    AddVirtualCurrency(Gameplay().GetScore(), kLevelCompleteSource, levelName);
    if (C::IF_ENABLE_FREE_TO_PLAY && M::LM()->ReplayingLevelF2P()) return earned;

    int coinsCount = 0;
    HandleStars(levelName, earned, coinsCount);
    if (IsLostShift()) return earned;
    HandleCritter(levelName, earned, coinsCount);
    HandleDiamont(levelName, earned, coinsCount);
    // The steps above set single flags in the premium edition only. Free-to-play reports the whole
    // array as earned, except on a replay, which has already returned with no flag set.
    if (C::IF_ENABLE_FREE_TO_PLAY) earned.fill(true);
    return earned;
}

bool PlayerProfile::TrySetStar(const std::string& levelName, int starIndex) {
    const auto record = GetLevelData(levelName);
    if (!record) return false;
    int& star = record->stars.at(starIndex);
    const int reached = Gameplay().starsReached;
    const int difficulty = Gameplay().currentDifficulty;

    if (!C::IF_ENABLE_FREE_TO_PLAY) {
        // A star stores the highest difficulty at which it was reached. With 2 stars reached at
        // difficulty 1, entries {0, -1, -1} become {1, 1, -1}.
        if (starIndex >= reached || star >= difficulty) return false;
        star = difficulty;
        return true;
    }
    // In free-to-play each difficulty is worth one star.
    const bool won = (reached > 0 && difficulty >= starIndex) || (starIndex == 0 && IsFreeToPlayMystery(levelName));
    // Here a star is either missing or 0. A win at difficulty 1 fills stars 0 and 1 where they are
    // missing and leaves star 2 alone.
    if (!won || star >= 0) return false;
    star = 0;
    return true;
}

void PlayerProfile::HandleStars(const std::string& levelName, RewardFlags& earnedCoins, int& coinsCount) {
    const auto record = GetLevelData(levelName);
    if (!record) return;
    for (int index = 0; index < LevelData::kStarCount; ++index) {
        // Read before TrySetStar overwrites the entry. Raising a star from difficulty 0 to 1
        // updates the record but brings no flag, animation or reward.
        const bool wasMissing = record->stars.at(index) < 0;
        if (!TrySetStar(levelName, index) || !wasMissing) continue;

        if (!C::IF_ENABLE_FREE_TO_PLAY) earnedCoins.at(index) = true;
        MapAnimation().AnimateStarByIndex(index);
        const int reward = GameData::LevelRows().at(levelName).GetPremiumCurrencyForDifficulty(GetCurrentDifficulty());
        coinsCount += reward;
        // In multiplayer the reward is added to coinsCount but not to the player's currency.
        if (!GameData::IsMultiplayer()) AddPremiumCurrency(reward, kLevelCompleteSource, "NewStarReward_" + levelName);
    }
}

void PlayerProfile::HandleCritter(const std::string& levelName, RewardFlags& earnedCoins, int& coinsCount) {
    const auto record = GetLevelData(levelName);
    if (!record || !Gameplay().CritterFound()) return;
    const bool isNew = record->critter < 0;
    // The record keeps the highest difficulty even when nothing is paid: a critter stored at 0 and
    // found again at 2 becomes 2, without a second reward.
    record->critter = std::max(record->critter, Gameplay().currentDifficulty);
    if (!isNew) return;

    if (!C::IF_ENABLE_FREE_TO_PLAY) earnedCoins.at(MinigameTimeManagement::CRITTER_DIAMOND_INDEX) = true;
    MapAnimation().AnimateCritter(true);
    PayFirstTimeReward("CritterFoundReward_" + levelName, coinsCount);
}

void PlayerProfile::HandleDiamont(const std::string& levelName, RewardFlags& earnedCoins, int& coinsCount) {
    const auto record = GetLevelData(levelName);
    if (!record) return;
    const int difficulty = Gameplay().currentDifficulty;

    if (IsSideObjectiveDone() && record->diamond < difficulty) {
        // The exchange stores the new difficulty and hands back the old one. Going from 0 to 2
        // therefore adds another completed objective, but only a step up from a negative value
        // counts as new and is paid.
        const bool isNew = std::exchange(record->diamond, difficulty) < 0;
        AddCompletedLevelObjectives(1);
        if (isNew) {
            if (!C::IF_ENABLE_FREE_TO_PLAY) earnedCoins.at(MinigameTimeManagement::SIDE_OBJECTIVE_DIAMOND_INDEX) = true;
            MapAnimation().AnimateDiamond(true);
            PayFirstTimeReward("SideObjectiveReward_" + levelName, coinsCount);
        }
    }
    // Applies only if the step above has left the diamond unearned. With a story difficulty of 1
    // and a current difficulty of 2 the diamond becomes 1, with no reward, animation or added
    // objective.
    if (C::IF_ENABLE_FREE_TO_PLAY && record->diamond < 0) {
        const int storyDifficulty = Gameplay().GetStoryUnlockDifficulty();
        if (storyDifficulty < difficulty) record->diamond = storyDifficulty;
    }
}

void PlayerProfile::PayFirstTimeReward(const std::string& source, int& coinsCount) {
    // Free-to-play and multiplayer return before the counter is raised, so neither coinsCount nor
    // the currency changes.
    if (C::IF_ENABLE_FREE_TO_PLAY || GameData::IsMultiplayer()) return;
    ++coinsCount;
    AddPremiumCurrency(1, kLevelCompleteSource, source);
}

void PlayerProfile::CompleteLevel(const std::string& levelName, bool forceComplete) {
    const auto record = GetLevelData(levelName);
    if (!record) return;
    // Has to come before OpenLevelAfter, which opens the next level only if the record is already
    // completed.
    const bool firstComplete = MarkCompleted(*record, levelName, forceComplete);
    OpenLevelAfter(*record, levelName);
    record->bestScore = std::max(record->bestScore, Gameplay().GetScore());

    if (firstComplete && levelName == GameData::Config().DailyRewardUnlockLevel()) {
        SetLastDailyRewardTimestamp(M::TimeManager()->CurrentDateTime());
    }
    HandleHintAutoDisable(levelName, firstComplete);
    const RewardFlags earned = M::LM()->CoinsEarned();
    M::EM()->OnLevelComplete(levelName, firstComplete, std::vector<bool>(earned.begin(), earned.end()));
    ForcedSave();
}

/// True when this counts as the level's first completion.
bool PlayerProfile::MarkCompleted(LevelData& record, const std::string& levelName, bool forceComplete) {
    if (IsFreeToPlayMystery(levelName)) return record.completed = true;
    if (C::IF_ENABLE_FREE_TO_PLAY && !Gameplay().HasUnlockerOnDifficulty() && !IsLevelAdditional(levelName))
        return false;

    int& firstStar = record.stars.at(0);
    // Without force, the level must be uncompleted and have its first star. Force skips both
    // conditions, so a level that was already completed returns true again.
    if (!forceComplete && (record.completed || firstStar < 0)) return false;
    // Reached with a negative star only when forced; the star is filled in so that a completed
    // level doesn't lack its first star.
    if (firstStar < 0) firstStar = Gameplay().currentDifficulty;
    return record.completed = true;
}

void PlayerProfile::OpenLevelAfter(const LevelData& record, const std::string& levelName) {
    const std::string next = GetNextLevel(levelName);
    const bool opensNext = record.completed && !IsLevelUnlocked(next);

    // True when the finished level is the furthest one open in the episode of the current level.
    // This has to be evaluated before SetCurrentLevel, because the episode is derived from the
    // current level.
    if (opensNext && levelName == GetLastLevelUnlockedOnEpisode(GetLastUnlockedEpisodeName())) {
        SetCurrentLevel(next);
        if (!C::IF_ENABLE_FREE_TO_PLAY) SetCurrentEpisode(GetEpisodeIdFromLevelName(next));
        if (GetLocationFromLevelName(levelName) != GetLocationFromLevelName(next)) {
            // Remembered in the profile until ResetLocationTransition clears it;
            // GetLocationTransition hands the pair out.
            _locationTransitionFrom = levelName;
            _locationTransitionTo = next;
        }
        return;
    }
    // Away from that frontier the current level only catches up with the finished one. The next
    // level may be unlocked below, but it doesn't become current.
    if (GetLevelNumber(GetCurrentSingleplayerLevel()) < GetLevelNumber(levelName)) SetCurrentLevel(levelName);
    if (const auto nextRecord = GetLevelData(next); opensNext && nextRecord && IsLevelAvailableInGame(next)) {
        nextRecord->unlocked = true;
    }
}

void PlayerProfile::HandleHintAutoDisable(const std::string& levelName, bool firstComplete) {
    const MainConfig& config = GameData::Config();
    if (firstComplete && config.DisableHintsAfterCertainLevel() && config.LastLevelWithHints() == levelName) {
        SetCurrentShowHints(false);
    }
}
