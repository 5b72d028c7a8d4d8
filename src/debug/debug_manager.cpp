#include "debug/debug_manager.h"

#include "engine/platform/key_value_store.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/animation_viewer.h"
#include "debug/common_debug_panel.h"
#include "debug/timeline_debug_panel.h"
#include "frontend/menus/currency_canvas.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_manager.h"
#include "ui/camera/aspect_common_frame.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

std::string Listed(const std::vector<std::string>& messages, std::string_view label) {
    std::string text;
    for (const std::string& message : messages) text += fmt::format("\n{}{}", label, message);
    return text;
}

}  // namespace

void DebugManager::Describe(engine::Fields& fields) {
    fields("debugScreen", debugScreen, engine::optional);
    fields("debugText", debugText, engine::optional);
    fields("debugPopup", debugPopup, engine::optional);
    fields("minSceneFrame", minSceneFrame, engine::optional);
    fields("aspectCommonFrame", aspectCommonFrame, engine::optional);
    fields("timelineControll", timelineControll, engine::optional);
    fields("debugControll", debugControll, engine::optional);
    fields("animationViewer", animationViewer, engine::optional);
}

void DebugManager::Init() {
    M::EM()->ContentLoaded.Subscribe(this, &DebugManager::OnContentLoaded);
    M::EM()->TimelineStarted.Subscribe(this, &DebugManager::OnTimelineStarted);
    M::EM()->TimelineSkipped.Subscribe(this, &DebugManager::OnTimelineSkipped);
    InitShortcuts();
    if (timelineControll) {
        timelineControll->Init();
        timelineControll->SetActive(false);
    }
    if (debugControll) {
        debugControll->Init();
        debugControll->SetActive(false);
    }
    if (debugPopup) debugPopup->Init();
    ShowDebugScreen(false);
}

void DebugManager::ShowDebugScreen(bool force) {
    if (!C::IF_DEBUG_MODE) return;
    if (debugText) debugText->SetText(Listed(timelineErrorLog, ""));
    if (debugScreen) debugScreen->SetActive(!timelineErrorLog.empty());
    if (!debugPopup || (!force && errorLog.empty() && warningLog.empty())) return;

    if (errorLog.empty() && C::IF_ENABLE_FREE_TO_PLAY) M::UI()->currencyCanvas->Hide();
    const Action onConfirm(this, errorLog.empty() ? &DebugManager::OnDebugPopupClose : &DebugManager::ReloadMainSheets);
    debugPopup->Open(onConfirm, "LOG", Listed(errorLog, "ERROR: ") + Listed(warningLog, "WARNING: "), "X", nullptr,
                     true);
}

void DebugManager::OnDebugPopupClose() {
    if (C::IF_ENABLE_FREE_TO_PLAY && M::MM()->GetContentType() == ContentType::MapMenu)
        M::UI()->currencyCanvas->Show(true, true);
    debugPopup->Close();
}

void DebugManager::Clean() {
    timelineErrorLog.clear();
    warningLog.clear();
    errorLog.clear();
    ShowDebugScreen(false);
}

void DebugManager::ReloadMainSheets() {
    Clean();
    M::MM()->ReplayWithReload();
}

void DebugManager::Reload() {
    if (const Handle<Timeline> timeline = engine::FindOfType<Timeline>()) {
        Reload(timeline, 0, false, TimelineType::None, false);
    } else {
        ReloadMainSheets();
    }
}

void DebugManager::Reload(Timeline* timeline, int offset, bool restart, TimelineType timelineType, bool forceComplete) {
    if (!timeline || M::MM()->IsLoadingScene()) return;
    isReloading = true;
    const Handle<LevelManager> level = M::LM();
    const Handle<Minigame> gameplay = level->CurrGameplay();
    if (gameplay && gameplay.Get() != level->MainGameplay().Get()) gameplay->OnMinigameFinish(true);

    if (timelineType == TimelineType::None && !restart) timelineType = timeline->type;
    level->targetTimelineType = _reloadTargetTimelineType = timelineType;
    _reloading = !restart;
    autoSkip = restart ? 0 : std::max(timeline->CurrentBlockIndex() - offset, 0);

    timeline->DestroyEvents();
    engine::Destroy(timeline);
    Clean();
    _forceComplete = forceComplete;
    M::UI()->bubbleCanvas->DestroyAllBubbles();
    M::MM()->ReplayContent();
}

void DebugManager::MultiSkip(int steps, Timeline* timeline, bool pause) {
    for (int step = 0; step < steps; ++step) timeline->Skip();
    if (pause) {
        timeline->Pause();
    } else {
        timeline->Play(false);
    }
}

void DebugManager::RestartAt(TimelineType timelineType) {
    const Handle<Timeline> timeline = engine::FindOfType<Timeline>();
    if (!timeline || M::MM()->IsLoadingScene()) return;
    Reload(timeline, 0, true, timelineType, timelineType == TimelineType::Outro);
    if (timelineType == TimelineType::Intro) isReloading = false;
    if (timelineType == TimelineType::Outro) M::LM()->ForceOutro();
}

void DebugManager::SkipToEnd(Timeline* timeline) {
    // Bounded, since a gameplay timeline does not finish while customers remain.
    for (size_t skips = 0; !timeline->Finished() && skips <= timeline->Blocks().size(); ++skips) timeline->Skip();
}

void DebugManager::Rewind(int steps, Timeline* timeline) {
    M::UI()->SheetFadeIn(0);
    autoSkip = std::max(timeline->CurrentBlockIndex() - steps, 0);
    timeline->Clear();
    _reloading = _pauseAfterReload = true;
    _reloadTargetTimelineType = timeline->type;
    M::LM()->SoftRestart(timeline->type);
}

void DebugManager::SwitchContinueOnRestart() {
    engine::Store().SetInt(C::CONTINUE_AFTER_RESTART_KEY,
                           engine::Store().GetInt(C::CONTINUE_AFTER_RESTART_KEY, 0) != 1);
}

void DebugManager::ForceSummary() {
    if (!M::LM()->currentTimeline) return;
    M::LM()->targetTimelineType = TimelineType::Summary;
    M::LM()->SkipCurrentTimeline(true, true);
}

void DebugManager::ForceComplete() {
    _forceComplete = true;
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    gameplay->SwitchVFX(false);
    gameplay->SetAsInterrupted();
    CompleteLevel();
    _forceComplete = false;
}

void DebugManager::CompleteLevel() {
    C::RUN_METHOD_FROM_DEBUG = true;
    const Handle<LevelManager> level = M::LM();
    const Handle<MinigameTimeManagement> main = level->MainGameplay();
    const Handle<Minigame> current = level->CurrGameplay() ? level->CurrGameplay() : Handle<Minigame>(main);
    main->AddScore(C::IF_ENABLE_FREE_TO_PLAY ? current->star3Treshold : current->star1Treshold, nullptr, true, false);
    if (main->currentSideObjective) main->currentSideObjective->Complete(true);
    if (level->levelData.LevelHasCritter()) main->OnCritterClicked();
    if (const auto record = M::PP()->GetLevelData(level->LevelID()))
        record->unlocked = record->unlockAnimationPlayed = true;
    C::RUN_METHOD_FROM_DEBUG = false;
}

void DebugManager::UnlockLevelEpisode(const std::string& levelName) {
    M::PP()->AddAnimationUnlockPlayed(PlayerProfile::GetEpisodeIdFromLevelName(levelName));
}

void DebugManager::ToggleAutoplay() {
    autoplay = !autoplay;
    Log(autoplay ? "AUTOPLAY ON" : "AUTOPLAY OFF");
    if (autoplay) {
        M::HM()->Autoplay();
    } else {
        M::HM()->AutoplayOff();
    }
}

void DebugManager::OnContentLoaded(ContentType content, ContentType, const std::string&) {
    _debugMode = C::IF_DEBUG_MODE;
    if (_debugMode && content != ContentType::GamePlay && timelineControll) timelineControll->SetActive(false);
}

void DebugManager::OnTimelineStarted(TimelineType type, Timeline* timeline) {
    _debugMode = C::IF_DEBUG_MODE;
    if (!_debugMode || type != _reloadTargetTimelineType) return;
    if (_forceComplete) ForceComplete();
    if (autoSkip < 0) return;
    MultiSkip(autoSkip, timeline, _pauseAfterReload);
    _reloadTargetTimelineType = TimelineType::None;
    autoSkip = -1;
    _reloading = _pauseAfterReload = false;
}

void DebugManager::OnTimelineSkipped(TimelineType type, Timeline*, int, bool) {
    if (type == TimelineType::Gameplay) ForceComplete();
}
