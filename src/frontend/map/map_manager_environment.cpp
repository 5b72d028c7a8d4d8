/*
 * Picks the environment that the map shows and fades from one to another. On arrival a reference
 * level's row names it, and each choice goes through ChangeEnvironment, which updates the popup,
 * stores the name in mapMenu's currentEnviroName and starts the fades. The stored name tells the
 * next change what to fade out, and tells InitEnvironments which environment is the current one.
 */
#include "core/c.h"
#include "core/m.h"
#include "data/tables/level_sheet.h"
#include "frontend/map/environment_popup.h"
#include "frontend/map/level_menu_environment.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/map_menu.h"
#include "frontend/screen_helpers.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

using frontend::FindLevelRow;

namespace {

/// The level whose environment the map shows on arrival.
std::string ReferenceLevel() {
    PlayerProfile& profile = *M::PP();
    if (!C::IF_ENABLE_FREE_TO_PLAY) return profile.GetNextLevel();
    const std::string level =
        profile.GetLastPlayedLevel().empty() ? profile.GetNextLevel() : profile.GetLastPlayedLevel();
    // In free to play the last played level counts only while it belongs to the current episode;
    // otherwise the episode's last unlocked level stands in.
    const std::string episode = profile.GetCurrentEpisodeId();
    return PlayerProfile::IsEpisodeContainsLevel(episode, level) ? level
                                                                 : profile.GetLastLevelUnlockedOnEpisode(episode);
}

}  // namespace

void MapManager::InitEnvironments() {
    M::UI()->enviroPopup->Open();
    for (const Handle<LevelMenuEnvironment>& environment : _enviroments) {
        environment->Init(_enviromentFadeTime, environment->Name() == M::UI()->mapMenu->currentEnviroName);
    }
    if (const std::string level = ReferenceLevel(); FindLevelRow(level)) return ShowEnvironmentBefore(level, true);

    // Without a row for the reference level, the first environment is shown, labelled from the row
    // of the last single-player level if there is one.
    const LevelSheetData* lastRow = FindLevelRow(M::PP()->GetSingleplayerLastLevel());
    ChangeEnvironment(_enviroments.empty() ? "" : _enviroments.front()->Name(), lastRow ? lastRow->enviroLabel : "",
                      true);
}

void MapManager::ShowEnvironmentBefore(const std::string& level, bool instant) {
    const LevelSheetData* row = FindLevelRow(level);
    ChangeEnvironment(row ? row->enviroBefore : "", row ? row->enviroLabel : "", instant);
}

void MapManager::ShowEnvironmentAfter(const std::string& level, bool instant) {
    const LevelSheetData* row = FindLevelRow(level);
    ChangeEnvironment(row ? row->enviroAfter : "", row ? row->enviroLabel : "", instant);
}

void MapManager::ChangeEnvironment(const std::string& enviroName, const std::string& enviroLabel, bool instant) {
    if (!C::IF_SHOW_ENVIRONMENT && !C::IF_SHOW_ONLY_STORY_JOURNAL)
        return frontend::SetShown(M::UI()->enviroPopup.object, false);
    EnvironmentPopup& popup = *M::UI()->enviroPopup;
    if (C::IF_SHOW_ONLY_STORY_JOURNAL) {
        popup.Open();
        popup.DisplayOnlyStoryJournal();
    }
    if (enviroName.empty() || _enviroments.empty()) return;

    const auto named = std::ranges::find(_enviroments, enviroName, [](const auto& each) { return each->Name(); });
    // The check above guarantees at least one environment, so front() is valid for an unknown
    // name.
    const Handle<LevelMenuEnvironment> environment = named == _enviroments.end() ? _enviroments.front() : *named;
    popup.DisplayEnvironement(environment, _enviromentFadeTime, enviroLabel, instant);

    // The name is stored even while the map is inactive; only the fades are skipped then.
    const std::string previous = std::exchange(M::UI()->mapMenu->currentEnviroName, environment->Name());
    if (!GetObject()->IsActive()) return;
    if (previous != environment->Name()) {
        CrossFade(previous, environment, instant);
    } else if (!_fadeIn.IsRunning()) {
        // The environment is already the current one, so it is shown at once, unless a running
        // fade-in is still bringing it up.
        StartRoutine(environment->Fade(true, true));
    }
}

void MapManager::CrossFade(const std::string& fromName, LevelMenuEnvironment* to, bool instant) {
    // Old fades must end first. On a quick change from A to B and back, A's fade-out would
    // otherwise work against its new fade-in.
    StopCurrentEnvironmentChange();
    for (const Handle<LevelMenuEnvironment>& each : _enviroments) {
        if (each == to) {
            _fadeIn = StartRoutine(each->Fade(true, instant));
        } else if (each->Name() == fromName) {
            _fadeOut = StartRoutine(each->Fade(false, instant));
        } else {
            // One whose fade was cut short would otherwise stay half seen.
            each->InstantFade(false);
        }
    }
}

void MapManager::StopCurrentEnvironmentChange() {
    _fadeOut.Stop();
    _fadeIn.Stop();
}
