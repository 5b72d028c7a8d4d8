#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

/// A booster's button: its icon and the count held. In the HUD it also times the booster's duration and cooldown.
class BoosterObject : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// An empty id leaves the icon as it is, and an empty callback the button's listeners.
    void Init(const std::string& boosterId, Action onBoosterIconClickCallback, bool toogleCountBox, bool showPlus,
              bool useAnimator);
    void Refresh();

    // Looks
    void Show() { SetActive(true); }
    void Hide();
    void SetLock(bool isLocked);
    void SetDefaultImage();
    void SetIcon(Asset<engine::Sprite> icon);
    void SetDefaultSize();
    void Select();
    void Deselect();
    void SetButtonInteractable(bool interactable);
    void SplashQuantity();

    // In a level
    /// Refused while the booster is active or cooling down, after the level's events, and when none is held.
    void Activate();
    void OnBoosterDurationEnd();
    void ForceDurationEnd();

    std::string BoosterId;
    Handle<engine::Animator> animator;

private:
    void OnCreate() override;

    void ShowBoosterIcon();
    void Animate(const std::string& trigger);
    Routine FillDuration(float duration);
    Routine CoolDown(float cooldown);

    Handle<engine::Object> _countPanel;
    Handle<engine::Text> _countText, _mainText;
    Handle<engine::Image> _checkMarker, _icon, _fill;
    Handle<engine::Button> _button;
    Handle<engine::Animator> _quantityAnimator;

    engine::RoutineHandle _duration;
    bool _showPlus = false;
    Vec2 _defaultIconScale{1, 1};
};
