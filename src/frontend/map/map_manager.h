#pragma once

#include "engine/engine.h"

#include "core/content_type.h"
#include "level/flow/level_types.h"
#include "profile/player_profile.h"

namespace engine {
class Sprite;
}

class LevelMenuEnvironment;
class LocationMarker;

/// The world map: it gives each location's marker its state, answers taps on them, keeps them in step with the level
/// bar, and changes the map's environment. It lives for one visit of the map.
class MapManager : public engine::Component {
public:
    /// The episode was just chosen in the chapter popup, so page changes select no marker.
    bool chapterPanelClicked = false;

    void Describe(engine::Fields& fields) override;
    void Init(ContentType sourceContent);

    /// The one way into a level; it needs no map. A difficulty of -1 keeps the profile's.
    static void OnPlayClick(const std::string& levelID, int difficulty, TimelineType timelineType, bool onSkipIntro);

    // Finding markers. All give null, or nothing, where there is none.
    Handle<LocationMarker> GetLocationMarkerByLocationName(const std::string& locationName);
    Handle<LocationMarker> GetLocationByLevelBySheet(const std::string& levelName, int offset = 0) const;
    PlayerProfile::Levels GetAllLevelsOnLocation(const LocationMarker* marker) const;
    bool HasAnyLevelUnlockedOnLocation(const LocationMarker* marker) const;
    /// The location of the current single-player level.
    std::string GetLastLocation() const;
    std::string GetLastLocationMarker(const std::string& lastLevelID,
                                      const LocationMarker* defaultLocationMarker) const;

    // Marker states (map_manager_markers.cpp)
    void SetLocationMarkers(const std::string& lastLocation, const std::string& nextLocation, bool moveToNextLocation);
    void DiscoverLocation(LocationMarker* marker);
    void DisableActiveLocationMarkers();
    void DisactivateActiveLocationMarker();
    Handle<LocationMarker> SelectedLocationMarker() const { return _selectedLocationMarker; }
    void ClearSelectedLocationMarker() { _selectedLocationMarker = nullptr; }

    // Taps and the level bar (map_manager_markers.cpp)
    void OnMarkerClick(LocationMarker* marker);
    void OnLockedMarkerClicked(LocationMarker* marker);
    void OnNavBarPageStartChanging(int page);
    void OnNavBarPageChanged(int page);
    void DeselectMarkerOnChange() { selected = chapterPanelClicked = markerClicked = false; }
    void SetLocationInfoPanel(const std::string& locationGroup);

    // The environment (map_manager_environment.cpp)
    /// An empty name leaves the look as it is; an unknown one takes the first.
    void ChangeEnvironment(const std::string& enviroName, const std::string& enviroLabel, bool instant);
    /// The environment that the level's row asks for before, or after, it is played.
    void ShowEnvironmentBefore(const std::string& level, bool instant);
    void ShowEnvironmentAfter(const std::string& level, bool instant);
    void StopCurrentEnvironmentChange();

private:
    void OnCreate() override;
    void CollectMarkers();
    void ListenToLevelBar();
    Handle<LocationMarker> FindMarkerOfGroup(const std::string& locationGroup) const;
    Asset<engine::Sprite> PreviewOf(const std::string& location);
    void OpenBarAfterLevel(const std::string& level, const std::string& location, const std::string& nextLocation);
    /// The level just played opens a place that has not been discovered yet, and the map moves there.
    bool DiscoversOnArrival(const std::string& nextLocation, bool moveToNextLocation);
    Routine OpenBarAfterDiscovery(std::string level, std::string location, std::string nextLocation);
    /// Gives the location that it opened at.
    std::string OpenBarOnEntry(const std::string& level, std::string nextLocation);
    bool HasPlayableContent(const LocationMarker* marker) const;

    void StateMarkerOfOtherEpisode(LocationMarker* marker, const std::string& nextLocation);
    void StateMarkerMovedTo(LocationMarker* marker);
    void StateLastMarker(LocationMarker* marker);
    void StateOtherMarker(LocationMarker* marker);
    void Select(LocationMarker* marker);
    void Activate(LocationMarker* marker);
    void OpenBarAt(LocationMarker* marker, bool showButtonsPanel);
    void StartFirstLevelOf(const LocationMarker* marker);
    void FollowPageFreeToPlay(int page);
    void FollowPagePremium(int page);

    void InitEnvironments();
    void CrossFade(const std::string& fromName, LevelMenuEnvironment* to, bool instant);

    std::vector<Handle<LocationMarker>> _locationMarkers;
    Handle<LocationMarker> _selectedLocationMarker;
    /// Waits to be discovered when the level bar next lands on a page.
    Handle<LocationMarker> _nextLocationMarker;
    /// A page change has selected a marker since the last tap.
    bool selected = false;
    bool markerClicked = false;
    bool _listening = false;

    std::vector<Handle<LevelMenuEnvironment>> _enviroments;
    float _enviromentFadeTime = 3;
    engine::RoutineHandle _fadeOut, _fadeIn;
    engine::RoutineHandle _barAfterDiscovery;
};
