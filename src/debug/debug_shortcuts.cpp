/*
 * Turns key presses and three-finger touches into the developer's actions, and shows or hides the
 * debug panels and overlays. InitShortcuts fills a map from key to action. Update, in debug mode
 * and outside a reload, first carries out a pending skip, then lets RunShortcuts go through that
 * map, and last looks at the touches. A toggle whose target is not assigned does nothing.
 */
#include "engine/input/input.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "debug/animation_viewer.h"
#include "debug/common_debug_panel.h"
#include "debug/debug_manager.h"
#include "debug/timeline_debug_panel.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "ui/camera/aspect_common_frame.h"

namespace {

constexpr int kPanelTouchCount = 3;

// Hides the other panel in both directions, even when the turned one is being closed. If the
// turned panel is missing, the other keeps its state.
void TurnPanel(engine::Component* turned, engine::Component* other) {
    if (!turned) return;
    turned->SetActive(!turned->GetObject()->IsActiveSelf());
    engine::Layout::Rebuild(turned->GetObject());
    if (other) other->SetActive(false);
}

}  // namespace

void DebugManager::InitShortcuts() {
    using engine::Key;
    debug_shortcuts = {
        {Key::F8, {this, &DebugManager::ToggleSceneFrame}},
        {Key::F9, {this, [] { M::MM()->TimeScaleDebugSet(0); }}},
        {Key::F10, {this, [] { M::MM()->TimeScaleDebugMultiply(0.5f); }}},
        {Key::F11, {this, [] { M::MM()->TimeScaleDebugSet(1); }}},
        {Key::F12, {this, [] { M::MM()->TimeScaleDebugMultiply(2); }}},
        {Key::T, {this, &DebugManager::TurnTimelineControll}},
        {Key::D, {this, &DebugManager::TurnDebugControll}},
        {Key::BackQuote, {this, [this] { ShowDebugScreen(true); }}},
        {Key::A, {this, &DebugManager::ToggleAutoplay}},
        {Key::V, {this, &DebugManager::ToggleAnimationViewer}},
        {Key::C, {this, &DebugManager::ToggleAspectCommonFrame}},
        {Key::F, {this, &DebugManager::ForceSummary}},
        {Key::I, {this, [this] { RestartAt(TimelineType::Intro); }}},
        {Key::P, {this, [this] { RestartAt(TimelineType::Gameplay); }}},
        {Key::O, {this, [this] { RestartAt(TimelineType::Outro); }}},
        {Key::B, {this, &DebugManager::UnlockAchievementTest}},
        {Key::S, {this, &DebugManager::ShowTestCloudSaveChoosePopup}},
        {Key::G, {this, &DebugManager::GrantInfiniteLivesMinute}},
    };
}

void DebugManager::Update() {
    if (!_debugMode || _reloading) return;

    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    // A pending skip waits here until a timeline of the expected type is current. Resetting
    // autoSkip to -1 keeps the skip from repeating every frame; 0 still counts as pending.
    if (timeline && timeline->type == _reloadTargetTimelineType && autoSkip >= 0) {
        MultiSkip(autoSkip, timeline, true);
        autoSkip = -1;
        _reloadTargetTimelineType = TimelineType::None;
    }

    const engine::Input& input = engine::Service<engine::Input>();
    // Plain letters are shortcuts too, so typing into a text field must not fire them.
    if (!input.TextEntry()) RunShortcuts();

    const int touches = engine::Count(input.Touches());
    // Reacts to the change to three touches, not to three being held: counts of 2, 3, 3 in
    // successive frames turn the panel once.
    if (std::exchange(_previousTouchCount, touches) != touches && touches == kPanelTouchCount) TurnDebugControll();
}

void DebugManager::RunShortcuts() {
    // Read once before the loop, so when V closes the viewer, other keys pressed in that same
    // frame are still ignored.
    const bool viewerIsShown = animationViewer && animationViewer->GetObject()->IsActiveSelf();
    for (const auto& [key, action] : debug_shortcuts) {
        if (viewerIsShown && key != engine::Key::V) continue;
        if (engine::Service<engine::Input>().Keyboard(key).pressed) action();
    }
}

void DebugManager::TurnDebugControll() { TurnPanel(debugControll, timelineControll); }
void DebugManager::TurnTimelineControll() { TurnPanel(timelineControll, debugControll); }

void DebugManager::ToggleAnimationViewer() {
    if (!animationViewer) return;
    if (animationViewer->GetObject()->IsActiveSelf()) {
        animationViewer->Hide();
    } else {
        animationViewer->Show();
    }
}

void DebugManager::ToggleSceneFrame() {
    if (minSceneFrame) minSceneFrame->SetActive(!minSceneFrame->IsActiveSelf());
}

void DebugManager::ToggleAspectCommonFrame() {
    if (aspectCommonFrame) aspectCommonFrame->ToggleDisplay();
}
