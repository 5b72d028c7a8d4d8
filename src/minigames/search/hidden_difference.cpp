/*
 * Holds the behaviour of a spot in the search games, and of a spot that has to grow before it can
 * be pressed. The game prepares a spot with InitDifference, and isActive then says whether it
 * still counts as unfound. A growing spot also needs InitGrowingObject, then either SetState and
 * Grow, or SetFinalState; both routes end by enabling its collider.
 */
#include "minigames/search/hidden_difference.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

void HiddenDifference::Describe(engine::Fields& fields) {
    MinigameElementButton::Describe(fields);
    fields("checkImages", checkImages);
    fields("originalEquivalentButton", originalEquivalentButton, engine::optional);
}

void HiddenDifference::InitDifference(Action /*action*/) {
    animator = GetComponent<engine::Animator>();
    ToggleChecks(false);
    isActive = true;
}

void HiddenDifference::RestartToInitialState() {
    // A spot that was not found has nothing to undo, so it leaves here with isActive set either
    // way.
    if (std::exchange(isActive, true)) return;
    // The qualified call bypasses GrowingObject's override, which would set the state to 0 after
    // its restart had just shown state 1.
    HiddenDifference::TriggerAnimation("reset");
    ToggleChecks(false);
    EnableTwin(true);
}

void HiddenDifference::TriggerAnimation(const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
    if (!originalEquivalentButton) return;
    if (const auto twin = originalEquivalentButton->GetComponent<engine::Animator>()) twin->SetTrigger(trigger);
}

void HiddenDifference::ToggleChecks(bool show) {
    for (const Handle<engine::Object>& check : checkImages) check->SetActive(show);
}

void HiddenDifference::EnableTwin(bool enabled) {
    if (originalEquivalentButton) originalEquivalentButton->GetComponent<engine::Collider>()->SetEnabled(enabled);
}

void GrowingObject::InitGrowingObject(Action onGrown, const std::string& parameter, float timeToGrow, int stateCount) {
    _onGrown = std::move(onGrown);
    onGrowTrigger = parameter;
    TimeToGrow = timeToGrow;
    ammountOfStates = stateCount;
    isActive = true;
    currentTimeState = 0;
    stateIndex = 1;
    DivideTimeOnStates(stateCount);
}

void GrowingObject::DivideTimeOnStates(int count) { growTreshold = TimeToGrow / static_cast<float>(count); }

void GrowingObject::SetState(int state) {
    // This adds to the old value, so InitGrowingObject must have zeroed it first. With 12 seconds
    // and 4 states, state 2 gives (2 + 1) * 3 = 9, the age at which state 3 begins.
    currentTimeState += static_cast<float>(std::max(state, 0) + 1) * growTreshold;
    stateIndex = state;
    ShowState(state);
}

Routine GrowingObject::Grow() {
    // Steps back to the age at which the current state began: 9 - 3 = 6 for state 2 in that
    // example.
    float age = stateIndex > 0 ? currentTimeState - growTreshold : 0;
    while (age < TimeToGrow) {
        age += engine::Time::Delta();
        // Rounding must not leave it a state short.
        if (age > currentTimeState || age >= TimeToGrow) {
            stateIndex = std::min(stateIndex + 1, ammountOfStates);
            ShowState(stateIndex);
            if (stateIndex < ammountOfStates) currentTimeState += growTreshold;
        }
        co_await engine::NextFrame();
    }
    _onGrown();
    EnableObjectCollider();
}

void GrowingObject::SetFinalState() {
    // Skips the growing, so _onGrown is not called on this route.
    ShowState(ammountOfStates);
    EnableObjectCollider();
}

void GrowingObject::EnableObjectCollider() { GetComponent<engine::Collider>()->SetEnabled(true); }

void GrowingObject::RestartToInitialState() {
    GetComponent<engine::Collider>()->SetEnabled(false);
    ShowState(1);
    HiddenDifference::RestartToInitialState();
}

void GrowingObject::TriggerAnimation(const std::string& trigger) {
    _growth.Stop();  // the self-solver also picks what is still growing
    HiddenDifference::TriggerAnimation(trigger);
    ShowState(0);
}

void GrowingObject::ShowState(int state) {
    // One that was never chosen has not been told the parameter.
    if (animator && !onGrowTrigger.empty()) animator->SetInteger(onGrowTrigger, state);
}
