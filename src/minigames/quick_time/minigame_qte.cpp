/*
 * Runs a button-pressing game around a bar that sinks by itself. Each start picks a sequence of
 * digits, sets the bar to its lowest value and shows the buttons that the digits name. Time and
 * right presses both go through the same progress update, which moves the highlight, speeds up the
 * actors' animation and, at a full bar, starts the finish. The sequence index outlives a run, so
 * the next start takes the next sequence.
 */
#include "minigames/quick_time/minigame_qte.h"

#include "engine/animation/animator.h"
#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/actors/actor.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

/// The share of the bar that one press for each digit of the sequence fills.
constexpr float kFillOfOnePass = 0.7f;
constexpr float kQuickTimeFinishDelay = 0.5f;

}  // namespace

void MinigameQTE::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("progressBar", progressBar);
    fields("buttons", buttons);
    fields("buttonHints", buttonHints);
    fields("rightButtonSkin", rightButtonSkin);
    fields("wrongButtonSkin", wrongButtonSkin);
    fields("sequences", sequences);
    fields("secondsToCompleteFall", secondsToCompleteFall);
    fields("minimalValue", minimalValue);
    fields("maximumAnimationSpeed", maximumAnimationSpeed);
}

void MinigameQTE::Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
                       const std::string& txt, bool closable, Action onFail, Action onWin,
                       RewardMinigameType /*rewardMinigameType*/) {
    _animName = animaName;
    _actors.clear();
    for (const std::string& name : actors) {
        const Handle<Actor> actor = M::LM()->GetSpawned<Actor>(name);
        // Without an animation name nobody is kept, so the loops over the actors do nothing.
        if (actor && !_animName.empty()) _actors.push_back(actor);
    }
    Minigame::Init(te, actors, animaName, txt, closable, std::move(onFail), std::move(onWin),
                   RewardMinigameType::storyBasedMinigame);
    for (const Handle<Root::Image>& hint : buttonHints) hint->SetEnabled(false);
}

void MinigameQTE::OnStart() {
    progressBar->SetValue(minimalValue);
    complete = false;
    Minigame::OnStart();

    // Past the end of the list the sequence played last simply stays in place.
    if (engine::IsIndexOf(sequences, currentSequenceIx)) currentSequence = sequences[currentSequenceIx];
    currentSegmentIx = previousSegmentIx = 0;
    // From 0.2 with four digits, a press adds 0.8 * 0.7 / 4 = 0.14, so about six presses fill the
    // bar if it hardly sinks meanwhile. The length is a divisor, so a sequence needs at least one
    // digit.
    increment = (1 - minimalValue) * kFillOfOnePass / static_cast<float>(currentSequence.size());
    UpdateButtons();
    StandOnTheHud();
    for (const Handle<Actor>& actor : _actors) {
        if (actor) actor->PlayAnimation(_animName, true);
    }
}

// The buttons stand along the foot of the screen, below the faces in the room. A HUD laid along the bottom, as on a
// squarer screen during a shift, would lie over them: they stand on its band instead.
void MinigameQTE::StandOnTheHud() {
    if (buttons.empty() || !buttons.front()) return;
    engine::Object* panelObject = buttons.front()->GetObject()->Parent();
    const Handle<engine::RectTransform> panel = panelObject ? engine::RectTransform::Of(panelObject) : nullptr;
    const Handle<engine::RectTransform> screen =
        panelObject && panelObject->Parent() ? engine::RectTransform::Of(panelObject->Parent()) : nullptr;
    if (!panel || !screen) return;
    // Remembered only once, before the panel is first moved; otherwise the rises of several starts
    // would add up.
    if (!_panelFoot) _panelFoot = panel->AnchoredPosition().y;
    float rise = 0;
    const Handle<UIManager> ui = M::UI();
    const IngameMenu* menu = ui ? ui->gamePlayMenu.Get() : nullptr;
    const HUD* hud = menu && menu->GetObject()->IsActive() ? menu->currentHUD.Get() : nullptr;
    if (hud && hud->GetObject()->IsActive() && hud->RectTransform()) {
        const engine::Rect band = hud->RectTransform()->ScreenBounds().Intersection({{}, engine::Screen::Size()});
        // Only a band that is wider than tall and reaches the bottom edge counts. A column at the
        // side leaves the panel at its foot.
        if (band.Width() > band.Height() && band.Height() > 0 && band.min.y <= 1) {
            // Subtracting two converted points gives the band's top as a height in the units of
            // the panel's parent, wherever its origin lies.
            rise = screen->ScreenToLocal({0, band.max.y}).y - screen->ScreenToLocal({0, 0}).y;
        }
    }
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, *_panelFoot + rise});
}

void MinigameQTE::UpdateButtons() {
    for (int i = 0; i < engine::Count(buttons); ++i) {
        // Digits match buttons by index: "121" shows buttons 1 and 2, and highlights 1 while the
        // segment is 0.
        const char digit = static_cast<char>('0' + i);
        const bool isUsed = engine::Contains(currentSequence, digit);
        buttons[i]->SetActive(isUsed);
        if (isUsed) Highlight(*buttons[i], currentSequence.at(currentSegmentIx) == digit);
    }
}

void MinigameQTE::Highlight(Root::SkinableButton& button, bool isRight) {
    // This runs again at every change of highlight, so the former handler has to go first, or a
    // button would keep both.
    button.onClick.UnsubscribeAll(this);
    button.onClick.Subscribe(this, isRight ? &MinigameQTE::PressRightButton : &MinigameQTE::PressWrongButton);
    button.skinType = isRight ? rightButtonSkin : wrongButtonSkin;
    button.UIGameSkin();
    const auto animator = button.GetComponent<engine::Animator>();
    if (animator && animator->IsEnabled()) animator->SetTrigger(isRight ? "BecomeActive" : "BecomeInactive");
}

void MinigameQTE::Update() { UpdateProgress(-engine::Time::Delta() / secondsToCompleteFall); }

void MinigameQTE::PressRightButton() {
    if (progressBar->Value() < 1) UpdateProgress(increment);
}

void MinigameQTE::UpdateProgress(float change) {
    // This holds the bar still during the delay before the finish.
    if (complete) return;
    const float bar = std::max(progressBar->Value() + change, minimalValue);
    progressBar->SetValue(bar);
    if (bar >= 1) {
        StartRoutine(FinishMinigame());
        return;
    }

    const int segments = engine::Count(currentSequence);
    // The climb is measured from the lowest value. With 0.2 and four digits, a bar at 0.5 has
    // climbed 0.375, and 0.375 * 4 = 1.5 gives segment 1. The minimum keeps the index inside the
    // sequence.
    const float climbed = engine::InverseLerp(minimalValue, 1, bar);
    currentSegmentIx = std::min(engine::FloorToInt(climbed * static_cast<float>(segments)), segments - 1);
    // The highlight only moves forward: when the bar sinks back, the button of the highest segment
    // stays the right one.
    if (currentSegmentIx > previousSegmentIx) {
        previousSegmentIx = currentSegmentIx;
        UpdateButtons();
    }
    for (const Handle<Actor>& actor : _actors) {
        // The bar's own value is used here, not the climb, so at a maximum of 2 a bar at 0.2
        // already plays at 1.2.
        if (actor) actor->SetCurrentAnimationTimescale(engine::Lerp(1.f, maximumAnimationSpeed, bar));
    }
}

Routine MinigameQTE::FinishMinigame() {
    complete = true;
    co_await engine::Seconds(kQuickTimeFinishDelay);
    ++currentSequenceIx;
    OnMinigameFinish(false);
}
