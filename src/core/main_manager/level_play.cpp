/*
 * Turns requests to play, replay or move on into content switches. Play stores the difficulty,
 * target timeline and skip settings, then goes through PlayLevel, which sets the finishing
 * timeline and calls PlayContent. SetLevelID keeps the level's text and its parsed form in step,
 * and the methods that pick what follows a level or cutscene branch on that text. Several entry
 * points return at once while _isLoadingScene is set.
 */
#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/main_config.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "frontend/map/map_manager.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

// As the difficulty given to Play, leaves the profile's current difficulty untouched.
constexpr int kKeepDifficulty = -1;

}  // namespace

void MainManager::SplitLevelID(const std::string& levelID, int& locationNo, std::string& levelNo,
                               std::string& levelLetter) {
    const LevelId id = LevelId::Parse(levelID);
    locationNo = id.location;
    levelNo = id.number;
    levelLetter = id.letter;
}

std::string MainManager::MergeLevelID(int locationNo, int levelNo, const std::string& levelLetter) {
    // 3, 12 and "b" give "3_12b". A negative location or level gives the empty string, while zero
    // is accepted.
    return locationNo < 0 || levelNo < 0 ? std::string() : fmt::format("{}_{}{}", locationNo, levelNo, levelLetter);
}

void MainManager::SplitLocationName(const std::string& location, int& locationNo) {
    locationNo = LevelId::LocationOfName(location);
}

void MainManager::SetLevelID(const std::string& levelID) {
    const LevelId id = LevelId::Parse(levelID);
    // An ID that does not parse leaves both members as they were, so _levelID and _level go on
    // naming the same level.
    if (!id.IsValid()) return;
    _levelID = levelID;
    _level = id;
}

void MainManager::SetLevelStageReplayable(bool replayable) {
    currentLevelStageReplayable = replayable;
    // Turning the flag off does not undo the two settings below; they keep their last values.
    if (!replayable) return;
    M::LM()->targetTimelineType = TimelineType::Gameplay;
    M::LM()->ToggleOnCutscneneSkip(true);
}

void MainManager::PlayLevel(const std::string& level, TimelineType timelineToFinishAfter, bool onReplayable) {
    if (_isLoadingScene) return;
    const std::string levelID = level;  // the switch closes popups, which may own the caller's text
    // PlayContentAfterLevel compares this with Summary to decide whether the outro may follow the
    // last level.
    M::LM()->timelineTypeToFinishAfter = timelineToFinishAfter;
    PlayContent(ContentType::GamePlay, _contentType, levelID, onReplayable);
    M::PP()->SetLastPlayedLevel(levelID);
}

void MainManager::Play(const std::string& levelID, int difficulty, TimelineType timelineType, bool onSkipIntro) {
    // PlayLevel has the same guard, but by then the difficulty and skip settings would already
    // have changed for a level that does not start.
    if (_isLoadingScene) return;
    if (difficulty != kKeepDifficulty) M::PP()->SetCurrentDifficulty(difficulty);
    const LevelSheetData* row = _levelSheet->Find(levelID);
    // A level without a row yields a null pointer here and so counts as no replay. The result
    // travels through PlayLevel to PlayContent.
    const bool isReplay = C::IF_ENABLE_FREE_TO_PLAY && difficulty == C::REPLAY_DIFFICULTY && row && row->IsReplayable();
    M::LM()->targetTimelineType = timelineType;
    M::LM()->ToggleOnCutscneneSkip(onSkipIntro);
    M::LM()->ToggleSkipInteractableEvent(false);
    PlayLevel(levelID, TimelineType::Summary, isReplay);
    M::UI()->buttonBlocker->Show(nullptr);

    const std::shared_ptr<LevelRecord> record = M::PP()->GetLevelData(levelID);
    if (C::IF_ENABLE_FREE_TO_PLAY && record && !record->unlocked)
        record->unlocked = record->unlockAnimationPlayed = true;
}

void MainManager::PlayCurrentLevel() {
    if (_isLoadingScene) return;
    M::LM()->ToggleSkipInteractableEvent(false);
    // Unlike Play, this leaves the difficulty, the target timeline and the cutscene skipping as
    // they were set before.
    PlayLevel(M::PP()->GetNextLevel(), TimelineType::Summary, false);
}

void MainManager::PlayActiveLevel() { PlayContent(ContentType::GamePlay, _contentType); }

void MainManager::ReplayContent() {
    // Without this guard, a call during a scene load would clear the running gameplay.
    if (_isLoadingScene) return;
    M::LM()->ClearCurrentGameplay();
    PlayContent(_contentType, _contentType, _levelID, currentLevelStageReplayable);
}

void MainManager::ReplayWithReload() { StartRoutine(ReloadTablesAndReplay()); }

Routine MainManager::ReloadTablesAndReplay() {
    // Must be read before the load, which replaces both tables. If either was empty, chapters and
    // profile slots had no story to be built from and are rebuilt below; otherwise they are left
    // alone.
    const bool startedWithoutStory = _levelSheet->rows.empty() || _chapterSheet->rows.empty();
    co_await LoadMainSheets();
    if (startedWithoutStory) {
        InitChapters();
        M::PP()->RebuildSlots();
    }
    PlayContent(_contentType, _contentType);
}

void MainManager::PlayContentAfterLevel() {
    const bool wasLast = _levelID == M::PP()->GetSingleplayerLastLevel();
    // For the last level this stays empty, so if it finished after a timeline other than Summary,
    // both conditions below fail and the map opens.
    const std::string next = wasLast ? std::string() : PlayerProfile::GetNextLevel(_levelID);
    if (wasLast && M::LM()->timelineTypeToFinishAfter == TimelineType::Summary) {
        PlayContent(ContentType::CutsceneOutro, _contentType);
    } else if (!next.empty() && M::PP()->IsLevelWithoutMap(next)) {
        Play(next, C::EASY_DIFFICULTY, TimelineType::Intro, false);
    } else {
        PlayContent(ContentType::MapMenu, _contentType);
    }
}

void MainManager::PlayContentAfterCutscene() {
    // _levelID still names the cutscene that has just ended, so it is compared with the IDs that
    // SetupCutscenes found.
    if (_levelID == _introLevel) {
        PlayContentAfterIntro();
    } else if (_levelID == _outroLevel) {
        PlayContent(ContentType::CutsceneCredits, ContentType::CutsceneOutro);
    } else if (_levelID != _creditsLevel) {
        DebugManager::PromptWarning("Playing default content after cutscene: " + _levelID);
        PlayContent(ContentType::MainMenu, ContentType::CutsceneIntro);
    } else if (M::UI()->preservedPopup) {
        PlayContent(ContentType::MapMenu, ContentType::CutsceneIntro);
    } else {
        PlayContent(ContentType::MainMenu, ContentType::CutsceneCredits);
    }
}

void MainManager::PlayContentAfterIntro() {
    // The first level is started directly just for a player who has not completed it and has no
    // preserved popup waiting.
    if (M::UI()->preservedPopup || M::PP()->IsLevelCompleted(Config->firstLevel)) {
        PlayContent(ContentType::MapMenu, ContentType::CutsceneIntro);
        return;
    }
    // In the free-to-play variant the difficulty stored in the profile is ignored here.
    const int difficulty = C::IF_ENABLE_FREE_TO_PLAY ? C::EASY_DIFFICULTY : M::PP()->GetCurrentDifficulty();
    MapManager::OnPlayClick(Config->firstLevel, difficulty, TimelineType::Intro, false);
}
