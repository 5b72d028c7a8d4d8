#include <filesystem>

#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/level_id.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/level_sheet.h"
#include "debug/common_debug_panel.h"
#include "debug/debug_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "goals/achievements/achievements_config.h"
#include "level/flow/level_types.h"
#include "profile/player_profile.h"
#include "profile/save/convert_v1.h"
#include "profile/time_manager.h"
#include "tutorials/tutorials_sheet.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kCheatSource = "DebugManager";
constexpr int kCheatPremiumPerLevel = 5;

void PrepareLevelCheat() {
    M::PP()->ResetCoins();
    if (!M::BM()->Initialized()) M::BM()->Init();
}

void UnlockAsCurrent(const std::string& level) {
    if (const auto record = M::PP()->GetLevelData(level)) record->unlocked = record->unlockAnimationPlayed = true;
    M::PP()->SetCurrentLevel(level);
}

/// The levels that the profile has records of, along the chain in which they unlock each other.
std::vector<std::string> RecordedLevelsInOrder() {
    const LevelSheet& sheet = *M::MM()->LevelSheet();
    std::vector<std::string> levels = M::PP()->GetSelectedSlot()->levels.Keys();
    std::erase_if(levels, [&](const std::string& level) { return !sheet.Find(level); });
    std::stable_sort(levels.begin(), levels.end(), [&](const std::string& a, const std::string& b) {
        return sheet.Find(a)->levelNumber < sheet.Find(b)->levelNumber;
    });
    return levels;
}

}  // namespace

void DebugManager::CompleteLevels(const std::string& nextLevelName) {
    const bool completeAll = nextLevelName.empty();
    if (!completeAll && !M::MM()->LevelSheet()->Find(nextLevelName)) return LogWarning("No level " + nextLevelName);
    PrepareLevelCheat();

    const std::string previous = completeAll ? "" : PlayerProfile::GetPreviousLevel(nextLevelName);
    const std::optional<int> previousOrder = engine::ParseInt(previous);
    for (const std::string& level : RecordedLevelsInOrder()) {
        if (!completeAll && (previous.empty() || level == nextLevelName)) break;
        // A player who has won the levels before one has not yet seen the story's close nor its credits, which
        // stand unnumbered among the first records.
        const bool closing = level == M::MM()->OutroLevel() || level == M::MM()->CreditsLevel();
        if (!completeAll && closing) continue;
        CompleteRecord(level);
        if (level == previous || M::MM()->LevelSheet()->Find(level)->levelOrder == previousOrder) break;
    }
    if (!completeAll && M::PP()->GetLevelData(nextLevelName)) UnlockAsCurrent(nextLevelName);
    // Nor has she the story's opening still to come, which the first level follows: played now, it would take her
    // back to the first place on the map, away from the one that its lessons show her. It is passed as the stories of
    // the levels won here are, skipped: none of them was watched through, for the journal nor for an achievement.
    if (M::PP()->IsLevelCompleted(M::CFG()->mainConfig->firstLevel))
        M::PP()->SetCutsceneAsWatched(M::MM()->IntroLevel(), TimelineType::Intro, LevelRecord::kSkipped, 1);
    // The episodes passed here are opened without the chapters' unlock, which spends the crowns of the episode before
    // each: the crowns held are counted as reading the profile counts them, so a restart of the game shows as many.
    ConvertV1::CountObtainedCrowns(*M::PP()->GetSelectedSlot());
    M::PP()->Save();
    M::UI()->currencyCanvas->Refresh();
}

void DebugManager::CompleteRecord(const std::string& level) {
    PlayerProfile& profile = *M::PP();
    const LevelSheetData& row = *M::MM()->LevelSheet()->Find(level);
    LevelRecord& record = *profile.GetLevelData(level);
    const bool objectiveWasDone = std::exchange(record.diamond, 1) != LevelRecord::kNotEarned;
    record.completed = record.unlocked = record.unlockAnimationPlayed = true;

    if (level == M::CFG()->mainConfig->DailyRewardUnlockLevel())
        profile.SetLastDailyRewardTimestamp(M::TimeManager()->CurrentDateTime());
    if (PlayerProfile::CheckIfSingleplayerOrMultiplayerLevel(row.type)) {
        record.critter = 1;
        record.stars = {2, 1, 0};
        profile.AddPremiumCurrency(kCheatPremiumPerLevel, kCheatSource,
                                   "LevelType" + (row.type.empty() ? "Empty" : row.type));
        if (row.LevelHasObjective() && !objectiveWasDone) profile.AddCompletedLevelObjectives(1);
    }
    for (const TimelineType story : {TimelineType::Intro, TimelineType::Outro})
        profile.SetCutsceneAsWatched(level, story, LevelRecord::kSkipped, 1);
    profile.SetCurrentLevel(level);
    if (C::IF_ENABLE_FREE_TO_PLAY) UnlockLevelEpisode(level);
}

void DebugManager::SkipToLevel(const std::string& nextLevelName) {
    PrepareLevelCheat();
    std::vector<std::string> levels = M::MM()->LevelSheet()->rows.Keys();
    levels.resize(std::max(engine::IndexOf(levels, nextLevelName), 0));
    levels.push_back(nextLevelName);
    for (const std::string& level : levels) {
        UnlockAsCurrent(level);
        UnlockLevelEpisode(level);
    }
}

void DebugManager::DeleteAllUpgrades() { M::PP()->GetSelectedSlot()->upgrades.clear(); }

void DebugManager::IncreaseCoinsByValue(int value) {
    M::PP()->AddVirtualCurrency(value, kCheatSource, "IncreaseCoinsByValue");
    M::UI()->currencyCanvas->Refresh();
}

void DebugManager::GrantInfiniteLivesMinute() {
    M::PP()->SetInfiniteLivesTrigger(true);
    M::PP()->AddCurrentInfiniteLivesTimestamp(1);
    M::PP()->SetLastInfiniteLivesTimestamp(M::TimeManager()->CurrentDateTime());
    M::UI()->currencyCanvas->Refresh();
}

void DebugManager::DisableAllTutorials() {
    for (const std::string& id : M::MM()->TutorialsSheet()->rows.Keys()) M::PP()->SetSeenUITutorial(id);
}

void DebugManager::ChangeDate() {
    const std::string date = debugControll->targetDate->GetText();
    if (!date.empty() && !engine::DateTime::ParseExact(date, "dd/MM/yyyy"))
        return LogWarning("Not dd/MM/yyyy: " + date);
    M::TimeManager()->SetTestDateNow(date);
}

void DebugManager::ToggleOnlineMode(engine::Button* button) {
    C::SetOnlineMode(!C::IF_ONLINE_MODE);
    ReloadMainSheets();
    UpdateOnlineToggleLabel(button);
}

void DebugManager::UpdateOnlineToggleLabel(engine::Button* button) {
    button->GetComponentInChildren<engine::Text>()->SetText(
        fmt::format("Using {} sheets", C::IF_ONLINE_MODE ? "ONLINE" : "OFFLINE"));
}

void DebugManager::UnlockAchievementTest() {
    constexpr std::pair<int, int> kIndexAndScore[] = {{5, 5}, {0, 30}, {1, 50}, {2, 60}};
    const auto& achievements = M::CFG()->achievementConfig->achievements;
    if (!engine::IsIndexOf(achievements, kIndexAndScore[0].first)) return;
    for (const auto& [index, score] : kIndexAndScore) achievements[index]->Score(score, true);
    Log("achievement test");
}

void DebugManager::ShowTestCloudSaveChoosePopup() {
    M::UI()->confirmationPopup->OpenWithCloudButtons({this, [] { Log("facebook"); }}, {this, [] { Log("apple"); }},
                                                     M::LANG()->Item("ui_cloud_save"),
                                                     M::LANG()->Item("ui_cloud_save_method_choice"));
}

void DebugManager::CheckIfFileExists(const std::string& path, engine::Text* outputText) {
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(path, error);
    if (outputText) outputText->SetText(exists ? "<color=green>True</color>" : "<color=red>False</color>");
    Log(fmt::format("File at {0} exists: {1}", path, exists ? "True" : "False"));
}

std::string DebugManager::LogStreamingAssetsPath() {
    const std::string folder = engine::Files::DataFolder();
    Log(folder);
    return folder;
}

/// No platform of ours delivers resources on demand.
Routine DebugManager::DownloadOnDemandResourceOfTag(Handle<engine::InputField>, Handle<engine::Text>,
                                                    Handle<engine::InputField>) {
    co_await engine::NextFrame();
}

void DebugManager::TestPushNotification(engine::Text* outputText) {
    const std::string message = "<color=red>Can't send test push notification - Services not enabled.</color>";
    if (outputText) outputText->SetText(message);
    Log(message);
}
