/*
 * Runs the life of a side objective: `Init` sets up the panel and announces the progress, `Score`
 * counts, and `Complete` settles the outcome, pays the reward or fails the level, and drops the
 * listeners. `Clear` returns the count and the outcome flags to their start, so it belongs before
 * another `Init`. The avoidance kind differs only in setting `succeedAtTimelineEnd`. The timeout
 * kind adds a countdown that `Update` drives and that ends in `Complete(false)`.
 */
#include "level/flow/objectives/side_objective.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/balance_sheet.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

void SideObjective::Describe(engine::Fields& fields) {
    fields("succeedAtTimelineEnd", succeedAtTimelineEnd);
    fields("showProgressText", showProgressText);
    fields("showProgressBar", showProgressBar);
    fields("icon", icon);
    fields("goal", goal);
    fields("reward", reward);
    fields("description", description);
    fields.Method("SetCrownArrived", this, &SideObjective::SetCrownArrived);
}

void SideObjective::Init() {
    Panel()->Init(this, showProgressText, showProgressBar);
    M::EM()->OnObjectiveOpen();
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        // In free-to-play the sheet's value replaces the reward from the data, with any fraction
        // cut off.
        reward = static_cast<int>(M::MM()->MasterValuesSheet()->GetValue("pointsForSideObjective"));
    }
    M::EM()->OnSideObjectiveProgress(this, _count, goal);
}

// Leaves `succeedAtTimelineEnd` alone, although a failure clears it; the avoidance `Init` and
// `Rewind` set it again.
void SideObjective::Clear() {
    _count = 0;
    _complete = false;
    _success = false;
    UnsubscribeFromEvents();
}

void SideObjective::Score() {
    // One event can score several times, and this keeps the extra calls from completing the
    // objective and paying the reward again.
    if (_complete) return;
    ++_count;
    Panel()->SetProgress();
    M::EM()->OnSideObjectiveProgress(this, _count, goal);
    CheckSuccess();
}

void SideObjective::CheckSuccess() {
    if (!_complete && _count >= goal) Complete(true);
}

void SideObjective::ScoreOutcome(bool counts, bool success) {
    if (counts && success) Score();
    // `Score` has normally completed the objective by now, so this acts when the goal was met
    // without it. With a goal of 0, the first outcome reported decides, whether it counts or not.
    // With a goal of 3 and a count of 2, a failure changes nothing.
    if (!_complete && _count >= goal) Complete(success);
}

void SideObjective::Complete(bool success) {
    DebugManager::Log(fmt::format("Side objective: {} success: {}", Name(), success ? "True" : "False"));
    _success = success;
    Panel()->SetCompleted(success);
    if (success) {
        if (!M::DM()->ForceCompleted()) M::LM()->MainGameplay()->AddScore(reward, Panel()->GetObject(), true, false);
        StartRoutine(AnimateSideObjectiveCrown());
    } else {
        // A failed objective must not be taken for a success when the timeline ends.
        succeedAtTimelineEnd = false;
        const Handle<Timeline> timeline = M::LM()->currentTimeline;
        if (C::IF_ENABLE_FREE_TO_PLAY && timeline) timeline->FailLevel(true);
    }
    // Set before the event goes out, so that its listeners find `IsComplete` and `Success` already
    // settled.
    _complete = true;
    M::EM()->OnSideObjectiveComplete(this, success);
    UnsubscribeFromEvents();
}

void SideObjective::UnsubscribeFromEvents() {
    // The member is emptied before the calls, so a repeated or nested call finds nothing left to
    // unsubscribe. The old list lives until the loop ends.
    for (const auto& unsubscribe : std::exchange(_unsubscribers, {})) unsubscribe();
}

std::string SideObjective::GetObjectivesName() const { return TypeName(); }

std::string SideObjective::GetObjectiveDescription() const { return M::LANG()->Item(description); }

std::string SideObjective::MissedReason() const {
    const std::string key = description + "_missed";
    const Handle<LangManager> lang = M::LANG();
    // Getting the key itself back is taken to mean that it has no text.
    if (description.empty() || lang->Item(key) == key) return {};
    const std::string text = lang->ReplaceInTranslation(key, LangManager::MARKER_QUANTITY, std::to_string(_count));
    return LangManager::ReplaceInText(text, LangManager::MARKER_TARGET, std::to_string(goal));
}

void SideObjective::SetCrownArrived() {
    if (const auto animator = Panel()->GetComponent<engine::Animator>()) animator->SetTrigger("CrownArrived");
}

Routine SideObjective::AnimateSideObjectiveCrown() { co_await engine::NextFrame(); }

Handle<ObjectivesUI> SideObjective::Panel() { return M::UI()->gamePlayMenu->objectives; }

bool SideObjective::Accepts(const std::vector<std::string>& filter, const engine::Component* subject) {
    // A null subject passes only an empty filter.
    return filter.empty() || (subject && engine::Contains(filter, subject->Name()));
}

void AvoidanceSideObjective::Init() {
    SideObjective::Init();
    // Overrides whatever the data says, and restores the flag after an earlier failure.
    succeedAtTimelineEnd = true;
}

void TimeoutSideObjective::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("timeout", timeout);
    fields("firstInteractionTimeout", firstInteractionTimeout);
}

void TimeoutSideObjective::Init() {
    SideObjective::Init();
    // Must come before the bar is drawn, which reads `_timer` and `firstInteraction`.
    Rewind();
    UpdateProgressBar();
}

void TimeoutSideObjective::Clear() {
    SideObjective::Clear();
    Rewind();
}

void TimeoutSideObjective::Rewind() {
    stopped = true;
    firstInteraction = true;
    _timer = firstInteractionTimeout;
    succeedAtTimelineEnd = true;
}

// From the first reset on, `timeout` replaces `firstInteractionTimeout`. `stopped` is untouched,
// so a running countdown goes on from the new value.
void TimeoutSideObjective::ResetTimer() {
    firstInteraction = false;
    _timer = timeout;
    UpdateProgressBar();
}

void TimeoutSideObjective::UpdateProgressBar() {
    // Shows the share of time left: 4 seconds of 10 give 0.4. The limit must be the one `_timer`
    // was set from, hence the choice.
    Panel()->SetProgress(engine::InverseLerp(0, firstInteraction ? firstInteractionTimeout : timeout, _timer));
}

void TimeoutSideObjective::Update() {
    if (stopped || IsComplete()) return;
    _timer -= engine::Time::Delta();
    UpdateProgressBar();
    if (_timer < 0) Complete(false);
}
