/*
 * Drives the developer's panel for the running timeline. Init ties each assigned button to a small
 * function through Bind, and most of these hand the work to the debug manager. Clicks and Update
 * both look the timeline up afresh instead of keeping it, so the panel goes on working after a
 * level is loaded again. Update refreshes the labels and colours every frame and disables the
 * bound buttons while no timeline exists.
 */
#include "debug/timeline_debug_panel.h"

#include "engine/platform/key_value_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "profile/player_profile.h"

namespace {

constexpr Color kSwitchOnColor{0, 1, 0};
constexpr Color kSwitchOffColor{1, 0, 0};

// Called every frame, so it leaves early when the normal colour already matches. The highlighted
// and pressed colours are set to the same value, which keeps the tint visible under the pointer.
void Tint(engine::Button* button, Color color) {
    if (!button || button->Colors().normalColor == color) return;
    engine::ColorBlock colors = button->Colors();
    colors.normalColor = colors.highlightedColor = colors.pressedColor = color;
    button->SetColors(colors);
}

// Marks the running level as completed before asking for its successor. The unused parameter is
// there to fit the function type that Bind takes. After the last level there is no successor: the
// level still counts as completed, but nothing is loaded.
void SkipToNextLevel(Timeline*) {
    // A second click during loading would otherwise complete a level again and request another
    // load.
    if (M::MM()->IsLoadingScene()) return;
    const std::string level = M::LM()->LevelID();
    M::LM()->CompleteLevel(level, true);
    const std::string next = PlayerProfile::GetNextLevel(level);
    if (next.empty()) return;
    M::LM()->targetTimelineType = TimelineType::Intro;
    M::LM()->ToggleSkipInteractableEvent(false);
    M::MM()->PlayLevel(next, TimelineType::Summary, false);
}

}  // namespace

// Fields marked optional may stay unassigned, and the code checks them before use. The other texts
// are used without a check, so a panel has to provide them.
void TimelineDebugPanel::Describe(engine::Fields& fields) {
    fields("lineText", lineText);
    fields("commentText", commentText);
    fields("timelineLabel", timelineLabel, engine::optional);
    fields("playPauseText", playPauseText);
    fields("playText", playText);
    fields("pauseText", pauseText);
    fields("playColor", playColor);
    fields("pauseColor", pauseColor);
    fields("startIntroButton", startIntroButton, engine::optional);
    fields("startGameplayButton", startGameplayButton, engine::optional);
    fields("startOutroButton", startOutroButton, engine::optional);
    fields("restartLevelButton", restartLevelButton, engine::optional);
    fields("reloadLineButton", reloadLineButton, engine::optional);
    fields("reloadLineDec3Button", reloadLineDec3Button, engine::optional);
    fields("undoToBeginButton", undoToBeginButton, engine::optional);
    fields("undo3LinesButton", undo3LinesButton, engine::optional);
    fields("undoLineButton", undoLineButton, engine::optional);
    fields("playPauseButton", playPauseButton, engine::optional);
    fields("skipLineButton", skipLineButton, engine::optional);
    fields("skip3LinesButton", skip3LinesButton, engine::optional);
    fields("skipToEndButton", skipToEndButton, engine::optional);
    fields("skipToNextLevelButton", skipToNextLevelButton, engine::optional);
    fields("toggleFrameButton", toggleFrameButton, engine::optional);
    fields("toggleAspectCommonFrameButton", toggleAspectCommonFrameButton, engine::optional);
    fields("completeLevelButton", completeLevelButton, engine::optional);
    fields("debugPanelButton", debugPanelButton, engine::optional);
    fields("continueAfterRestartButton", continueAfterRestartButton, engine::optional);
}

void TimelineDebugPanel::Init() {
    // The order matters: without a debug manager the flag stays false, so a later call can still
    // do the binding. Once it is set, further calls return here and no button gets its handler
    // twice.
    if (!M::DM() || std::exchange(_initialized, true)) return;
    lineText->SetText("");

    Bind(startIntroButton, [](Timeline*) { M::DM()->RestartAt(TimelineType::Intro); });
    Bind(startGameplayButton, [](Timeline*) { M::DM()->RestartAt(TimelineType::Gameplay); });
    Bind(startOutroButton, [](Timeline*) { M::DM()->RestartAt(TimelineType::Outro); });
    Bind(restartLevelButton, [](Timeline*) { M::DM()->RestartAt(TimelineType::None); });
    Bind(reloadLineButton, [](Timeline*) { M::DM()->Reload(); });
    // Unlike the plain reload above, this one passes the timeline and an offset of 3 itself, with
    // no restart and no forced completion.
    Bind(reloadLineDec3Button,
         [](Timeline* timeline) { M::DM()->Reload(timeline, 3, false, TimelineType::None, false); });

    Bind(undoToBeginButton, [](Timeline* timeline) { timeline->Clear(); });
    Bind(undo3LinesButton, [](Timeline* timeline) { M::DM()->Rewind(3, timeline); });
    Bind(undoLineButton, [](Timeline* timeline) { M::DM()->Rewind(1, timeline); });
    Bind(playPauseButton, [](Timeline* timeline) { timeline->IsPaused() ? timeline->Play(false) : timeline->Pause(); });
    Bind(skipLineButton, [](Timeline* timeline) { M::DM()->MultiSkip(1, timeline, true); });
    Bind(skip3LinesButton, [](Timeline* timeline) { M::DM()->MultiSkip(3, timeline, true); });
    Bind(skipToEndButton, [](Timeline* timeline) { M::DM()->SkipToEnd(timeline); });
    Bind(skipToNextLevelButton, SkipToNextLevel);

    Bind(toggleFrameButton, [](Timeline*) { M::DM()->ToggleSceneFrame(); });
    Bind(toggleAspectCommonFrameButton, [](Timeline*) { M::DM()->ToggleAspectCommonFrame(); });
    Bind(completeLevelButton, [](Timeline*) { M::DM()->ForceSummary(); });
    Bind(debugPanelButton, [](Timeline*) { M::DM()->TurnDebugControll(); });
    Bind(continueAfterRestartButton, [](Timeline*) { M::DM()->SwitchContinueOnRestart(); });
}

// Takes a plain function pointer, so the functions passed in cannot capture anything and reach the
// managers through M. Only buttons bound here enter the list that SetButtonsState switches.
void TimelineDebugPanel::Bind(engine::Button* button, void (*action)(Timeline*)) {
    if (!button) return;
    _buttons.push_back(button);
    button->onClick.Subscribe(this, [action] {
        // The lookup happens at the click, not at binding time, because the timeline of that
        // earlier moment may be gone by then.
        if (const Handle<Timeline> timeline = engine::FindOfType<Timeline>()) action(timeline);
    });
}

void TimelineDebugPanel::SetButtonsState(bool enabled) {
    for (const Handle<engine::Button>& button : _buttons) button->SetInteractable(enabled);
}

void TimelineDebugPanel::Update() {
    const Handle<Timeline> timeline = engine::FindOfType<Timeline>();
    SetButtonsState(timeline != nullptr);
    // Without a timeline the labels keep their last contents; only the buttons change.
    if (!timeline) return;

    playPauseText->SetText(timeline->IsPaused() ? playText : pauseText);
    Tint(playPauseButton, timeline->IsPaused() ? playColor : pauseColor);
    if (timelineLabel) timelineLabel->SetText(engine::EnumName(timeline->type));
    // The event index counts from 0 and the label from 1, so index 4 is shown as "Row: 5".
    lineText->SetText(fmt::format("Row: {}", timeline->CurrentEventIndex() + 1));
    // Finished is asked first, so a timeline that has both started and finished reads FINISHED;
    // one in progress shows no comment.
    commentText->SetText(timeline->Finished() ? "FINISHED" : timeline->Started() ? "" : "NOT STARTED");
    UpdateContinueAfterRestartButton();
}

void TimelineDebugPanel::UpdateContinueAfterRestartButton() {
    if (!continueAfterRestartButton) return;
    // A key that was never stored reads as 0 and therefore shows OFF; only the value 1 means ON.
    const bool isOn = engine::Store().GetInt(C::CONTINUE_AFTER_RESTART_KEY, 0) == 1;
    Tint(continueAfterRestartButton, isOn ? kSwitchOnColor : kSwitchOffColor);
    // The button needs a text among its children, as the result is used unchecked.
    continueAfterRestartButton->GetComponentInChildren<engine::Text>()->SetText(
        fmt::format("Continue on restart\n{}", isOn ? "ON" : "OFF"));
}
