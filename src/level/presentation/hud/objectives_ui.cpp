/*
 * Brings an objective's panel into the HUD, fills its progress bar, folds it open and shut, and
 * swaps the goal's icon for a success or failure one at the end. Init stores the objective, lays
 * the panel out and starts SlideOut, which opens the panel on arrival; Update then counts towards
 * Close if autoclose is allowed. The fold state is kept in _isOpen and mirrored to the animator's
 * "open" flag, while showing, hiding and the results are one-off triggers. After a success the
 * crown's flight starts but pauses until SetHalfRotation is called.
 */
#include "level/presentation/hud/objectives_ui.h"

#include "engine/animation/animator.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/routine_util.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/objective_set.h"
#include "level/flow/objectives/side_objective.h"
#include "level/presentation/hud/ingame_menu.h"
#include "profile/player_profile.h"
#include "ui/audio/audio_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_manager.h"
#include "ui/widgets/skinable_widgets.h"

using Root::ImageSkinType;

namespace {

/// Levels also name portraits and furniture as icons, which are larger than the panel.
void ShowAtMostIconSize(engine::Image& icon) {
    constexpr float kLargestSide = 80;
    icon.SetNativeSize();
    const Vec2 size = icon.GetRectTransform()->Size();
    // Both sides shrink by one factor, so the proportions hold: 160 by 40 becomes 80 by 20. Having
    // the limit among the maxima keeps the factor at 1 or below, so 40 by 20 stays as it is, and
    // an empty size never divides by zero.
    icon.GetRectTransform()->SetSize(size * kLargestSide / std::max({size.x, size.y, kLargestSide}));
}

constexpr float kSlideY = -20;
constexpr float kCrownSpeed = 20;
/// The frame that has no segments.
constexpr int kPlainFrame = 1;
// Indexed by the difficulty number in SetCrownSkin, so the order of the entries matters.
constexpr std::array kCrownByDifficulty{ImageSkinType::PopupCrownEasy, ImageSkinType::PopupCrownNormal,
                                        ImageSkinType::PopupCrownHard};

bool IsSideObjectiveComplete() {
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    return gameplay && gameplay->currentSideObjective && gameplay->currentSideObjective->IsComplete();
}

/// The goal as the shift gives it: in a level that is lost without the snail, catching it is part of the goal.
std::string GoalText(const SideObjective& objective) {
    std::string text = objective.GetObjectiveDescription();
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    if (C::IF_ENABLE_FREE_TO_PLAY && gameplay && gameplay->HasCritter()) {
        text += " " + M::LANG()->Item("objective_critter_too");
    }
    return text;
}

}  // namespace

void ObjectivesUI::Describe(engine::Fields& fields) {
    fields("slideOutOvertime", _slideOutOvertime);
    fields("startPositionForAnimation", _startPositionForAnimation);
    fields("body", body);
    fields("progressText", progressText, engine::optional);
    fields("progressTextContainer", progressTextContainer);
    fields("progressBar", progressBar);
    fields("progressBarCounterFrames", progressBarCounterFrames);
    fields("iconSuccess", iconSuccess);
    fields("iconFail", iconFail);
    fields("iconObjective", iconObjective);
    fields("defaultIcon", _defaultIcon);
    fields("iconBackgroundProgress", iconBackgroundProgress);
    fields("iconBackgroundNoProgress", iconBackgroundNoProgress);
    fields("descriptionFrame", descriptionFrame);
    fields("arrow", arrow, engine::optional);
    fields("levelModifierButton", levelModifierButton, engine::optional);
    fields("objectsToActivateOnSwitch", objectsToActivateOnSwitch);
    fields("autocloseDelay", autocloseDelay);
    fields("CrownSet", CrownSet, engine::optional);
    fields("ObjectiveCompleted", ObjectiveCompleted, engine::optional);
    // Registered by name for the animation to call; FlyCrown does not get past its wait until this
    // has run.
    fields.Method("SetHalfRotation", this, &ObjectivesUI::SetHalfRotation);
}

Handle<engine::RectTransform> ObjectivesUI::RectTransform() const { return engine::RectTransform::Of(GetObject()); }
Handle<engine::CanvasGroup> ObjectivesUI::CanvasGroup() const { return GetComponent<engine::CanvasGroup>(); }

void ObjectivesUI::OnCreate() {
    animator = GetComponent<engine::Animator>();
    if (arrow) arrow->onClick.Subscribe(this, &ObjectivesUI::Toggle);
}

void ObjectivesUI::Init(SideObjective* objective, bool showProgress, bool showProgressBar) {
    // Fetched here as well as in OnCreate, so Init does not depend on OnCreate having run first.
    animator = GetComponent<engine::Animator>();
    iconFail->SetActive(false);
    iconSuccess->SetActive(false);
    _objective = objective;
    initialized = true;
    // Without an objective nothing is laid out and nothing slides in; the call then only resets
    // the result icons and switches the listed objects off.
    if (objective) {
        LayOutFor(*objective, showProgressBar);
        ShowObjective();
    }
    SetProgress();
    for (engine::Object* object : objectsToActivateOnSwitch) object->SetActive(false);
}

Asset<engine::Sprite> ObjectivesUI::GoalIcon(const SideObjective& objective) const {
    return objective.icon ? objective.icon : _defaultIcon;
}

void ObjectivesUI::LayOutFor(SideObjective& objective, bool showProgressBar) {
    const Handle<engine::RectTransform> box = body->GetRectTransform();
    // Measured once, before balancing first narrows the box. Measured again for a later goal, it
    // would give the narrowed width, and the box could shrink from goal to goal.
    if (_bodyWidest <= 0) _bodyWidest = box->Width();
    box->SetSize(engine::Axis::Horizontal, _bodyWidest);
    body->SetText(GoalText(objective));
    // The goal is one sentence: its lines come out of about one length, rather than a word or two alone on the last.
    // A goal that is shrunk to fit the box's height keeps its whole width, where it is broken at the smaller size.
    if (body->PreferredHeight() <= box->Height()) {
        box->SetSize(engine::Axis::Horizontal, body->BalancedWidth(_bodyWidest));
    }
    const Handle<engine::Image> icon = iconObjective->GetComponent<engine::Image>();
    icon->sprite = GoalIcon(objective);
    ShowAtMostIconSize(*icon);
    iconObjective->SetActive(true);

    progressBar->SetActive(showProgressBar);
    iconBackgroundProgress->SetActive(showProgressBar);
    iconBackgroundNoProgress->SetActive(!showProgressBar);
    // The counter has to be switched off before HandleProgressFrame runs, since that switches it
    // on again when no frame matches the goal.
    progressTextContainer->SetActive(false);
    descriptionFrame->SetActive(true);
    if (showProgressBar) HandleProgressFrame(objective.goal);
}

// The segment count is itself the index: a goal of 5 takes frames[5]. If the list ends earlier or
// that entry is null, the plain frame and the "count/goal" text stand in.
void ObjectivesUI::HandleProgressFrame(int segments) {
    const Handle<SkinableManager> skins = M::UI()->SkinableManager();
    const Handle<engine::Image> background = iconBackgroundProgress->GetComponent<engine::Image>();
    background->color = skins->GetColor(ImageSkinType::ObjectiveCounterPlateIn);

    auto frames = skins->GetAnimationFrames(Root::AnimationSkinType::objectivesProgressFrames);
    // The skin's frames win over the panel's own, which serve only when the skin has none.
    if (frames.empty()) frames = progressBarCounterFrames;
    const auto frame = [&](int index) { return engine::IsIndexOf(frames, index) ? frames[index] : nullptr; };
    if (frame(segments)) {
        background->sprite = frame(segments);
        return;
    }
    if (frame(kPlainFrame)) {
        background->sprite = frame(kPlainFrame);
    } else {
        DebugManager::PromptWarning("Objectives UI or skin for objectivesProgressFrames must contain element 1");
    }
    progressTextContainer->SetActive(true);
}

void ObjectivesUI::SetProgress() {
    if (!_objective || !progressText || !progressBar) return;
    progressText->SetText(fmt::format("{}/{}", _objective->Count(), _objective->goal));
    // 3 of 4 fills 0.75 of the bar. A goal of 0 leaves it empty instead of dividing by zero, and a
    // count beyond the goal is clamped to a full bar.
    SetProgress(_objective->goal > 0 ? float(_objective->Count()) / float(_objective->goal) : 0);
}

void ObjectivesUI::SetProgress(float targetProgress) { progressBar->fillAmount = engine::Clamp01(targetProgress); }

void ObjectivesUI::ShowObjective() {
    SetActive(true);
    StartRoutine(SlideOut());
}

Routine ObjectivesUI::SlideOut() {
    _slidedOut = false;
    // The destination is read anew in every frame, since the screen's layout may settle during the slide.
    co_await RoutineUtil::OverRealSeconds(_slideOutOvertime, [this](float part) {
        // Only x follows the curve; y is held at kSlideY until the exact destination is set after
        // the loop.
        const float x = engine::Slerp(_startPositionForAnimation, objectiveSlideDestination, part).x;
        RectTransform()->SetAnchoredPosition({x, kSlideY});
    });
    RectTransform()->SetAnchoredPosition(objectiveSlideDestination);
    Open(true);
    _slidedOut = true;
}

void ObjectivesUI::ShowObjectives() {
    SetActive(true);
    Trigger("show");
}

void ObjectivesUI::HideObjective() {
    // With the objective forgotten, later SetProgress() calls return early and leave the bar as it
    // was.
    _objective = nullptr;
    if (GetObject()->IsActive()) Trigger("hide");
}

// Takes the panel away at once, without the "hide" animation that HideObjective plays.
void ObjectivesUI::Hide() {
    SetActive(false);
    initialized = false;
    if (levelModifierButton) levelModifierButton->SetActive(false);
}

void ObjectivesUI::Open(bool allowAutoclose) {
    // Only the menu's own objectives panel refuses to open once the side objective is met; another
    // instance still opens.
    if (M::UI()->gamePlayMenu->objectives == this && IsSideObjectiveComplete()) return;
    ShowObjectives();
    _allowAutoclose = allowAutoclose;
    // Restarted at each opening, so a reopened panel gets the full autocloseDelay again.
    _autocloseDelayTimer = 0;
    SetOpen(true);
    // The exchange returns the old value, so the event is raised only at this panel's first
    // opening.
    if (C::IF_ENABLE_FREE_TO_PLAY && !std::exchange(_objectiveTutorialShown, true)) M::EM()->OnObjectiveOpen();
}

void ObjectivesUI::Close() { SetOpen(false); }

void ObjectivesUI::SetOpen(bool open) {
    _isOpen = open;
    if (animator) animator->SetBool("open", open);
}

void ObjectivesUI::Trigger(const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

// Closing is always possible, but a panel whose objective is complete or whose fail icon is on
// does not open again. The sound plays in either case.
void ObjectivesUI::Toggle() {
    if (_isOpen) {
        Close();
    } else if (!(_objective && _objective->IsComplete()) && !iconFail->IsActiveSelf()) {
        Open(true);
    }
    M::AM()->PlaySound(UISoundMarker::sideObjectivePopupToggle, GetObject());
}

void ObjectivesUI::Update() {
    if (!_isOpen || !_allowAutoclose) return;
    _autocloseDelayTimer += engine::Time::Delta();
    if (_autocloseDelayTimer >= autocloseDelay) Close();
}

void ObjectivesUI::SetCompleted(bool success) {
    progressTextContainer->SetActive(false);
    descriptionFrame->SetActive(false);
    iconBackgroundNoProgress->SetActive(true);
    iconObjective->SetActive(false);
    // The fail icon also serves as state: Toggle reads it to keep a failed panel shut, until Init
    // clears it.
    iconFail->SetActive(!success);
    iconSuccess->SetActive(success);
    // Needs a main gameplay to exist, as its difficulty picks the sprite.
    iconSuccess->GetComponent<engine::Image>()->sprite =
        M::UI()->GetDifficultyDiamondSprite(M::LM()->MainGameplay()->currentDifficulty, false);
    Trigger(success ? "SuccessAnimation" : "FailedAnimation");
    if (success && CrownSet && !C::RUN_METHOD_FROM_DEBUG) StartRoutine(FlyCrown());
}

Routine ObjectivesUI::FlyCrown() {
    CrownSet->Init(iconSuccess->Position(), kCrownSpeed);
    CrownSet->Show();
    SetCrownSkin();
    co_await engine::Until([this] { return HalfRotation; });
    CrownSet->StartMoving = true;
    CrownSet->Rotate();
    // Cleared after use, so that the next flight waits for its own half rotation.
    HalfRotation = false;
}

// With free-to-play on, the normal crown is used whatever the difficulty. Otherwise a difficulty
// outside the table leaves the crown's skin type unchanged.
void ObjectivesUI::SetCrownSkin() {
    Root::SkinableImage& crown = *CrownSet->SkinableImage;
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        crown.imageSkinType = ImageSkinType::PopupCrownNormal;
    } else if (const int difficulty = M::PP()->GetCurrentDifficulty();
               engine::IsIndexOf(kCrownByDifficulty, difficulty)) {
        crown.imageSkinType = kCrownByDifficulty[difficulty];
    }
    crown.UIGameSkin();
}
