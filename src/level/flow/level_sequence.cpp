// How the level manager leads a level from its intro to its summary, and the ways of leaving it.

#include "engine/platform/key_value_store.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/world/customers/order_manager.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

// Leads a level through its intro, gameplay, outro and summary. StartNextTimeline enters the step
// named by currentTimelineType; the Enter methods check for a sheet and schedule
// StartCurrentTimeline, which builds that step's Timeline component and moves the type on by one.
// A step without a usable sheet is passed over by naming a later step and starting again. Score
// and completion are settled on the way into the outro, so that the summary can tell a won shift
// from a lost one. The remaining methods restart, leave or quit the level and decide when that
// costs a life.
constexpr const char* kHackAndSlashTag = "HnS";

// Relies on TimelineType listing the steps in playing order with consecutive values, so that the
// step after Intro is Gameplay and the one after Outro is Summary.
TimelineType StepAfter(TimelineType step) { return static_cast<TimelineType>(static_cast<int>(step) + 1); }

}  // namespace

// The Enter methods may call back into this one, so a single call can pass over several steps that
// have no sheet. `afterSkip` matters to the outro alone, which hands it on to the gameplay's
// Finish.
void LevelManager::StartNextTimeline(bool afterSkip) {
    CleanUpBetweenSteps();
    // With timelineTypeToFinishAfter at Intro, the type reads Gameplay once the intro has been
    // built, which is past the limit, so the level ends through the None case. At the default,
    // Summary, the summary itself is still entered.
    if (timelineTypeToFinishAfter < currentTimelineType) {
        currentTimelineType = TimelineType::None;
        M::UI()->UnlockCurtain();
    }
    switch (currentTimelineType) {
        case TimelineType::None: return EndLevel();
        case TimelineType::Intro: return EnterIntro();
        case TimelineType::Gameplay: return EnterGameplay();
        case TimelineType::Outro: return EnterOutro(afterSkip);
        case TimelineType::Summary: return EnterSummary();
    }
}

void LevelManager::CleanUpBetweenSteps() {
    const Handle<UIManager> ui = M::UI();
    ui->bubbleCanvas->HideAllBubbles();
    ui->clickToContinuePopup->Close(true);
    ui->clickToContinueTutorialPopup->Close(true);
    // The type already names the step about to begin, so orders are reset on the way into the
    // shift and not on the way out of it.
    if (currentTimelineType == TimelineType::Gameplay) M::OM()->Init(true);
    ui->gamePlayMenu->ResetStartGameplayInfo();
    M::HM()->Clear();
    if (const Handle<Timeline> timeline = GetComponent<Timeline>()) timeline->Dispose();
    ui->gamePlayMenu->ingameBriefing->Hide();
}

// The popup is forgotten whichever way the flag goes, so one left by an earlier ReplayCutsceneFrom
// cannot outlive its replay.
void LevelManager::ToggleSkipInteractableEvent(bool trigger) {
    _cutsceneOnJournal = trigger;
    _cutsceneChosenIn = nullptr;
}

void LevelManager::ReplayCutsceneFrom(Popup* popup) {
    _cutsceneOnJournal = true;
    _cutsceneChosenIn = popup;
}

void LevelManager::EndLevel() {
    if (!_cutsceneOnJournal) M::EM()->OnLevelFinished(_levelID);
    if (_levelType == C::CUTSCENE_TAG) {
        M::MM()->PlayContentAfterCutscene();
    } else {
        M::MM()->PlayContentAfterLevel();
    }
}

void LevelManager::EnterIntro() {
    MainGameplay()->seenSummary = false;
    if (IsSheetValid(_introSheet.get())) return Schedule(StartCurrentTimeline(0));

    // The type has to change before the call below; otherwise EnterIntro would be entered again
    // without end.
    currentTimelineType = TimelineType::Gameplay;
    DebugManager::PromptWarning("Could not read Intro Sheet for level: " + _levelID);
    StartNextTimeline(false);
}

void LevelManager::EnterGameplay() {
    // A story watched again passes over the shift to the scene after it: nothing is played, scored or paid.
    if (_cutsceneOnJournal && targetTimelineType == TimelineType::Outro) {
        currentTimelineType = TimelineType::Outro;
        return StartNextTimeline(false);
    }
    if (IsSheetValid(_gameplaySheet.get())) {
        // Tells EnterOutro, CompleteLevel and EnterSummary that there is a shift to finish, score
        // and judge. It stays set until DestroyTimelines clears it.
        gameplayStarted = true;
        M::HM()->Init();
        M::UI()->gamePlayMenu->StartGameplay(false);
        MainGameplay()->OnStart();
        return Schedule(StartCurrentTimeline(0));
    }

    // With no shift, EnterOutro will not complete the level, so it is done here. Completion is
    // forced only for a mystery location outside the free-to-play edition.
    CompleteLevel(_levelID, !C::IF_ENABLE_FREE_TO_PLAY && IsMysteryLocationInProfile());
    currentTimelineType = TimelineType::Outro;
    DebugManager::LogWarning("Could not read Gameplay Sheet for level: " + _levelID);
    StartNextTimeline(false);
}

void LevelManager::EnterOutro(bool afterSkip) {
    // Lets the shift be finished only once: a second call while the outro or summary waits out its
    // delay returns here. StartCurrentTimeline lifts the block when a timeline begins, and
    // DestroyTimelines when the level is set up anew.
    if (std::exchange(_onToOutroTransitionBlock, true)) return;

    // Must be asked before _forceOutro is cleared on the next line, because the answer depends on
    // it. The request thus serves for one outro.
    const bool mayPlay = MayPlayOutro();
    _forceOutro = false;
    if (gameplayStarted) {
        const engine::SavedTogether together;
        MainGameplay()->Finish(_levelID, afterSkip);
        CompleteLevel(_levelID, false);
        // A booster is for the shift, which is over, whether an outro or the summary comes next.
        M::UI()->gamePlayMenu->HideBooster();
    }

    const float delay = _levelType == C::CUTSCENE_TAG ? 0 : MainGameplay()->GetGameplayEndDelay();
    const bool hasOutro = IsSheetValid(_outroSheet.get());
    // A lost shift gets no outro and goes on to the summary, where OnLevelFailed takes over. A
    // replay has no score to show, so it is let through without one.
    if (hasOutro && (IsLevelCompleted() || _cutsceneOnJournal) && mayPlay) return Schedule(StartCurrentTimeline(delay));

    // StartNextTimelineAfter reads the type only when its delay is over, so Summary has to be in
    // place before it is scheduled.
    currentTimelineType = TimelineType::Summary;
    if (!hasOutro) DebugManager::LogWarning("Could not read Outro Sheet for level: " + _levelID);
    Schedule(StartNextTimelineAfter(delay));
}

// Says no only in the free-to-play edition, when a shift has just been played, the level has a
// profile record, the current difficulty has no story, and the outro is neither forced nor part of
// a replay. Whether a sheet exists and the shift was won is checked by EnterOutro.
bool LevelManager::MayPlayOutro() const {
    const bool followsGameplay = currentTimeline && currentTimeline->type == TimelineType::Gameplay;
    const bool hasStory = !followsGameplay || !M::PP()->GetLevelData(_levelID) ||
                          levelData.HasStoryOnDifficulty(M::PP()->GetCurrentDifficulty());
    return hasStory || !C::IF_ENABLE_FREE_TO_PLAY || _forceOutro || _cutsceneOnJournal;
}

void LevelManager::EnterSummary() {
    _pendingStep.Stop();
    // Set before the outcome is handled, so that the next StartNextTimeline, from here or from
    // OnLevelCompleted, leads to EndLevel.
    currentTimelineType = TimelineType::None;
    M::UI()->UnlockCurtain();
    if (gameplayStarted) {
        IsLevelCompleted() ? OnLevelCompleted() : OnLevelFailed();
    } else if (GetLevelType(_levelID) == LevelType::MysteryLocation) {
        OnLevelCompleted();
    } else {
        StartNextTimeline(false);
    }
    targetTimelineType = TimelineType::None;
}

std::shared_ptr<TimelineSheet> LevelManager::SheetOf(TimelineType step) const {
    switch (step) {
        case TimelineType::Intro: return _introSheet;
        case TimelineType::Gameplay: return _gameplaySheet;
        case TimelineType::Outro: return _outroSheet;
        default: return nullptr;
    }
}

// At most one step may be waiting. A new one replaces it, so two delayed steps cannot both start a
// timeline.
void LevelManager::Schedule(Routine step) {
    _pendingStep.Stop();
    _pendingStep = StartRoutine(std::move(step));
}

Routine LevelManager::StartNextTimelineAfter(float delay) {
    co_await engine::Seconds(delay);
    StartNextTimeline(false);
}

Routine LevelManager::StartCurrentTimeline(float delay) {
    co_await engine::Seconds(delay);
    _onToOutroTransitionBlock = false;
    // Kept in a local because currentTimelineType moves on below. FrameCutscene reads the member,
    // so it has to run before that.
    const TimelineType step = currentTimelineType;
    if (step != TimelineType::Gameplay) FrameCutscene();
    // The guests of the shift who are still about, such as those on their way out, have no part in its outro, and what
    // they were served, such as a paper spread on a table that nobody cleared, is put away.
    if (step == TimelineType::Outro) {
        DeleteLeftoverCustomers();
        for (const Handle<OrderTarget>& target : orderTargets) {
            if (target) target->ResetObjectsSetByItems();
        }
    }

    const Handle<Timeline> timeline = currentTimeline = GetObject()->AddComponent<Timeline>();
    timeline->type = step;
    timeline->Init(SheetOf(step));
    // Moved on before the timeline plays or is skipped, so that whichever ends it can call
    // StartNextTimeline and reach the following step.
    currentTimelineType = StepAfter(step);
    // A level that is asked to start at an intro that it does not have must still be played.
    if (targetTimelineType < step && !_cutsceneOnJournal) targetTimelineType = TimelineType::None;
    // With Gameplay as the target, an intro is still built and initialised but then skipped
    // through all its breaks, and the sequence goes on. The shift matches the target and plays
    // normally.
    if (targetTimelineType != TimelineType::None && targetTimelineType != step) {
        SkipCurrentTimeline(true, true);
        co_return;
    }

    M::IN()->controlAllowed = step == TimelineType::Gameplay && !M::MM()->IsPaused();
    timeline->Play(_onCutsceneSkip);
    // A replay keeps its target: with Intro as the target the intro plays, and a timeline built
    // after it no longer matches and is skipped. In normal play the target has served its purpose
    // once reached.
    if (!_cutsceneOnJournal) targetTimelineType = TimelineType::None;
    M::EM()->OnTimelineStarted(step, timeline);
}

void LevelManager::FrameCutscene() {
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu;
    if (_levelType == C::CUTSCENE_TAG) return menu->StartGameCutscene(true);
    if (_levelType == C::MYSTERY_LOCATION_TAG) return menu->StartMysteryLocation(true);

    const bool isIntro = currentTimelineType == TimelineType::Intro;
    const bool isMultiplayer = _levelType == C::MULTIPLAYER_LEVEL_TAG;
    const bool outroKeepsCamera = isMultiplayer || _levelType == kHackAndSlashTag;
    // For an intro the first and third arguments are true. For an outro the first depends on
    // whether the gameplay was interrupted, and the third is false for multiplayer and
    // kHackAndSlashTag levels. The second is false for multiplayer in either case.
    menu->StartLevelCutscene(isIntro || MainGameplay()->Interrupted(), !isMultiplayer, isIntro || !outroKeepsCamera);
}

void LevelManager::SkipCurrentTimeline(bool startNextTimeline, bool ignoreBreaks) {
    const Handle<Timeline> timeline = GetComponent<Timeline>();
    if (!timeline) return StartNextTimeline(true);
    // Reported before the skip, while the step number still shows where the player left the
    // timeline.
    M::EM()->OnTimelineSkipped(timeline->type, timeline, timeline->CurrentStepNumber(),
                               levelData.HasStoryOnDifficulty(M::BM()->GetLevelCurrentDifficulty()));
    timeline->SkipToBreak(startNextTimeline, ignoreBreaks);
}

void LevelManager::ForceTimelineFinish() {
    // Stopped first, so that a step still waiting for its delay cannot start after the level has
    // been cut short.
    _pendingStep.Stop();
    if (currentTimeline) currentTimeline->ForceFinish();
    if (const Handle<BoosterManager> boosters = M::BoosterManager()) boosters->RemoveBoosterFromGame(false);
}

void LevelManager::CompleteLevel(const std::string& levelName, bool forceComplete) {
    // The score, its rewards and the completion save each; they reach the file as one.
    const engine::SavedTogether together;
    if (gameplayStarted) HandleScoreOnce();
    M::PP()->CompleteLevel(levelName, forceComplete);
}

// Can be reached from both CompleteLevel and OnLevelCompleted. The flag makes sure that one play
// is scored and rewarded once; Clear resets it for the next.
void LevelManager::HandleScoreOnce() {
    const engine::SavedTogether together;
    if (!std::exchange(_scoreHandled, true)) _coinsEarned = M::PP()->HandleScore(_levelID);
}

// The editions differ in what counts as won. With thresholds of 100 for the first star and 300 for
// the third, a score of 150 wins in the premium edition but not in free-to-play, which also
// requires IsSuccess.
bool LevelManager::IsLevelCompleted() {
    const Handle<MinigameTimeManagement> gameplay = MainGameplay();
    if (!C::IF_ENABLE_FREE_TO_PLAY) return gameplay->score() >= gameplay->star1Treshold;
    return gameplay->score() >= gameplay->star3Treshold && gameplay->IsSuccess();
}

std::string LevelManager::FailureReason() {
    const Handle<MinigameTimeManagement> gameplay = MainGameplay();
    const Handle<LangManager> lang = M::LANG();
    std::vector<std::string> lines;
    // Has to be the same threshold that IsLevelCompleted uses, or the message would not match the
    // outcome.
    const int target = C::IF_ENABLE_FREE_TO_PLAY ? gameplay->star3Treshold : gameplay->star1Treshold;
    const bool scoreShort = gameplay->score() < target;
    if (scoreShort) {
        const std::string text = lang->ReplaceInTranslation("ui_level_failed_score", LangManager::MARKER_SCORE,
                                                            std::to_string(gameplay->score()));
        lines.push_back(LangManager::ReplaceInText(text, LangManager::MARKER_TARGET, std::to_string(target)));
    }
    // Only the free-to-play edition asks for more than the score.
    if (C::IF_ENABLE_FREE_TO_PLAY && gameplay->HasCritter() && !gameplay->IsCritterSuccess()) {
        // The wording depends on whether a score line stands above it. At 250 of 300 points with
        // the critter missed, the "too" text follows the score; at 300 points the other text
        // stands alone.
        lines.push_back(lang->Item(scoreShort ? "ui_level_failed_critter_too" : "ui_level_failed_critter"));
    }
    if (C::IF_ENABLE_FREE_TO_PLAY && gameplay->HasObjectiveOnDifficulty() && !gameplay->IsObjectiveSuccess()) {
        const Handle<SideObjective> objective = gameplay->currentSideObjective;
        // The objective may be gone or have no reason to give; either way the general text is
        // used, so a missed goal never yields a blank line.
        const std::string missed = objective ? objective->MissedReason() : std::string();
        lines.push_back(!missed.empty() ? missed : lang->Item("ui_level_failed_goal"));
    }
    return engine::Join(lines, "\n");
}

bool LevelManager::IsMysteryLocationInProfile() const {
    const auto record = M::PP()->GetLevelData(_levelID);
    return record && record->levelType == C::MYSTERY_LOCATION_TAG;
}

void LevelManager::OnLevelCompleted() {
    if (IsMysteryLocationInProfile()) {
        // A mystery location without a shift has not been scored yet, since CompleteLevel scores
        // only after gameplay. If it has been, this does nothing.
        HandleScoreOnce();
        if (!C::IF_ENABLE_FREE_TO_PLAY) {
            MainGameplay()->seenSummary = true;
            // EnterSummary has already set the type to None, so this ends the level without
            // opening the popup.
            return StartNextTimeline(false);
        }
    }
    // Passes the part of the id before the first underscore: "7_12" gives "7". An id without one
    // is passed whole.
    M::UI()->summaryPopup->Open(_levelID.substr(0, _levelID.find('_')), _levelNumber + _levelLetter);
}

void LevelManager::OnLevelFailed() {
    const Action retry(this, [] { M::MM()->ReplayContent(); });
    const Action giveUp(this, [this] {
        // A life is lost here only on giving up. Retrying takes none, and OnLevelFinished is
        // likewise sent only on this path, while OnLevelFailed goes out as soon as the popup is
        // open.
        M::MM()->PlayContent(ContentType::MapMenu, ContentType::GamePlay, true);
        M::PP()->RemoveLife();
        M::EM()->OnLevelFinished(_levelID);
    });
    const Handle<LangManager> lang = M::LANG();
    M::UI()->CatchUpScore();
    const std::string message = FailureReason() + "\n" + lang->Item("ui_try_again");
    M::UI()->confirmationPopup->Open(retry, giveUp, lang->Item("ui_level_failed"), message, lang->Item("ui_retry"),
                                     lang->Item("ui_give_up"), nullptr, nullptr, Root::ButtonSkinType::confirmation,
                                     Root::ButtonSkinType::cancel, true);
    M::EM()->OnLevelFailed(_levelID);
}

void LevelManager::Restart(bool removeHeartIfF2P) {
    // Comes before ClearCurrentGameplay, because the nested minigame is found through
    // _currGameplay.
    InterruptNestedMinigame();
    ClearCurrentGameplay();
    M::MM()->PlayActiveLevel();
    M::TutorialManager()->Refresh();
    if (removeHeartIfF2P) TakeLife();
    M::EM()->OnLevelRestarted(_levelID, removeHeartIfF2P);

    const bool hasStory = levelData.HasStoryOnDifficulty(M::BM()->GetLevelCurrentDifficulty());
    // Without a story on this difficulty there is nothing to watch again, so StartCurrentTimeline
    // skips ahead to the shift.
    if (C::IF_ENABLE_FREE_TO_PLAY && !hasStory && !_cutsceneOnJournal) targetTimelineType = TimelineType::Gameplay;
}

void LevelManager::BackToMainMenu(bool removeHeart) {
    InterruptNestedMinigame();
    M::MM()->PlayContent(ContentType::MapMenu, M::MM()->GetContentType(), true);
    if (removeHeart) TakeLife();
}

void LevelManager::OnQuit() {
    // Quitting in mid-shift costs a life, as leaving it would. The playing timeline is asked for
    // its type because currentTimelineType already names the step after it.
    const bool duringGameplay = currentTimeline && currentTimeline->type == TimelineType::Gameplay &&
                                M::MM()->GetContentType() == ContentType::GamePlay;
    if (duringGameplay && !M::UI()->summaryPopup->isOpen) TakeLife();
}

void LevelManager::InterruptNestedMinigame() {
    if (_currGameplay && _currGameplay != MainGameplay()) _currGameplay->OnMinigameFinish(true);
}

// The profile itself spares the premium edition and infinite lives.
void LevelManager::TakeLife() {
    if (!_cutsceneOnJournal) M::PP()->RemoveLife();
}
