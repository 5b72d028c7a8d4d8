/*
 * Turns game events into attribution events with text parameters, and also starts the tracker and
 * the crash reporter. The event handlers are subscribed by SubscribeToEvents, look up the level's
 * row in the level sheet and describe it with the publisher's episode and level numbers. When a
 * level finishes, its promotion trigger is fired as well, after the event. Timelines, whether
 * played out or skipped, meet in SendStoryEvent.
 */
#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "goals/achievements/achievement.h"
#include "goals/collectibles/collectible.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
#include "profile/player_profile.h"
#include "publisher/larkspire/larkspire_publishing_manager.h"
#include "services/platform/reporting.h"

namespace {

using services::Attribution::SendEvent;

// The two helpers differ only in the case of the text, and each event keeps its own spelling:
// level_played and download_popup_closed send \"True\", the story and tutorial events send
// \"true\". Swapping them changes the values that are sent.
const char* FlagText(bool flag) { return flag ? "True" : "False"; }
const char* LowerCaseFlag(bool flag) { return flag ? "true" : "false"; }
// An empty type counts as regular, as do TM and TU. ML and CS rows do not, and are handled by
// their own branches.
bool IsRegular(const LevelSheetData& row) { return row.type.empty() || row.type == "TM" || row.type == "TU"; }

}  // namespace

// The tracker's success callback leads to OnTrackerInitialized, which sets attributionInitialized;
// InitializeLSSDK reads that flag to decide whether to start the tracker.
void LarkspirePublishingManager::InitAttributionTracker() {
    services::Attribution::Start(
        _attributionKey, {.onConversionDataSuccess = {this, &LarkspirePublishingManager::OnTrackerInitialized}});
}

// A level that is not in the sheet gives empty texts, not missing keys, so callers can send or
// extend the map without a check of their own.
LarkspirePublishingManager::Parameters LarkspirePublishingManager::EpisodeAndLevel(const std::string& levelID) const {
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    return {{"episode", row ? GetEpisode(*row) : ""}, {"level", row ? GetLevelNumber(*row) : ""}};
}

void LarkspirePublishingManager::OnInit() { SendEvent("app_opened"); }
void LarkspirePublishingManager::OnHowToPlayClicked() { SendEvent("how_to_play"); }

void LarkspirePublishingManager::OnPlayerProfileSelected(const std::string& playerName) {
    SendEvent("player_Name", {{"player_name", playerName}});
}

void LarkspirePublishingManager::OnLanguageChanged(SupportedLanguages oldLanguage, SupportedLanguages newLanguage) {
    SendEvent("set_language", {{"old", engine::EnumName(oldLanguage)}, {"new", engine::EnumName(newLanguage)}});
}

void LarkspirePublishingManager::OnScenePlayedFromPreviewPopup(const std::string& levelName,
                                                               TimelineType timelineType) {
    Parameters parameters = EpisodeAndLevel(levelName);
    parameters["position"] = GetCutscenePosition(levelName, timelineType);
    SendEvent("story_clicked", parameters);
}

// The event carries no level, so the one that the level manager has as current is taken.
void LarkspirePublishingManager::OnTutorialFinished(bool skipped) {
    Parameters parameters = EpisodeAndLevel(M::LM()->LevelID());
    parameters["skipped"] = LowerCaseFlag(skipped);
    SendEvent("tutorial_finished", parameters);
}

void LarkspirePublishingManager::OnAchievementUnlocked(Achievement* achievement) {
    SendEvent("achievement_unlocked", {{"achievement_name", achievement->TrimmedTitle()}});
}

void LarkspirePublishingManager::OnCollectiblePurchased(Collectible* collectible, bool, const std::string&) {
    SendEvent("metagame_purchase", {{"item", collectible->CollectibleName()}});
}

void LarkspirePublishingManager::OnDownloadPopupClosed(const std::string& popupType, const std::string& connectionType,
                                                       bool canceled) {
    SendEvent("download_popup_closed",
              {{"type", popupType}, {"connection_type", connectionType}, {"canceled", FlagText(canceled)}});
}

// A row leads to at most one event: ML sends interactive_cutscene_started, a regular row sends
// level_started, and a CS row sends nothing. An unknown level is ignored.
void LarkspirePublishingManager::OnLevelStarted(const std::string& levelID) {
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    if (!row) return;
    Parameters parameters = EpisodeAndLevel(levelID);
    if (row->type == "ML") SendEvent("interactive_cutscene_started", parameters);
    if (!IsRegular(*row)) return;
    parameters["level_type"] = "regular";
    SendEvent("level_started", parameters);
}

void LarkspirePublishingManager::OnLevelFinished(const std::string& levelID) {
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    if (!row) return;
    const std::string episode = GetEpisode(*row), level = GetLevelNumber(*row);
    // An ML level reports without score or stars and fires its trigger as a won level, whatever
    // happened in it.
    if (row->type == "ML") {
        SendEvent("interactive_cutscene_played", EpisodeAndLevel(levelID));
        SendCutsceneLevelFinishTriggerpoint(episode, level);
    }
    if (!IsRegular(*row)) return;

    // Results are read from the live gameplay, so this has to run while the finished level's
    // gameplay still exists.
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    const Handle<SideObjective> objective = gameplay->currentSideObjective;
    // Without a side objective both has_event and event_achieved are \"False\"; a failed objective
    // gives \"True\" and \"False\". A level counts as won from the first star, so starsReached 0
    // sends won \"False\".
    SendEvent("level_played", {{"episode", episode},
                               {"event_achieved", FlagText(objective && objective->Success())},
                               {"has_event", FlagText(objective != nullptr)},
                               {"level", level},
                               {"level_type", "regular"},
                               {"difficulty", GetDifficultyName(M::PP()->GetCurrentDifficulty())},
                               {"mouse_found", FlagText(gameplay->CritterFound())},
                               {"score", std::to_string(gameplay->score())},
                               {"stars_achieved", std::to_string(gameplay->starsReached)},
                               {"won", FlagText(gameplay->starsReached > 0)}});
    // The trigger reads starsReached again from the same gameplay, so it agrees with the won value
    // sent above.
    SendNormalLevelFinishTriggerpoint(episode, level);
}

void LarkspirePublishingManager::OnTimelineFinished(TimelineType timelineType, Timeline* timeline,
                                                    bool lastStepSkipped) {
    // When the last step was skipped nothing is sent from here; skipped timelines are reported by
    // OnTimelineSkipped with its own step number.
    if (!lastStepSkipped && timeline) SendStoryEvent(timelineType, timeline->CurrentStepNumber(), false);
}

void LarkspirePublishingManager::OnTimelineSkipped(TimelineType timelineType, Timeline*, int currentStepNumber, bool) {
    SendStoryEvent(timelineType, currentStepNumber, true);
}

// Reports the current level's intro or outro and drops other timeline types and levels missing
// from the sheet. The level comes from the level manager, not from the timeline.
void LarkspirePublishingManager::SendStoryEvent(TimelineType timelineType, int step, bool skipped) const {
    const std::string& levelID = M::LM()->LevelID();
    const LevelSheetData* row = M::MM()->LevelSheet()->Find(levelID);
    if (!row || (timelineType != TimelineType::Intro && timelineType != TimelineType::Outro)) return;

    Parameters parameters = EpisodeAndLevel(levelID);
    parameters["position"] = GetCutscenePosition(levelID, timelineType);
    parameters["skipped"] = LowerCaseFlag(skipped);
    parameters["story_step"] = std::to_string(step);
    // Ordinary levels report both of their scenes, unless the scene is played from the journal. A
    // CS level reports only the \"before\" position, so its outro sends nothing, and neither does
    // an intro on the level that MainManager names as the outro level.
    if (row->type != "CS") {
        if (!M::LM()->CutsceneOnJournal()) SendEvent("story_finished", parameters);
    } else if (parameters["position"] == "before") {
        SendEvent(levelID == "0_3" ? "credits_shown" : "cinematic_finished", parameters);
    }
}

void LarkspirePublishingManager::InitializeCrashReporting() {
    using services::CrashReporter::DependencyStatus;
    // The reporter is tried out only when its dependencies are available; any other status is just
    // logged as an error.
    const auto onChecked = [this](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            DebugManager::LogError("The crash reporter's dependencies are " + engine::EnumName(status));
        } else if (sendTestCrashEventsOnInit) {
            SendTestCrashEvents();
        }
    };
    services::CrashReporter::CheckDependencies(this, {this, onChecked});
}

// Sends one sample of each kind of report and ends by throwing on purpose, so nothing after the
// call runs. It is reached only with sendTestCrashEventsOnInit set, which has to stay off in
// builds meant for players.
void LarkspirePublishingManager::SendTestCrashEvents() {
    WriteCustomLog("This is a log message.");
    SetCustomKey("MyKey", "TheValue");
    SetUserID("SomeUserId");
    services::CrashReporter::LogException(std::logic_error("This exception should be caught"));
    throw std::logic_error("Uncaught exception created from UI.");
}

void LarkspirePublishingManager::WriteCustomLog(const std::string& message) { services::CrashReporter::Log(message); }
void LarkspirePublishingManager::SetUserID(const std::string& id) { services::CrashReporter::SetUserId(id); }

void LarkspirePublishingManager::SetCustomKey(const std::string& key, const std::string& value) {
    services::CrashReporter::SetCustomKey(key, value);
}

void LarkspirePublishingManager::SendCrashReporterInitializedEvent() const {
    SendEvent("firebase_crashlytics_initialized", {{"version", _crashReporterVersion}});
}
