/*
 * Sets the state of each collected marker and keeps the markers in step with taps and with the
 * level bar's pages. SetLocationMarkers restates them all; after that, taps open the bar at a
 * marker and page changes move the highlight. _selectedLocationMarker remembers which marker to
 * put back when the highlight moves on. _nextLocationMarker holds a place from the moment it is
 * stated until it is discovered. Outside free to play, the click flags limit how far page changes
 * may move the selection after a tap.
 */
#include "engine/render/world_text.h"
#include "engine/widgets/canvas.h"

#include "core/c.h"
#include "core/m.h"
#include "data/tables/level_sheet.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

using State = LocationMarker::State;

/// The new-location label stands this far in front of its marker.
constexpr float kLabelDepth = 0.01f;

NavbarPopup& Bar() { return *M::UI()->navbarPopup; }

bool IsOutsideCurrentEpisode(const LocationMarker* marker) {
    // Outside free to play no marker counts as being outside the episode.
    return C::IF_ENABLE_FREE_TO_PLAY &&
           !PlayerProfile::IsEpisodeContainsLocation(M::PP()->GetCurrentEpisodeId(), marker->location);
}

bool HoldsEpisodeOfCurrentLevel(const LocationMarker* marker) {
    // A location can hold several episodes, so the current level's episode is looked for among all
    // of them.
    return engine::Contains(PlayerProfile::GetEpisodesOnLocation(marker->location),
                            PlayerProfile::GetEpisodeIdFromLevelName(M::PP()->GetCurrentSingleplayerLevel()));
}

std::vector<std::string> CurrentEpisodeLocations() {
    return PlayerProfile::GetEpisodeLocations(M::PP()->GetCurrentEpisodeId());
}

bool FollowsPages(const LocationMarker* marker) {
    // Locked and visited markers keep their look while the player pages through the bar.
    return marker->state != State::Locked && marker->state != State::Visited;
}

/// The current marker stays the current one.
void Highlight(LocationMarker* marker) {
    if (marker->IsCurrent()) {
        marker->RefreshMarker();
    } else {
        marker->Select(false);
    }
}

void ShowCurrencyBar(bool onTop) {
    if (C::IF_ENABLE_FREE_TO_PLAY) M::UI()->currencyCanvas->Show(true, onTop);
}

}  // namespace

void MapManager::SetLocationMarkers(const std::string& lastLocation, const std::string& nextLocation,
                                    bool moveToNextLocation) {
    _selectedLocationMarker = nullptr;
    for (const Handle<LocationMarker>& marker : _locationMarkers) {
        // Both pictures share one callback; OnLockedMarkerClicked itself tells a locked place from
        // an unlocked one. The lambdas copy the marker's handle, as they run long after this loop.
        const Action onPicture(this, [this, marker] { OnLockedMarkerClicked(marker); });
        marker->Init({this, [this, marker] { OnMarkerClick(marker); }}, onPicture, onPicture);

        // The order of the cases matters: a marker outside the episode is settled first, even at
        // nextLocation. On a move, the marker at lastLocation is treated like any other.
        if (IsOutsideCurrentEpisode(marker)) {
            StateMarkerOfOtherEpisode(marker, nextLocation);
        } else if (moveToNextLocation && marker->location == nextLocation) {
            StateMarkerMovedTo(marker);
        } else if (!moveToNextLocation && marker->location == lastLocation) {
            StateLastMarker(marker);
        } else {
            StateOtherMarker(marker);
        }
    }
}

void MapManager::StateMarkerOfOtherEpisode(LocationMarker* marker, const std::string& nextLocation) {
    if (!HasAnyLevelUnlockedOnLocation(marker)) return marker->Lock();
    // This is the marker's own Activate, so the marker does not become _selectedLocationMarker as
    // it would through the manager's method.
    if (marker->location == nextLocation) return marker->Activate();
    marker->Unlock(true);
}

void MapManager::StateMarkerMovedTo(LocationMarker* marker) {
    if (HasAnyLevelUnlockedOnLocation(marker)) {
        if (C::IF_ENABLE_FREE_TO_PLAY) return HoldsEpisodeOfCurrentLevel(marker) ? Activate(marker) : Select(marker);
        if (M::PP()->IsLocationDiscovered(marker->location)) return Activate(marker);
        // The place looks locked until DiscoverLocation reveals it, either from Init or when the
        // bar next lands on a page.
        _nextLocationMarker = marker;
        return marker->Lock();
    }
    // The first location of the current episode is open in free to play even before any of its
    // levels is unlocked.
    if (C::IF_ENABLE_FREE_TO_PLAY && engine::IndexOf(CurrentEpisodeLocations(), marker->location) == 0)
        return marker->Unlock(true);
    if (!HasPlayableContent(marker)) return marker->Lock();
    // There is something to play here but nothing is unlocked yet, so the marker waits for
    // discovery and keeps its present state.
    _nextLocationMarker = marker;
    marker->RefreshMarker();
}

void MapManager::StateLastMarker(LocationMarker* marker) {
    const std::string level = M::LM()->LevelID().empty() ? M::PP()->GetNextLevel() : M::LM()->LevelID();
    // Outside free to play, or when the level has no marker, having playable content is enough to
    // make this the current place.
    if (!C::IF_ENABLE_FREE_TO_PLAY || !GetLocationByLevelBySheet(level)) {
        return HasPlayableContent(marker) ? Activate(marker) : marker->Lock();
    }
    if (HoldsEpisodeOfCurrentLevel(marker)) return Activate(marker);
    return Bar().isOpen ? Select(marker) : marker->Unlock(true);
}

void MapManager::StateOtherMarker(LocationMarker* marker) {
    if (!HasAnyLevelUnlockedOnLocation(marker)) return marker->Lock();
    // With the bar open in free to play, unlocked places of the current episode show as selected
    // rather than merely unlocked.
    const bool onBar =
        C::IF_ENABLE_FREE_TO_PLAY && Bar().isOpen && engine::Contains(CurrentEpisodeLocations(), marker->location);
    return onBar ? Select(marker) : marker->Unlock(true);
}

void MapManager::Select(LocationMarker* marker) {
    marker->Select(true);
    _selectedLocationMarker = marker;
}

void MapManager::Activate(LocationMarker* marker) {
    _selectedLocationMarker = marker;
    marker->Activate();
}

void MapManager::DisableActiveLocationMarkers() {
    for (const Handle<LocationMarker>& marker : _locationMarkers) marker->Lock();
}

void MapManager::DisactivateActiveLocationMarker() {
    for (const Handle<LocationMarker>& marker : _locationMarkers) {
        // The current marker is only redrawn and stays current; a selected one drops back to
        // unlocked.
        if (marker->IsCurrent()) marker->RefreshMarker();
        if (marker->state == State::Selected) marker->Unlock(true);
    }
}

void MapManager::DiscoverLocation(LocationMarker* marker) {
    const Vec3 place = marker->Position() + Vec3(0, marker->unlockPopupOffset, -kLabelDepth);
    const auto label = engine::Instantiate(M::UI()->newItemPopupPrefab, place, marker->GetObject()->Parent());
    // The label is sized for the world, and the marker may stand on a canvas.
    label->SetLocalScale(label->LocalScale() / marker->GetObject()->Parent()->WorldScale());
    label->GetComponentInChildren<engine::WorldText>()->SetText(frontend::Translate("ui_new_location"));

    // All markers are restated so that the former current one gives way. Activate also records the
    // place as discovered, which stops it from being discovered twice.
    for (const Handle<LocationMarker>& each : _locationMarkers) {
        if (each->location == marker->location) {
            each->Activate();
        } else if (HasAnyLevelUnlockedOnLocation(each)) {
            each->Unlock(true);
        } else {
            each->Lock();
        }
    }
}

void MapManager::OpenBarAt(LocationMarker* marker, bool showButtonsPanel) {
    // The flags are set before the bar opens, so a page change raised by the opening would already
    // find them in place.
    selected = chapterPanelClicked = false;
    markerClicked = true;
    Bar().Open(marker->location, marker->locationPreviewSprite, "", "", "", showButtonsPanel);
}

void MapManager::OnMarkerClick(LocationMarker* marker) {
    if (IsOutsideCurrentEpisode(marker)) return OnLockedMarkerClicked(marker);
    // A tap on a place with nothing unlocked starts its first level instead of opening the bar.
    if (!HasAnyLevelUnlockedOnLocation(marker)) return StartFirstLevelOf(marker);

    OpenBarAt(marker, true);
    // The old marker is put back only if it is a different one; tapping the selected marker again
    // leaves it highlighted.
    if (_selectedLocationMarker && _selectedLocationMarker != marker) _selectedLocationMarker->ReturnToPreviousState();
    _selectedLocationMarker = marker;
    Highlight(marker);
}

void MapManager::StartFirstLevelOf(const LocationMarker* marker) {
    const PlayerProfile::Levels levels = GetAllLevelsOnLocation(marker);
    if (levels.empty()) return;
    // Lives are checked before anything is unlocked, so a player without any leaves the profile as
    // it was.
    if (frontend::IsOutOfLives()) return M::UI()->shopPopup->OpenLifesShop();

    const std::string level = levels.begin()->first;
    const auto record = levels.begin()->second;
    Bar().Close();
    // The record changes while the bar is closed, and the refresh follows so that the bar can take
    // in the unlocked level. With the animation marked as played, OnNavBarPageChanged will not
    // unlock it again.
    record->unlocked = record->unlockAnimationPlayed = true;
    Bar().Refresh(false);

    const int stars = PlayerProfile::GetDifficultyFromStars(record);
    const int difficulty = C::IF_ENABLE_FREE_TO_PLAY ? stars : M::PP()->GetCurrentDifficulty();
    const LevelSheetData* row = frontend::FindLevelRow(level);
    const TimelineType first = row && row->HasStoryOnDifficulty(stars) ? TimelineType::Intro : TimelineType::Gameplay;
    // The callback copies level, difficulty and first, because it runs after this method has
    // returned.
    M::UI()->briefingPopup->Open(level, difficulty, {this, [=] { OnPlayClick(level, difficulty, first, false); }});
}

void MapManager::OnLockedMarkerClicked(LocationMarker* marker) {
    if (!HasAnyLevelUnlockedOnLocation(marker)) {
        // The currency bar leaves the top while the message is up and returns to it when the
        // message's callback runs. Outside free to play both calls do nothing.
        ShowCurrencyBar(false);
        return M::UI()->confirmationPopup->Open({this, [] { ShowCurrencyBar(true); }},
                                                "ui_locationMarker_locked_header", "ui_navbar_locked", "ui_ok", nullptr,
                                                true);
    }
    OpenBarAt(marker, false);
    _selectedLocationMarker = marker;
    // This must come before Select, since it would turn a marker that is already selected back to
    // unlocked.
    DisactivateActiveLocationMarker();
    if (!marker->IsCurrent()) return marker->Select(false);
    M::UI()->chapterPopup->OnEpisodeChanged(M::PP()->GetEarliestUnfinishedEpisodeOnLocation(marker->location));
}

void MapManager::OnNavBarPageStartChanging(int page) {
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        FollowPageFreeToPlay(page);
    } else {
        FollowPagePremium(page);
    }
}

void MapManager::FollowPageFreeToPlay(int page) {
    const std::string group = Bar().GetLocationGroupFromPageByNavbars(page);
    // The selection is dropped on each page change and set again only if the bar is fully opened,
    // so a bar still on its way up leaves none.
    _selectedLocationMarker = nullptr;
    for (const Handle<LocationMarker>& marker : _locationMarkers) {
        if (!FollowsPages(marker)) continue;
        if (marker->locationGroup != group) {
            marker->IsCurrent() ? marker->RefreshMarker() : marker->ReturnToPreviousState();
        } else if (Bar().IsFullyOpened()) {
            _selectedLocationMarker = marker;
            Highlight(marker);
        }
    }
    SetLocationInfoPanel(group);
}

void MapManager::FollowPagePremium(int page) {
    const std::string group = Bar().GetLocationGroupFromLocationName(Bar().GetLocationNameFromPage(page));
    // After a tap, markerClicked is true and selected is false, so the first page change may
    // select a marker and sets selected. Later ones are held back until another tap or
    // DeselectMarkerOnChange clears the flags.
    const bool maySelect = !(selected && markerClicked) && !chapterPanelClicked;
    const auto found = std::ranges::find_if(_locationMarkers, [&](const LocationMarker* marker) {
        return FollowsPages(marker) && marker->locationGroup == group;
    });
    if (maySelect && found != _locationMarkers.end()) {
        const Handle<LocationMarker> previous = std::exchange(_selectedLocationMarker, *found);
        // Two pages can lead to the same location; its marker then keeps its highlight instead of
        // being put back first.
        if (previous && previous->location != (*found)->location) previous->ReturnToPreviousState();
        if (Bar().isOpen) Highlight(*found);
        selected = true;
    }
    SetLocationInfoPanel(group);
}

void MapManager::OnNavBarPageChanged(int page) {
    const std::string nextLevel = M::PP()->GetNextLevel();
    if (nextLevel.empty() || !PlayerProfile::IsLevelAvailableInGame(nextLevel)) return;
    if (_nextLocationMarker && !M::PP()->IsLocationDiscovered(_nextLocationMarker->location)) {
        // The stored marker is taken out before it is revealed, so later pages do not repeat the
        // discovery.
        DiscoverLocation(std::exchange(_nextLocationMarker, nullptr));
    }
    const auto record = M::PP()->GetLevelData(nextLevel);
    // A level that is unlocked but not yet animated waits for its own page; landing on another
    // page leaves it for later.
    if (record && record->unlocked && !record->unlockAnimationPlayed &&
        page == Bar().GetPageFromLevelNameOnEpisode(nextLevel)) {
        Bar().UnlockLevel(nextLevel);
    }
}

void MapManager::SetLocationInfoPanel(const std::string& locationGroup) {
    // A group without a marker leaves the panel as it was.
    if (const Handle<LocationMarker> marker = FindMarkerOfGroup(locationGroup)) {
        Bar().SetLocationInfoPanel(marker->location, marker->locationPreviewSprite, true);
    }
}
