#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Button;
class Sprite;
}  // namespace engine

namespace Root {
class SkinableButton;
}  // namespace Root

/// The sign of one location on the world map. It only shows states; the map decides them.
class LocationMarker : public engine::Component {
public:
    enum class Type { timeManagement, mysteryLocation };
    enum class State { Locked, Unlocked, Current, Selected, Disabled, Visited };

    /// As the chapter table's "#map" column has it.
    std::string location;
    std::string locationGroup;
    Type type = Type::timeManagement;
    Asset<engine::Sprite> locationPreviewSprite;
    State state = State::Locked;
    Handle<engine::Button> lockedPicture, unlockedPicture;
    Handle<engine::Object> MLIcon;
    /// How far above the marker the new-location label appears.
    float unlockPopupOffset = 0;

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;
    /// Replaces the callbacks of an earlier call.
    void Init(Action onClickCallback, Action onLockedClickCallBack, Action onUnlockedClickCallBack);

    // States
    void ShowState(State newState);
    void RefreshMarker() { ShowState(state); }
    void Lock() { ShowState(State::Locked); }
    void Disable() { ShowState(State::Disabled); }
    /// Records the location as discovered and shows it as the current one.
    void Activate();
    void Select(bool onChapterChange);
    /// Shows Unlocked or, for a location of another episode, Visited.
    void Unlock(bool onSameEpisode);
    void ReturnToPreviousState();
    bool IsCurrent() const { return state == State::Current; }

    // Looks
    void DisplayMLIcon(const std::string& levelName);
    void SetButtonSkin(const std::string& skinName);
    void Rebind();

    Handle<Root::SkinableButton> GetLocationMarkerButton() const { return _locationButton; }
    const std::string& LevelName() const { return _levelName; }
    void ResetLevelName() { _levelName.clear(); }

private:
    void Update() override;
    /// Empty when the state has none.
    std::string TriggerFor(State newState) const;
    bool StandsOutAsCurrent() const;
    void Animate(State newState);

    Type _initialType = Type::timeManagement;
    State _prevState = State::Locked;
    std::string _levelName;
    Handle<engine::Animator> _animator;
    Handle<Root::SkinableButton> _locationButton;
};
