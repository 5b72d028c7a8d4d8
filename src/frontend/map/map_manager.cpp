/*
 * Works out where the player comes from and goes to when the map is entered, opens the level bar
 * there, and supplies the lookups from levels to markers that the rest of the class uses. Init
 * gathers the markers first, since every later step searches that list. It then takes one of three
 * paths: discover a place and open the bar afterwards, open the bar at once after a level, or open
 * it on a plain entry. Lookups run from level to chapter row to location group to marker, and give
 * null or an empty name when a step finds nothing.
 */
#include "frontend/map/map_manager.h"

#include "engine/render/sprite.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/level_sheet.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/map_menu.h"
#include "frontend/screen_helpers.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kKeepDifficulty = -1;
/// How long a newly discovered place shows, with its name popping up over it, before its bar comes up.
constexpr float kDiscoverySeconds = 1.2f;

/// The locations of the chapter table's rows, up to the first row that has nothing to play in this game.
std::set<std::string> LocationsInGame() {
    std::set<std::string> locations;
    for (const auto& [id, row] : M::MM()->ChapterSheet()->rows) {
        // A row without levels also ends the walk, because none_of is true for an empty list. With
        // playable levels in the first, second and fourth rows but not the third, the fourth row's
        // location is left out.
        if (std::ranges::none_of(row.levels, PlayerProfile::IsLevelAvailableInGame)) break;
        locations.insert(row.map);
    }
    return locations;
}

/// The bar stays shut for a player who is still at, or is being led from, the first level.
bool OpensBarUnasked(const std::string& nextLevel) {
    const std::string firstLevel = PlayerProfile::GetLevelByNumber(1);
    return nextLevel != firstLevel && LevelManager::GetLevelType(firstLevel) != LevelType::Tutorial;
}

}  // namespace

void MapManager::Describe(engine::Fields& fields) {
    fields("enviroments", _enviroments);
    fields("enviromentFadeTime", _enviromentFadeTime);
}

void MapManager::OnCreate() {
    // The check lets the map be created where there is no UI manager.
    if (M::UI()) M::UI()->mapManager.object = GetObject();
}

void MapManager::Init(ContentType sourceContent) {
    if (C::IF_SHOW_ENVIRONMENT) InitEnvironments();
    CollectMarkers();
    ListenToLevelBar();

    const std::string nextLevel = M::PP()->GetNextLevel();
    // With no level loaded, level equals nextLevel, so location and nextLocation come out the same
    // and no move follows.
    const std::string level = M::LM()->LevelID().empty() ? nextLevel : M::LM()->LevelID();
    const auto openingLevels = PlayerProfile::GetEpisodeLevels(M::MM()->ChapterSheet()->GetFirstEpisodeName());
    // A level without a marker falls back to the location of the opening episode's first level.
    const std::string location = GetLastLocationMarker(
        level, openingLevels.empty() ? nullptr : GetLocationByLevelBySheet(openingLevels.front()));
    // A next level without a marker falls back to location itself, which means staying put.
    std::string nextLocation = GetLastLocationMarker(nextLevel, GetLocationMarkerByLocationName(location));

    const bool journalReplay = M::LM()->CutsceneOnJournal();
    const bool afterLevel = sourceContent == ContentType::GamePlay && !journalReplay;
    // Free to play moves on only after a level or a journal replay; otherwise a completed level is
    // enough on any entry.
    const bool moveToNextLocation = !nextLocation.empty() && nextLocation != location &&
                                    M::PP()->IsLevelCompleted(level) &&
                                    (afterLevel || journalReplay || !C::IF_ENABLE_FREE_TO_PLAY);
    if (afterLevel && DiscoversOnArrival(nextLocation, moveToNextLocation)) {
        // The place that the level opened is shown first, with its name, and its bar comes up once that is seen.
        SetLocationMarkers(location, nextLocation, moveToNextLocation);
        // DiscoversOnArrival has checked the conditions under which StateMarkerMovedTo stores the
        // marker, so one is waiting here. Taking it out keeps the next page change from
        // discovering it again.
        DiscoverLocation(std::exchange(_nextLocationMarker, nullptr));
        _barAfterDiscovery = StartRoutine(OpenBarAfterDiscovery(level, location, nextLocation));
        return;
    }
    if (afterLevel) {
        OpenBarAfterLevel(level, location, nextLocation);
    } else if (OpensBarUnasked(nextLevel)) {
        nextLocation = OpenBarOnEntry(level, nextLocation);
    }
    // This comes after the bar is opened because, in free to play, StateLastMarker and
    // StateOtherMarker choose between Selected and Unlocked by whether the bar is open.
    SetLocationMarkers(location, nextLocation, moveToNextLocation);
}

void MapManager::CollectMarkers() {
    const std::set<std::string> inGame = LocationsInGame();
    _locationMarkers.clear();
    for (const Handle<LocationMarker>& marker : GetComponentsInChildren<LocationMarker>()) {
        // Every marker gets its group, even one that is then hidden; a location without a group
        // gets an empty string.
        marker->locationGroup = PlayerProfile::GetLocationGroupByLocationName(marker->location).value_or("");
        if (inGame.contains(marker->location)) {
            _locationMarkers.push_back(marker);
        } else {
            // A marker hidden here is also missing from _locationMarkers, so no lookup finds it
            // and no state is set on it.
            marker->SetActive(false);
        }
    }
}

void MapManager::ListenToLevelBar() {
    // A repeated Init must not subscribe again, or each page change would be handled twice.
    if (std::exchange(_listening, true)) return;
    HorizontalScrollSnap& pages = *M::UI()->navbarPopup->HorizontalScrollSnap();
    pages.OnSelectionPageChangedEvent.Subscribe(this, &MapManager::OnNavBarPageStartChanging);
    pages.OnSelectionChangeEndEvent.Subscribe(this, &MapManager::OnNavBarPageChanged);
    pages.OnNavbarChanged.Subscribe(this, &MapManager::DeselectMarkerOnChange);
}

void MapManager::OpenBarAfterLevel(const std::string& level, const std::string& location,
                                   const std::string& nextLocation) {
    NavbarPopup& bar = *M::UI()->navbarPopup;
    // The bar must hold the level's episode before it can open at the level's page.
    if (C::IF_ENABLE_FREE_TO_PLAY && !PlayerProfile::IsEpisodeContainsLevel(M::PP()->GetCurrentEpisodeId(), level)) {
        frontend::EnterEpisode(PlayerProfile::GetEpisodeIdFromLevelName(level));
        M::UI()->mapMenu->UpdateEpisodeLabels();
        // The last location can be empty, as a move compares markers with nextLocation alone. Init
        // states the markers again once the bar has been opened.
        SetLocationMarkers("", nextLocation, true);
        bar.Refresh(false);
    }
    bar.Open(location, PreviewOf(location), nextLocation, level, M::PP()->GetNextLevel(), true);
}

// The map's lessons, when they are on, close the bar and point at the new place themselves, once the map has loaded.
bool MapManager::DiscoversOnArrival(const std::string& nextLocation, bool moveToNextLocation) {
    // In free to play, StateMarkerMovedTo shows an unlocked place straight away instead of storing
    // it, so nothing would be left to discover.
    if (C::IF_ENABLE_FREE_TO_PLAY || !moveToNextLocation || M::TutorialManager()->AllowTutorials) return false;
    const Handle<LocationMarker> marker = GetLocationMarkerByLocationName(nextLocation);
    return marker && HasAnyLevelUnlockedOnLocation(marker) && !M::PP()->IsLocationDiscovered(marker->location);
}

// The strings are taken by value because the routine resumes after Init, which owns the originals,
// has returned.
Routine MapManager::OpenBarAfterDiscovery(std::string level, std::string location, std::string nextLocation) {
    co_await engine::RealSeconds(kDiscoverySeconds);
    // A tap on a marker meanwhile has opened a bar of its own.
    if (M::UI()->navbarPopup->isOpen) co_return;
    OpenBarAfterLevel(level, location, nextLocation);
}

std::string MapManager::OpenBarOnEntry(const std::string& level, std::string nextLocation) {
    std::string barLevel = level;
    // When the level cannot be played in this game, the bar goes to the last played one. Its
    // location replaces nextLocation only if it has a marker.
    if (!PlayerProfile::IsLevelAvailableInGame(level)) {
        barLevel = M::PP()->GetLastPlayedLevel();
        if (const auto marker = GetLocationByLevelBySheet(barLevel)) nextLocation = marker->location;
    } else if (PlayerProfile::GetNextLevel(level) == M::PP()->GetNextLevel()) {
        // The bar moves one level ahead when the player stands just before the next one: with
        // level 4 given and 5 next, it opens at 5.
        barLevel = M::PP()->GetNextLevel();
    }
    M::UI()->navbarPopup->Refresh(false);
    M::UI()->navbarPopup->Open(nextLocation, PreviewOf(nextLocation), nextLocation, barLevel, barLevel, true);
    return nextLocation;
}

void MapManager::OnPlayClick(const std::string& levelID, int difficulty, TimelineType timelineType, bool onSkipIntro) {
    // A tap during loading is dropped before it can touch the profile or the level manager.
    if (M::MM()->IsLoadingScene()) return;
    if (difficulty != kKeepDifficulty) M::PP()->SetCurrentDifficulty(difficulty);
    const LevelSheetData* row = frontend::FindLevelRow(levelID);
    // A level without a row is never a replay, whatever difficulty was chosen.
    const bool replay =
        C::IF_ENABLE_FREE_TO_PLAY && difficulty == frontend::kReplayDifficulty && row && row->IsReplayable();
    M::LM()->targetTimelineType = timelineType;
    M::LM()->ToggleOnCutscneneSkip(onSkipIntro);
    M::LM()->ToggleSkipInteractableEvent(false);
    M::MM()->PlayLevel(levelID, TimelineType::Summary, replay);
    M::UI()->buttonBlocker->Show();

    const auto record = M::PP()->GetLevelData(levelID);
    // Marking the animation as played along with the unlock keeps OnNavBarPageChanged from
    // presenting this level as newly unlocked later.
    if (C::IF_ENABLE_FREE_TO_PLAY && record && !record->unlocked)
        record->unlocked = record->unlockAnimationPlayed = true;
}

Handle<LocationMarker> MapManager::GetLocationMarkerByLocationName(const std::string& locationName) {
    if (locationName.empty()) return nullptr;
    // Collecting on demand lets this be called before Init. The const lookups below do not
    // collect, and find nothing while the list is empty.
    if (_locationMarkers.empty()) CollectMarkers();
    const auto found =
        std::ranges::find(_locationMarkers, locationName, [](const auto& marker) { return marker->location; });
    return found == _locationMarkers.end() ? nullptr : *found;
}

Handle<LocationMarker> MapManager::FindMarkerOfGroup(const std::string& locationGroup) const {
    const auto found =
        std::ranges::find(_locationMarkers, locationGroup, [](const auto& marker) { return marker->locationGroup; });
    return found == _locationMarkers.end() ? nullptr : *found;
}

Handle<LocationMarker> MapManager::GetLocationByLevelBySheet(const std::string& levelName, int offset) const {
    // The offset is applied to the level before the row is looked up, so the result is the marker
    // of a neighbouring level, which may be at another location.
    const ChapterSheetData* row =
        PlayerProfile::GetChapterSheetDataByLevelName(PlayerProfile::GetOffsetLevel(levelName, offset));
    return row ? FindMarkerOfGroup(row->locationGroup) : nullptr;
}

PlayerProfile::Levels MapManager::GetAllLevelsOnLocation(const LocationMarker* marker) const {
    PlayerProfile::Levels levels;
    for (const auto& [level, record] : M::PP()->GetAllLevels()) {
        const Handle<LocationMarker> own = GetLocationByLevelBySheet(level);
        // Levels are matched by group, not by location name, so markers that share a group get the
        // same levels. A level without a marker is skipped.
        if (own && own->locationGroup == marker->locationGroup) levels[level] = record;
    }
    return levels;
}

bool MapManager::HasAnyLevelUnlockedOnLocation(const LocationMarker* marker) const {
    // False for a location without levels, which is therefore treated as locked.
    return std::ranges::any_of(GetAllLevelsOnLocation(marker),
                               [](const auto& entry) { return entry.second->unlocked; });
}

bool MapManager::HasPlayableContent(const LocationMarker* marker) const {
    // This asks whether the game has a level to play here, regardless of whether the player has
    // unlocked it.
    return std::ranges::any_of(GetAllLevelsOnLocation(marker).Keys(), PlayerProfile::IsLevelAvailableInGame);
}

std::string MapManager::GetLastLocation() const {
    // Without a current single-player level the next level is used, and if that has no marker, the
    // first collected marker.
    const std::string level = M::PP()->GetCurrentSingleplayerLevel();
    return GetLastLocationMarker(level.empty() ? M::PP()->GetNextLevel() : level,
                                 _locationMarkers.empty() ? nullptr : _locationMarkers.front());
}

std::string MapManager::GetLastLocationMarker(const std::string& lastLevelID,
                                              const LocationMarker* defaultLocationMarker) const {
    const LocationMarker* marker = GetLocationByLevelBySheet(lastLevelID);
    if (!marker) marker = defaultLocationMarker;
    return marker ? marker->location : "";
}

Asset<engine::Sprite> MapManager::PreviewOf(const std::string& location) {
    // The lookup may collect the markers first, which is why this method is not const.
    const Handle<LocationMarker> marker = GetLocationMarkerByLocationName(location);
    return marker ? marker->locationPreviewSprite : nullptr;
}
