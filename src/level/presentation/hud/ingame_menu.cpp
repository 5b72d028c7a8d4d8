#include "level/presentation/hud/ingame_menu.h"

#include "engine/animation/animator.h"
#include "engine/render/screen.h"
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
#include "ui/camera/drawn_rect.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

void Show(engine::Button* button, bool shown) {
    if (button) button->SetActive(shown);
}

float OverlapArea(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

/// How far the skip button steps at a time from its corner, in buttons, and how far it may go, in screens: up to the
/// middle of the right edge, and a third of the way along the foot.
constexpr float kSkipStep = 0.25f;
constexpr Vec2 kSkipReach{0.34f, 0.45f};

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
    if (skipButton) _defaultSkipPosition = engine::RectTransform::Of(skipButton->GetObject())->AnchoredPosition();
}

void IngameMenu::LateUpdate() { PlaceSkipButton(); }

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
    M::CM()->InitIngameCalculation(instant);
    SetVisibleHUD(true);
    ShowButtons(false, false);
    ShowBooster();

    const Handle<LevelManager> level = M::LM();
    if (!level->IsOutroForced()) M::EM()->OnGamePlayStarted(level->LevelID());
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
// the story's first lines and over what the camera comes to.
void IngameMenu::FrameCutscene(bool instant, bool resetCamera) {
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

// The corner is where players look for the button. Where a station of the room stands there, such as the tailor's
// parcels, it goes up the right edge or along the foot, a little at a time, to where it hides least of the stations;
// it never stands on the pause button or the booster slot, nor on the story's "Tap to continue", which keeps off the
// button in its turn.
void IngameMenu::PlaceSkipButton() {
    if (!skipButton || !skipButton->GetObject()->IsActive()) return;
    const Handle<engine::RectTransform> rect = engine::RectTransform::Of(skipButton->GetObject());
    rect->SetAnchoredPosition(_defaultSkipPosition);
    const engine::Rect corner = rect->ScreenBounds();
    if (corner.Width() <= 0) return;
    const engine::Rect screen{{}, engine::Screen::Size()};
    const std::vector<engine::Rect> stations = DrawnStations();
    std::vector<engine::Rect> kept;
    for (engine::Object* part : {menuButton ? menuButton->GetObject() : nullptr, _boosterObject->GetObject(),
                                 currentHUD ? currentHUD->GetObject() : nullptr}) {
        if (const auto drawn = part ? DrawnRect(*part) : std::nullopt) kept.push_back(*drawn);
    }
    const auto line = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
    if (line && line->isOpen) kept.push_back(line->ShownLine());
    const auto hidden = [&](const engine::Rect& place) {
        float area = 0;
        for (const engine::Rect& station : stations) area += OverlapArea(place.Intersection(station));
        for (const engine::Rect& part : kept) {
            if (OverlapArea(place.Intersection(part)) > 0) area += OverlapArea(screen);
        }
        return area;
    };
    // It keeps within a button of the right edge or of the foot. Nearer places first: one farther off must hide less
    // by more than a trifle to be taken.
    const Vec2 step = corner.Size() * kSkipStep;
    const Vec2 reach = screen.Size() * kSkipReach;
    std::vector<Vec2> moves;
    for (float up = 0; up <= reach.y; up += step.y) {
        for (float left = 0; left <= reach.x; left += step.x) {
            if (up <= corner.Height() || left <= corner.Width()) moves.push_back({-left, up});
        }
    }
    std::ranges::stable_sort(moves, {}, [](const Vec2& move) { return glm::dot(move, move); });
    const float trifle = 0.02f * OverlapArea(corner);
    Vec2 to{0, 0};
    float least = std::numeric_limits<float>::infinity();
    for (const Vec2& move : moves) {
        const engine::Rect place{corner.min + move, corner.max + move};
        if (place.Intersection(screen) != place) continue;
        if (const float covered = hidden(place); covered < least - trifle) {
            least = covered;
            to = move;
        }
        if (least == 0) break;
    }
    // The canvas may be drawn larger or smaller than its own units.
    rect->SetAnchoredPosition(_defaultSkipPosition + to * (rect->Width() / corner.Width()));
}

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

void IngameMenu::OnMinigameFinish() {
    const Handle<LevelManager> level = M::LM();
    if (LevelManager::GetLevelType(level->LevelID()) == LevelType::MysteryLocation && level->currentTimeline &&
        level->currentTimeline->AllMinigamesFinished()) {
        HideBooster();
    }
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
