#pragma once

#include "engine/engine.h"

#include "ui/menu.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
class Text;
}  // namespace engine

class BoosterObject;
class HUD;
class Minigame;
class ObjectiveSet;
class ObjectivesUI;
class Popup;

/// What lies over a running level: the HUDs, the objective panels, the skip and menu buttons and the booster slot.
class IngameMenu : public Menu {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void InitCamera() override {}
    void Disable(Action onFinish = {}) override;
    bool Initialized() const { return _initialized; }

    // Modes, set by the level manager at each step
    void StartLevelCutscene(bool instant, bool showCutsceneUI, bool resetCamera);
    void StartGameCutscene(bool instant);
    void StartMysteryLocation(bool instant);
    void StartGameplay(bool instant);
    void ResetStartGameplayInfo();
    /// Once the story is over there is nothing left to skip, as on the summary that follows it.
    void HideSkipButton();
    /// The "All aboard!" banner is due or on show.
    bool StartBannerShowing() const;
    /// From the framing of an intro or an outro to the next shift: the room's readouts, such as an oven's dial or a
    /// stock's count, give way to the story and to the summary after it.
    bool StoryOnShow() const { return _storyOnShow; }

    // The HUDs. The sizes are not used.
    void ShowHudVerticalLeft(float sizeX = 0) { ChooseHUD(hudVertical); }
    void ShowHudHorrizontalBottom(float size_y = 0) { ChooseHUD(hudHorizontal); }
    void SetVisibleHUD(bool value);
    void SetVisibleObjective(bool value);

    // Layout for the screen's shape; before Init these do nothing
    void ResizeHUDs(float additionalWidth, float additionalHeight);
    void SetObjectivesUIOffset(Vec2 offset) { PlacePanel(objectives, _defaultObjectivesUIPosition + offset); }
    void SetObjectivesCutsceneUIOffset(Vec2 offset) {
        PlacePanel(ingameBriefing, _defaultCutsceneObjectivesUIPosition + offset);
    }
    void SetBoosterUIOffset(Vec2 offset);
    void SetBoosterCutsceneUIOffset(Vec2 offset) { SetBoosterUIOffset(offset); }

    // The booster slot
    /// It shows the chosen booster, or else offers the choice.
    void RefreshBooster();
    void ShowBooster();
    void HideBooster();
    void ForceDeActivateBooster();
    Handle<::BoosterObject> BoosterObject() const { return _boosterObject; }

    // Minigames
    void OnMinigameStart(Minigame* minigame);
    void OnMinigameFinish();
    /// Takes the booster slot and the menu button back from above a minigame.
    void ResetMenuUI();

    Handle<HUD> hudVertical, hudHorizontal;
    Handle<HUD> currentHUD;
    Handle<ObjectivesUI> objectives;
    /// The panel that the level's script fills.
    Handle<ObjectivesUI> ingameBriefing;
    Handle<Popup> dayEndPopup;
    Handle<Popup> minigameFinishPopup;
    Handle<Popup> starReachedPopup;
    Handle<engine::Button> skipButton, menuButton;
    std::vector<Handle<engine::Object>> objectsToActivateOnSwitch;
    Handle<engine::Animator> StartGameplayAnimator;
    Handle<ObjectiveSet> CritterSet;
    bool boosterShown = false;
    bool isBoosterSlideOut = false;
    /// Each star that the main gameplay reaches, for what the screen shows of it.
    engine::Event<int> onStarReached;

private:
    void OnCreate() override;
    void OnSkip();
    void OnStoryMinigameStart();

    void ChooseHUD(HUD* hud);
    void FrameCutscene(bool instant, bool resetCamera);
    void ShowButtons(bool skip, bool menu);
    void SetSkipNeedsSelection(bool needsSelection);
    void PlacePanel(ObjectivesUI* panel, Vec2 position) const;
    Routine ShowStartGameplayInfo();
    static bool IsCurtainGone();
    static bool IsLessonShowing();

    Handle<engine::RectTransform> BoosterRect() const;
    void OfferBoosterChoice();
    void ChooseBooster(const std::string& boosterId);
    void BindBooster(const std::string& boosterId, bool showPlus);
    Routine SlideBoosterOut();
    Routine FlyBoosterIcon(std::string boosterId, std::function<bool()> condition);

    Handle<::BoosterObject> _boosterObject;
    /// Says under the slot what it holds: the boosters to choose from, or the one chosen.
    Handle<engine::Text> _boosterCaption;
    float _booserIconSlideOutOvertime = 0.7f;
    Vec3 _boosterStartPositionForAnimation;
    Handle<engine::Object> _startGameplayInfo;

    Vec3 _boosterSlideDestination;
    Vec2 _defaultObjectivesUIPosition;
    Vec2 _defaultCutsceneObjectivesUIPosition;
    Vec2 _defaultBoosterUIPosition;
    Handle<engine::Object> _menuButtonDefaultParent;
    bool _currentVisabilityHUD = false;
    /// The story's own pause button is asked for; it shows while the HUD does not.
    bool _menuButtonWanted = false;
    bool _initialized = false;
    /// From the start of the gameplay to the banner's coming up.
    bool _startBannerDue = false;
    bool _storyOnShow = false;
};
