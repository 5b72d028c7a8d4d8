#include "level/presentation/hud/ingame_menu.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_object.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/objectives/objective_set.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/presentation/summary/summary_popup_ml.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

namespace {

void Show(engine::Button* button, bool shown) {
    if (button) button->SetActive(shown);
}

}  // namespace

void IngameMenu::Describe(engine::Fields& fields) {
    Menu::Describe(fields);
    fields("hudVertical", hudVertical);
    fields("hudHorizontal", hudHorizontal);
    fields("objectives", objectives);
    fields("ingameBriefing", ingameBriefing);
    fields("dayEndPopup", dayEndPopup, engine::optional);
    fields("minigameFinishPopup", minigameFinishPopup, engine::optional);
    fields("starReachedPopup", starReachedPopup, engine::optional);
    fields("skipButton", skipButton, engine::optional);
    fields("menuButton", menuButton, engine::optional);
    fields("boosterObject", _boosterObject);
    fields("boosterCaption", _boosterCaption, engine::optional);
    fields("booserIconSlideOutOvertime", _booserIconSlideOutOvertime);
    fields("boosterStartPositionForAnimation", _boosterStartPositionForAnimation);
    fields("objectsToActivateOnSwitch", objectsToActivateOnSwitch);
    fields("startGameplayInfo", _startGameplayInfo);
    fields("StartGameplayAnimator", StartGameplayAnimator);
    fields("CritterSet", CritterSet);
    fields("onStarReached", onStarReached);
}

// Not left to Start: by then the camera may have moved the panels away from their defaults.
void IngameMenu::OnCreate() {
    if (skipButton) skipButton->onClick.Subscribe(this, &IngameMenu::OnSkip);
    if (menuButton) {
        menuButton->onClick.Subscribe(this, [] { M::UI()->settingsPopup->Open(); });
        _menuButtonDefaultParent = menuButton->GetObject()->Parent();
    }
    for (engine::Object* object : objectsToActivateOnSwitch) object->SetActive(false);
    _defaultObjectivesUIPosition = objectives->RectTransform()->AnchoredPosition();
    _defaultCutsceneObjectivesUIPosition = ingameBriefing->RectTransform()->AnchoredPosition();
    _defaultBoosterUIPosition = BoosterRect()->AnchoredPosition();
}

void IngameMenu::Init() {
    hudVertical->Init();
    hudHorizontal->Init();
    _currentVisabilityHUD = true;
    currentHUD = hudHorizontal;
    Menu::Init();

    const Handle<UIManager> ui = M::UI();
    if (ui->summaryPopup) ui->summaryPopup->Close(true);
    if (ui->summaryPopupML && C::IF_ENABLE_FREE_TO_PLAY) ui->summaryPopupML->Close(true);
    objectives->Init(nullptr, true, true);
    ingameBriefing->Init(nullptr, true, true);
    for (Popup* popup : {dayEndPopup, minigameFinishPopup, starReachedPopup}) {
        if (popup) popup->Init();
    }

    // The last level may have been left in the middle of a minigame.
    ResetMenuUI();
    RefreshBooster();
    HideBooster();
    if (std::exchange(_initialized, true)) return;
    M::EM()->MinigameStarted.Subscribe(this, &IngameMenu::OnStoryMinigameStart);
    M::EM()->MinigameFinished.Subscribe(this, &IngameMenu::ResetMenuUI);
    M::EM()->StarReached.Subscribe(this, [this](int star) { onStarReached.Raise(star); });
}

void IngameMenu::Disable(Action onFinish) {
    Menu::Disable(std::move(onFinish));
    ingameBriefing->SetActive(false);
    // The star notice stands among the popups, out of this menu, and leaves with the level all the same.
    if (starReachedPopup && starReachedPopup->IsVisible()) {
        starReachedPopup->Init();
        starReachedPopup->RemoveFromOpenPopups();
    }
}

void IngameMenu::OnSkip() {
    M::LM()->SkipCurrentTimeline(true, false);
    Show(skipButton, false);
}

void IngameMenu::StartLevelCutscene(bool instant, bool showCutsceneUI, bool resetCamera) {
    SetSkipNeedsSelection(false);
    FrameCutscene(instant, resetCamera);
    if (showCutsceneUI) ShowButtons(true, true);
    objectives->Hide();
    M::IN()->SetView(this);
    HideBooster();
}

void IngameMenu::StartGameCutscene(bool instant) {
    SetSkipNeedsSelection(false);
    FrameCutscene(instant, true);
    ShowButtons(true, false);
    HideBooster();
}

void IngameMenu::StartMysteryLocation(bool instant) {
    FrameCutscene(instant, true);
    ShowButtons(true, true);
}

void IngameMenu::StartGameplay(bool instant) {
    SetSkipNeedsSelection(true);
    _storyOnShow = false;
    M::CM()->InitIngameCalculation(instant);
    SetVisibleHUD(true);
    ShowButtons(false, false);
    ShowBooster();

    const Handle<LevelManager> level = M::LM();
    // A shift passed over on the way to a later scene, as by the developer's jump to the results, starts nothing for
    // its lessons: they would come over the story after it, which keeps the room's taps, and wait there for good.
    const bool passedOver = level->targetTimelineType > TimelineType::Gameplay;
    if (!level->IsOutroForced() && !passedOver) M::EM()->OnGamePlayStarted(level->LevelID());
    const bool reloading = std::exchange(M::DM()->isReloading, false);
    if (!level->CutsceneOnJournal() && !reloading) {
        _startBannerDue = true;
        StartRoutine(ShowStartGameplayInfo());
    }
}

// A lesson that begins with the shift has the screen to itself: the banner gives way to it.
Routine IngameMenu::ShowStartGameplayInfo() {
    co_await engine::Until(&IngameMenu::IsCurtainGone);
    _startBannerDue = false;
    if (IsLessonShowing()) co_return;
    _startGameplayInfo->SetActive(true);
    StartGameplayAnimator->Play("showStartGameplay");
    while (StartBannerShowing()) {
        if (IsLessonShowing()) {
            _startGameplayInfo->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

bool IngameMenu::StartBannerShowing() const {
    if (_startBannerDue) return true;
    if (!_startGameplayInfo || !_startGameplayInfo->IsActive() || !StartGameplayAnimator) return false;
    const engine::Animator::StateInfo state = StartGameplayAnimator->CurrentState();
    return state.name == "showStartGameplay" && state.normalizedTime < 1;
}

// A script's question whether to teach something is a lesson too: the banner would play on dimmed behind it.
bool IngameMenu::IsLessonShowing() {
    const Handle<TutorialManager> tutorials = M::TutorialManager();
    if (tutorials && tutorials->CurrentTutorial()) return true;
    const BubbleCanvas* bubbles = M::UI()->bubbleCanvas.Get();
    return bubbles && bubbles->Asking();
}

bool IngameMenu::IsCurtainGone() { return !M::UI()->curtain->GetObject()->IsActiveSelf(); }

void IngameMenu::ResetStartGameplayInfo() {
    _startBannerDue = false;
    _startGameplayInfo->SetActive(false);
}

// The shift's panels go as the story begins: left up through the camera's glide into an outro, they would stand over
// the story's first lines and over what the camera comes to. So do the room's readouts, which ask for the room's
// time and not the story's, and which the skip button in its corner would stand on, as on the tailor's counts.
void IngameMenu::FrameCutscene(bool instant, bool resetCamera) {
    _storyOnShow = true;
    SetVisibleHUD(false);
    SetVisibleObjective(false);
    M::CM()->InitCutsceneCalculation(instant, {}, resetCamera);
}

// The HUD has a pause button of its own at the other corner: the story's comes up once the HUD has gone, and never
// stands beside it.
void IngameMenu::ShowButtons(bool skip, bool menu) {
    Show(skipButton, skip);
    _menuButtonWanted = menu;
    Show(menuButton, menu && !_currentVisabilityHUD);
}

void IngameMenu::HideSkipButton() { Show(skipButton, false); }

void IngameMenu::SetSkipNeedsSelection(bool needsSelection) {
    const auto selectable = skipButton ? skipButton->GetComponent<SelectableObject>() : nullptr;
    if (selectable) selectable->DontRequireSelect = !needsSelection;
}

void IngameMenu::ChooseHUD(HUD* hud) {
    const Handle<HUD> previous = std::exchange(currentHUD, hud);
    hud->SetInventoryAnimationOrientation(hud == hudVertical);
    // The window may change its shape in the middle of a shift.
    if (previous && previous != hud && previous->GetObject()->IsActive()) {
        hud->SetActive(true);
        hud->TakeOverFrom(*previous);
    }
    SetVisibleHUD(_currentVisabilityHUD);
}

void IngameMenu::SetVisibleHUD(bool value) {
    _currentVisabilityHUD = value;
    for (HUD* hud : {hudHorizontal, hudVertical}) hud->SetActive(value && hud == currentHUD);
    // Only on a change: the HUDs are chosen anew at each framing, and a button switched on or off lays out the menu.
    const bool storyButton = _menuButtonWanted && !value;
    if (menuButton && menuButton->GetObject()->IsActiveSelf() != storyButton) Show(menuButton, storyButton);
}

void IngameMenu::SetVisibleObjective(bool value) { objectives->SetActive(value); }

void IngameMenu::ResizeHUDs(float additionalWidth, float additionalHeight) {
    if (!_initialized) return;
    hudVertical->RectTransform()->SetSizeDelta({hudVertical->OriginalWidth() + additionalWidth, 0});
    hudHorizontal->RectTransform()->SetSizeDelta({0, hudHorizontal->OriginalHeight() + additionalHeight});
}

void IngameMenu::PlacePanel(ObjectivesUI* panel, Vec2 position) const {
    if (!_initialized) return;
    panel->RectTransform()->SetAnchoredPosition(position);
    panel->SetObjectiveSlideDestination({position, 0});
}

void IngameMenu::OnMinigameStart(Minigame* minigame) {
    RefreshBooster();
    if (boosterShown == minigame->allowBoosters) return;
    minigame->allowBoosters ? ShowBooster() : HideBooster();
}

// A booster is for the shift: the slot that a minigame of the story brought up goes with it, and the story's lines
// after it play without it, as a story's always do. A mystery location is all minigames, and keeps it to its last.
void IngameMenu::OnMinigameFinish() {
    const Handle<LevelManager> level = M::LM();
    const Handle<Timeline> timeline = level->currentTimeline;
    const bool mystery = LevelManager::GetLevelType(level->LevelID()) == LevelType::MysteryLocation;
    const bool inTheStory =
        timeline && (timeline->type == TimelineType::Intro || timeline->type == TimelineType::Outro);
    if (mystery ? timeline && timeline->AllMinigamesFinished() : inTheStory) HideBooster();
    ingameBriefing->Hide();
}

// They go first in the lessons' layer: above the minigame, and under the spotlight of a lesson on it, which dims all
// but what it shows.
void IngameMenu::OnStoryMinigameStart() {
    const Handle<engine::Object> aboveMinigames = M::UI()->UITutorialBubbleCanvas.object->Parent();
    for (engine::Object* button : {_boosterObject->GetObject(), menuButton ? menuButton->GetObject() : nullptr}) {
        if (!button) continue;
        if (button->Parent() != aboveMinigames) button->SetParent(aboveMinigames);
        button->SetSiblingIndex(0);
    }
}

void IngameMenu::ResetMenuUI() {
    const auto takeBack = [](engine::Object* object, engine::Object* parent) {
        if (parent && object->Parent() != parent) object->SetParent(parent);
    };
    takeBack(_boosterObject->GetObject(), GetObject());
    if (menuButton) takeBack(menuButton->GetObject(), _menuButtonDefaultParent);
}
