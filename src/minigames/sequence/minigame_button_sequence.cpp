/*
 * Runs a round in which the player taps every button of a set, under one of three modes. The first
 * OnStart spawns the buttons, and each start scatters the same ones and clears the counts. A tap
 * reaches OnButtonUp, which counts a miss, ignores it or hands the index to Press. Press raises
 * onClickEvent, through which a bound ShowNextButton reveals the following button. Buttons, their
 * objects, pressed flags and any number labels share one index, so their order must match.
 */
#include "minigames/sequence/minigame_button_sequence.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/flow/minigame/minigame_element.h"
#include "ui/audio/audio_manager.h"

namespace {

constexpr float kNumberDepth = -2;
constexpr float kSequenceFinishDelay = 1;

}  // namespace

void MinigameButtonSequence::Describe(engine::Fields& fields) {
    MinigameWithMisses::Describe(fields);
    fields("minigameMode", minigameMode);
    fields("objectsToSpawnCount", objectsToSpawnCount);
    fields("playfield", playfield);
    fields("minDistanceFromBorder", minDistanceFromBorder);
    fields("buttonToSpawnPrefab", buttonToSpawnPrefab);
    fields("numberIndicatorPrefab", numberIndicatorPrefab, engine::optional);
    fields("numberIndicatorOffset", numberIndicatorOffset);
    fields("validButtonToPressColor", validButtonToPressColor);
    fields("nonValidButtonToPressColor", nonValidButtonToPressColor);
    fields.Method("ShowNextButton", this, &MinigameButtonSequence::ShowNextButton);
}

void MinigameButtonSequence::OnStart() {
    // The placer doubles as the mark of a first start. Later starts keep the buttons already made,
    // so a changed objectsToSpawnCount brings no more of them.
    if (!objectPlacer) {
        SpawnObjects();
        objectPlacer.emplace(objectsToSpawnCount, *playfield, minDistanceFromBorder);
    }
    objectPlacer->PlaceObjectsOnRandomSpots(buttonsToPressObjects);

    buttonsPressedCount = currentActiveButtonIndex = 0;
    _pressed.assign(buttonsToPress.size(), false);
    for (int i = 0; i < engine::Count(buttonsToPressObjects); ++i) {
        buttonsToPressObjects[i]->SetActive(i == 0 || minigameMode != MinigameSettingsMode::ClickAndShowNextMode);
        EnableButton(i, true);
    }
    if (IsNumbered()) {
        ApplyNumberIndicators();
        DissableCollidersAfterFirstButton();
    }
    Minigame::OnStart();
}

void MinigameButtonSequence::SpawnObjects() {
    for (int i = 0; i < objectsToSpawnCount; ++i) {
        const Handle<engine::Object> button = engine::Instantiate(buttonToSpawnPrefab, playfield->GetObject());
        button->SetName(buttonToSpawnPrefab->Name() + std::to_string(i));
        buttonsToPressObjects.push_back(button);
        buttonsToPress.emplace_back(button->GetComponentInChildren<MinigameElementButton>())->Init();
        if (IsNumbered()) SpawnNumberIndicator(button, i + 1);
    }
}

void MinigameButtonSequence::SpawnNumberIndicator(engine::Object* button, int number) {
    const Handle<engine::Object> indicator = engine::Instantiate(numberIndicatorPrefab, button);
    indicator->SetLocalPosition({numberIndicatorOffset, kNumberDepth});
    // The indicator inherits its button's scale, so dividing by it keeps the prefab's own size:
    // under a button scaled by 2, an indicator of 1 gets 0.5 and shows as 1.
    indicator->SetLocalScale(indicator->LocalScale() / button->LocalScale());
    numberIndicators.emplace_back(indicator->GetComponentInChildren<engine::Text>())->SetText(std::to_string(number));
}

void MinigameButtonSequence::ApplyNumberIndicators() {
    for (int i = 0; i < engine::Count(numberIndicators); ++i) {
        numberIndicators[i]->SetActive(IsNumbered() && !_pressed[i]);
        // The count of pressed buttons is also the index of the one due. After one press of three
        // it is 1: label 0 is hidden, label 1 gets the valid colour and label 2 the other.
        numberIndicators[i]->color = i == buttonsPressedCount ? validButtonToPressColor : nonValidButtonToPressColor;
    }
}

void MinigameButtonSequence::DissableCollidersAfterFirstButton() {
    for (int i = 0; i < engine::Count(buttonsToPress); ++i) EnableButton(i, i == 0);
}

void MinigameButtonSequence::EnableButton(int index, bool enabled) {
    buttonsToPress[index]->GetComponent<engine::Collider>()->SetEnabled(enabled);
}

void MinigameButtonSequence::OnButtonUp(MinigameElementButton* button) {
    if (AllButtonsPressed()) return;
    const int index = engine::IndexOf(buttonsToPress, button);
    // In numbered mode a tap out of turn is a miss; in the others only a button outside the list
    // is.
    if (index < 0 || (IsNumbered() && index != buttonsPressedCount)) return Miss();
    // Without numbers, a second tap on the same button is neither a miss nor a press.
    if (!_pressed[index]) Press(index);
}

void MinigameButtonSequence::Press(int index) {
    _pressed[index] = true;
    // ApplyNumberIndicators reads both the flag and the count, so they must change before it runs.
    ++buttonsPressedCount;
    const Handle<engine::Object> button = buttonsToPressObjects[index];
    button->GetComponent<engine::Animator>()->SetTrigger("hide");
    onClickEvent.Raise(GetObject());
    M::AM()->PlaySound(MinigameSoundMarker::buttonSequenceClick, button);
    ApplyNumberIndicators();

    if (AllButtonsPressed()) {
        StartRoutine(FinishAfterDelay(kSequenceFinishDelay));
    } else if (IsNumbered()) {
        EnableButton(buttonsPressedCount, true);
    }
}

void MinigameButtonSequence::ShowNextButton() {
    if (minigameMode != MinigameSettingsMode::ClickAndShowNextMode) return;
    // The index moves on before the check, so after the last button it lies past the end and
    // nothing is shown.
    if (engine::IsIndexOf(buttonsToPressObjects, ++currentActiveButtonIndex)) {
        buttonsToPressObjects[currentActiveButtonIndex]->SetActive(true);
    }
}

Routine MinigameButtonSequence::FinishAfterDelay(float delay) {
    StopSlider();
    co_await engine::Seconds(delay);
    OnMinigameFinish(false);
}
