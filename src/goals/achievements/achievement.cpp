/*
 * Counts progress towards an achievement's stages, keeps it in the profile and announces each
 * unlock. Score adds to the count and the profile, then UpdateState compares the count with the
 * stage aimed at before and calls Unlock when that goal is reached. Reaching a goal and claiming
 * its reward are separate: the count gives the first, an index in the profile the second. Init
 * must come before loading or scoring, because it builds the `_type` key that both use.
 */
#include "goals/achievements/achievement.h"

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/download/streaming_assets_manager.h"
#include "debug/debug_manager.h"
#include "frontend/menus/map_menu.h"
#include "goals/achievements/achievements_message_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

/// It begins every key in the saves, so changing it loses the players' achievements.
constexpr const char* kApplicationId = "game.cloudberryjunction";

void ReportInvalidStage(const std::string& remedy) {
    DebugManager::LogError(
        "Achievement current stage is NOT valid! - current stage index is outside the bounds of an array. " + remedy);
}

// Score ignores everything while this is true, so watching a story again earns nothing.
bool IsReplayingStory() { return M::LM()->CutsceneOnJournal() && M::MM()->GetContentType() != ContentType::MainMenu; }

void MarkOnMap() {
    MapMenu& menu = *M::UI()->mapMenu;
    if (C::IF_ENABLE_ACHIEVEMENTS && M::MM()->GameplayType == GameplayType::Singleplayer) {
        menu.achievementsButton->SetActive(true);
    }
    // Runs even when the button is not switched on above.
    menu.HandleAchievementNotification();
}

}  // namespace

void Achievement::AchievementStage::Describe(engine::Fields& fields) {
    fields("iconFileName", iconFileName);
    fields("goal", goal);
}

// The same icon file name leads to a different folder in each mode.
std::string Achievement::AchievementStage::AchievementsIconsDirectory() {
    return C::IF_ENABLE_FREE_TO_PLAY ? "Art/Achievements/AchievementsF2P" : "Art/Achievements/AchievementsPremium";
}

Asset<engine::Sprite> Achievement::AchievementStage::LoadIcon() const {
    return M::StreamingAssetsManager()->LoadSpriteFromFileBytes(AchievementsIconsDirectory(), iconFileName,
                                                                AchievementIconSize);
}

void Achievement::Describe(engine::Fields& fields) {
    fields("stages", stages);
    fields("title", title);
    fields("description", description);
}

void Achievement::Init() {
    // The key must exist before events arrive, since a Score they lead to writes to the profile
    // under it.
    _type = GetAchievementType();
    SubscribeToEvents();
}

// Joins the id, type name, title and every goal, so goals 10 and 50 end the key in "_10_50".
// Changing the title, a goal, or the number or order of stages makes a new key, under which older
// progress is not found.
std::string Achievement::GetAchievementType() const {
    std::string key = fmt::format("{}_{}_{}", kApplicationId, TypeName(), title);
    for (const AchievementStage& stage : stages) key += fmt::format("_{}", stage.goal);
    return key;
}

void Achievement::LoadState(int savedCount, bool seen) {
    count = savedCount;
    _seen = seen;
    // Must follow the assignment of `count`, which it reads. Goals already passed are skipped here
    // without a call to Unlock, so loading does not announce them again.
    _currentTargetStage = GetTargetStageByProgress();
}

void Achievement::LoadFromProfile() {
    const PlayerProfile::Slot& slot = *M::PP()->GetSelectedSlot();
    LoadState(slot.achievements.ValueOr(_type, 0), slot.seenAchievements.contains(_type));
}

void Achievement::Score(int score, bool showPopup) {
    // Without stages, ValidateStageIndex would have no valid index to return.
    if (stages.empty()) return;
    const int goal = stages[ValidateStageIndex(FirstUnclaimedStageIndex())].goal;
    if (Complete() || IsReplayingStory()) return;

    // In free-to-play the count waits at a stage's goal until its reward has been claimed.
    if (C::IF_ENABLE_FREE_TO_PLAY && count >= goal) return;
    // With a goal of 10, a count of 8 and a score of 5, free-to-play gains 2 and stops at 10,
    // while premium goes on to 13. The count and the profile get the same gain, so they stay
    // equal.
    const int gain = C::IF_ENABLE_FREE_TO_PLAY ? std::min(score, goal - count) : score;
    count += gain;
    M::PP()->AddAchievementScore(_type, gain);
    UpdateState(showPopup);
}

void Achievement::UpdateState(bool showPopup) {
    // Stores the new target but tests the old one. With goals 10 and 20, going from 8 to 13 moves
    // the target to 20, and the old goal of 10 triggers the unlock. A null target means that no
    // goal was left.
    const AchievementStage* target = std::exchange(_currentTargetStage, GetTargetStageByProgress());
    if (target && count >= target->goal) Unlock(showPopup);
}

void Achievement::Unlock(bool showPopup) {
    M::PP()->UnlockAchievement(_type);
    if (showPopup) ShowMessagePopup();
    // Cleared before the event and the map's mark, so whatever reacts to them finds the
    // achievement unseen.
    _seen = false;
    SendUnlockEvent();
    if (M::MM()->GetContentType() == ContentType::MapMenu) MarkOnMap();
}

void Achievement::ShowMessagePopup() { QueueMessage(M::LANG()->Item("ui_achivement_unlocked"), true); }

void Achievement::QueueMessage(const std::string& heading, bool showOnTop) {
    AchievementsMessagePopup* popup = M::UI()->achievementsMessagePopup;
    // Without a popup the message is dropped, but the unlock itself goes on.
    if (!popup) return;
    popup->achievements.emplace_back(this);
    popup->InitRowMessage(heading);
    popup->Open(showOnTop);
}

void Achievement::SendUnlockEvent() { M::EM()->OnAchievementUnlocked(this); }

// Takes the first match in list order, so goals are expected to ascend. The comparison is strict:
// with goals 10 and 20, a count of 10 already aims at 20, and 20 gives null. The pointer leads
// into `stages` and is valid only while that list is unchanged.
const Achievement::AchievementStage* Achievement::GetTargetStageByProgress() const {
    const auto target =
        std::ranges::find_if(stages, [this](const AchievementStage& stage) { return stage.goal > count; });
    return target == stages.end() ? nullptr : &*target;
}

// Does not depend on the order of the stages. Gives null when every goal is above the limit.
const Achievement::AchievementStage* Achievement::HighestStageUpTo(int limit) const {
    const AchievementStage* highest = nullptr;
    for (const AchievementStage& stage : stages) {
        if (stage.goal <= limit && (!highest || stage.goal > highest->goal)) highest = &stage;
    }
    return highest;
}

const Achievement::AchievementStage* Achievement::GetPreviousUnlockedStage() const {
    const AchievementStage* highest = GetHighestUnlockedStageByProgress();
    // If the highest unlocked goal is 20, the limit of 19 leaves out that stage and any other with
    // the same goal.
    return highest ? HighestStageUpTo(highest->goal - 1) : nullptr;
}

int Achievement::GetStageIndex(const AchievementStage* stage) const {
    for (int index = 0; index < engine::Count(stages); ++index) {
        // Compares addresses, so the pointer must come from this achievement's own list; a copy
        // with equal values, or null, gives -1.
        if (&stages[index] == stage) return index;
    }
    return -1;
}

// The profile holds the index of the last claimed stage, so -1 there leads to stage 0.
int Achievement::FirstUnclaimedStageIndex() const { return M::PP()->GetStageRewardTakenOfAchievement(_type) + 1; }

bool Achievement::HasRewardToClaim() const {
    const int index = FirstUnclaimedStageIndex();
    // Once the last stage is claimed the index equals the number of stages, and the bounds check
    // gives false before the list is read.
    return engine::IsIndexOf(stages, index) && count >= stages[index].goal;
}

void Achievement::ScoreUntilFixed(int expectedValue) {
    while (!Complete() && count < expectedValue) {
        const int before = count;
        // Single points let each goal on the way unlock by itself, without popups. In free-to-play
        // with goals 10 and 20, going from 8 towards 25 stops at 10 until that reward is claimed.
        Score(1, false);
        if (count == before) return;  // refused: a reward waits to be claimed, or a story is being replayed
    }
}

// Needs at least one stage, as `last` would otherwise be -1. With three stages, 5 comes back as 2
// and -1 as 0. An index out of range also changes the profile, so this is more than a lookup.
int Achievement::ValidateStageIndex(int currentStageIndex) {
    const int last = engine::Count(stages) - 1;
    if (currentStageIndex > last) {
        M::PP()->SetStageRewardTakenOfAchievement(_type, last);
        M::PP()->Save();
        ReportInvalidStage("Decreasing to max stage value!");
    } else if (currentStageIndex < 0) {
        M::PP()->SetStageRewardTakenOfAchievement(_type, 0);
        ReportInvalidStage("Increasing to min stage value!");
    }
    return engine::Clamp(currentStageIndex, 0, last);
}
