#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine

/// The one frame in which all minigames are shown, with its time slider, stars, pads and counter.
class MinigamePopup : public Popup {
public:
    enum class PopupType { Popup500x500, Popup1000x750, Popup1500x1000, Popup1024x768 };

    /// One of the three rewards that sit along the time slider.
    struct RewardIcon {
        Handle<engine::Image> image;
        Handle<engine::Image> background;
        Handle<engine::Image> frame;
        Handle<engine::Animator> animator;
    };

    static constexpr const char* MINIGAME_ANIMATION_UNLOCK_STATE_TRIGGER = "unlock";
    static constexpr const char* MINIGAME_ANIMATION_LOCK_STATE_TRIGGER = "lock";

    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;
    /// The frame's first child, on which the minigame camera shows; null when the scene gives it none.
    Handle<engine::RectTransform> PictureRect() const;

    using Popup::Close;
    using Popup::Open;
    /// The callback runs when the popup closes itself.
    void Open(Action callback);
    void Close() override;
    void CloseWithoutCallback();
    void OnAnimationFinish() override;
    /// Breaks off a closable minigame; any other keeps its popup.
    void Escape(bool& escapeHandled) override;

    /// Remembers the stars' sprites, which a restock minigame replaces.
    void SetInitialStarsIcons();
    void ResetToInitialStarsIcons();
    void ToggleStars(bool show);
    void ToggleSpecialCurrency(bool show);

    void SetCounterActive(bool active);
    void SetCounterText(const std::string& newText);

    PopupType type = PopupType::Popup1024x768;
    std::vector<Handle<engine::Image>> frameObjects;
    Handle<engine::Image> redArea;
    Handle<engine::Object> counter;
    Handle<engine::Text> counterText;

    /// Shown for timed minigames only.
    std::vector<Handle<engine::Object>> starsObjects;
    Handle<engine::Slider> progressSlider;
    std::array<RewardIcon, 3> stars;
    std::array<RewardIcon, 3> specialCurrencies;
    /// The slider values at which the stars are lost.
    float star1Progress = 0.25f;
    float star2Progress = 0.5f;
    float star3Progress = 0.75f;

    Handle<engine::Button> upButton;
    Handle<engine::Button> downButton;
    Handle<engine::Button> rightButton;
    Handle<engine::Button> leftButton;
    Handle<engine::Button> rotateRightButton;
    Handle<engine::Button> rotateLeftButton;
    Handle<engine::Button> RestartButton;
    Handle<engine::Button> PlayButton;

private:
    Action _callback;
    std::vector<std::pair<Handle<engine::Image>, Asset<engine::Sprite>>> _initialStarSprites;
};
