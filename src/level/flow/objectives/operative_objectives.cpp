/*
 * Side objectives driven by what operatives do. Each Init runs the base setup and then subscribes
 * a handler to M::EM() events; the handler filters by type, role or name and passes matches to the
 * base class through Score or ScoreOutcome. Two of the classes also work with time: one starts and
 * stops the inherited timer as an operative goes idle or gets a target, the other counts idle time
 * in its own Update and shows it on the panel.
 */
#include "level/flow/objectives/operative_objectives.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/path_target.h"

void SideObjectiveDoNInteractionsInARow::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("interactionType", interactionType);
    fields("minimumSeriesLength", minimumSeriesLength);
}

void SideObjectiveDoNInteractionsInARow::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->InteractionSeries, &SideObjectiveDoNInteractionsInARow::OnInteractionSeries);
}

// With minimumSeriesLength 3, a series reported at lengths 1, 2, 3 and 4 scores twice, at 3 and at
// 4.
void SideObjectiveDoNInteractionsInARow::OnInteractionSeries(InteractionType type, int length) {
    if (type == interactionType && length >= minimumSeriesLength) Score();
}

void SideObjectivesEarnNBonusesOfType::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("bonusType", bonusType);
}

void SideObjectivesEarnNBonusesOfType::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->BonusEarned, &SideObjectivesEarnNBonusesOfType::OnBonusEarned);
}

void SideObjectivesEarnNBonusesOfType::OnBonusEarned(BonusType type, int seriesSize, int /*score*/) {
    // A Combo event scores at seriesSize 1 and is ignored at 2 or 3, so a growing combo isn't
    // counted again. Other bonus types score whatever their size.
    if (type == bonusType && (type != BonusType::Combo || seriesSize <= 1)) Score();
}

void SideObjectiveReachTarget::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("operativeRole", operativeRole);
    fields("hasMultipleTargets", hasMultipleTargets);
    fields("targetName", targetName);
    fields("subTargetNames", subTargetNames);
}

void SideObjectiveReachTarget::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->PathWalkerReachedTarget, &SideObjectiveReachTarget::OnPathWalkerReachedTarget);
}

void SideObjectiveReachTarget::OnPathWalkerReachedTarget(PathWalker* walker, PathTarget* target) {
    // The event covers path walkers in general; the cast gives null for one that isn't an
    // Operative, and it is ignored.
    const auto* operative = dynamic_cast<Operative*>(walker);
    if (!operative || operative->role != operativeRole) return;
    // Returning here keeps an arrival from counting twice when targetName is also listed in
    // subTargetNames.
    if (target->Name() == targetName) return Score();
    if (!hasMultipleTargets) return;
    for (const std::string& name : subTargetNames) {
        if (name == target->Name()) Score();
    }
}

void SideObjectiveUseCharacterNTimes::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("characterName", characterName);
}

void SideObjectiveUseCharacterNTimes::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->UseCharacterComplete, &SideObjectiveUseCharacterNTimes::OnUseCharacterComplete);
}

void SideObjectiveUseCharacterNTimes::OnUseCharacterComplete(ActionOperative* actionOperative, bool success) {
    ScoreOutcome(actionOperative->Name() == characterName, success);
}

void SideObjectiveMoveBeforeTimeout::Describe(engine::Fields& fields) {
    TimeoutSideObjective::Describe(fields);
    fields("operativeRole", operativeRole);
}

void SideObjectiveMoveBeforeTimeout::Init() {
    TimeoutSideObjective::Init();
    Listen(this, M::EM()->OperativeTargetAdded, &SideObjectiveMoveBeforeTimeout::OnOperativeTargetAdded);
    Listen(this, M::EM()->OperativeIdle, &SideObjectiveMoveBeforeTimeout::OnOperativeIdle);
    // The countdown runs from the start, without waiting for a first idle event.
    StartTimer();
}

void SideObjectiveMoveBeforeTimeout::OnOperativeTargetAdded(OperativeTarget*, Operative* operative) {
    if (operative->role != operativeRole) return;
    StopTimer();
    ResetTimer();
}

void SideObjectiveMoveBeforeTimeout::OnOperativeIdle(Operative* operative) {
    if (operative->role == operativeRole) StartTimer();
}

void StandStillSideObjective::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("operativeNames", operativeNames);
    fields("timeout", timeout);
}

void StandStillSideObjective::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->OperativeIdle, &StandStillSideObjective::OnOperativeIdle);
    Listen(this, M::EM()->OperativeTargetAdded, &StandStillSideObjective::OnOperativeTargetAdded);
}

void StandStillSideObjective::Clear() {
    SideObjective::Clear();
    _countDown = false;
    _timer = 0;
}

// One accepted operative going idle is enough to start the count; the others may still be busy.
void StandStillSideObjective::OnOperativeIdle(Operative* operative) {
    if (Accepts(operativeNames, operative)) _countDown = true;
}

// A new target for any accepted operative discards the time gathered so far, so the idle time has
// to be unbroken.
void StandStillSideObjective::OnOperativeTargetAdded(OperativeTarget*, Operative* operative) {
    if (!Accepts(operativeNames, operative)) return;
    _countDown = false;
    _timer = 0;
    Panel()->SetProgress(0.f);
}

void StandStillSideObjective::Update() {
    if (!_countDown) return;
    _timer += engine::Time::Delta();
    // With timeout 10, a _timer of 4 shows 0.4. The division is reached only while _timer is below
    // timeout, so a timeout of 0 scores without dividing.
    if (_timer < timeout) return Panel()->SetProgress(_timer / timeout);
    // Ends the count before scoring, so the following frames don't score again for the same idle
    // spell.
    _countDown = false;
    Score();
}
