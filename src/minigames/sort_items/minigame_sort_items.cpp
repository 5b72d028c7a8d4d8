/*
 * Checks that items are tapped in the order of the list, one flight at a time. A tap locks the
 * input, marks the item as placed and sends it to its slot; CheckButtons judges the order only
 * when the flight ends. It then unlocks the input for the next tap, sends everything back, or
 * finishes the game after a delay.
 */
#include "minigames/sort_items/minigame_sort_items.h"

#include "engine/animation/tween.h"

#include "level/flow/minigame/minigame_element.h"

namespace {

constexpr float kFlightSeconds = 0.4f;
constexpr float kSortFinishDelay = 1;
constexpr Vec3 kInFrontOfSlot{0, 0, -0.01f};

}  // namespace

void MinigameSORTITEMS::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("elementButtons", elementButtons);
    fields("slots", slots);
    fields.Method("LockInput", this, &MinigameSORTITEMS::LockInput);
}

void MinigameSORTITEMS::Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
                             const std::string& txt, bool closable, Action onFail, Action onWin,
                             RewardMinigameType /*rewardMinigameType*/) {
    Minigame::Init(te, actors, animaName, txt, closable, std::move(onFail), std::move(onWin),
                   RewardMinigameType::storyBasedMinigame);
    // Recorded once, before the first flight; on a later start the buttons may still stand at
    // their slots, which would then pass for their origins.
    if (elements.empty()) RecordElements();
    for (Element& element : elements) {
        element.button->SetPosition(element.originPosition);
        element.placed = false;
    }
    // A finished game leaves the input locked, so a new start has to open it.
    LockInput(false);
}

void MinigameSORTITEMS::RecordElements() {
    for (int i = 0; i < engine::Count(elementButtons); ++i) {
        elements.push_back(
            {elementButtons[i], elementButtons[i]->Position(), slots.at(i)->Position() + kInFrontOfSlot});
    }
}

// A flight would otherwise end, and be judged, after the game has been left.
void MinigameSORTITEMS::OnDisable() {
    for (const Element& element : elements) {
        if (element.button) engine::Tween::Stop(element.button->GetObject());
    }
}

void MinigameSORTITEMS::OnButtonUp(MinigameElementButton* button) {
    const auto element = std::ranges::find_if(elements, [&](const Element& e) { return e.button == button; });
    if (inputLocked || element == elements.end() || element->placed) return;
    element->placed = true;
    LockInput(true);
    onClickEvent.Raise(GetObject());
    engine::Tween::MoveTo(this, button->GetObject(), element->targetPosition, kFlightSeconds)
        .OnComplete(&MinigameSORTITEMS::CheckButtons);
}

void MinigameSORTITEMS::CheckButtons() {
    // In the right order the placed items form an unbroken run from the front: placed, placed,
    // free passes, but placed, free, placed does not.
    if (!std::ranges::is_partitioned(elements, &Element::placed)) {
        ResetGame();
    } else if (std::ranges::all_of(elements, &Element::placed)) {
        StartRoutine(FinishMinigame());
    } else {
        LockInput(false);
    }
}

void MinigameSORTITEMS::ResetGame() {
    LockInput(true);
    for (Element& element : elements) {
        engine::Tween::Stop(element.button->GetObject());
        // Items that never moved get a flight too. All last equally long, and each one's end
        // unlocks the input.
        engine::Tween::MoveTo(this, element.button->GetObject(), element.originPosition, kFlightSeconds)
            .OnComplete(&MinigameSORTITEMS::OnItemReset);
        element.placed = false;
    }
}

Routine MinigameSORTITEMS::FinishMinigame() {
    // CheckButtons does not unlock the input in this case, so no tap counts during the wait.
    co_await engine::Seconds(kSortFinishDelay);
    OnMinigameFinish(false);
}
