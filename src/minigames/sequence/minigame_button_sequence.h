#pragma once

#include "minigames/search/minigame_with_misses.h"
#include "minigames/sequence/button_sequence_object_placer.h"

namespace engine {
class Text;
}

enum class MinigameSettingsMode {
    ClickAndShowNextMode,  // one is shown at a time
    requireClickOrder,     // they are numbered
    noClickOrder,
};

/// Scatters buttons over a playfield; won when all have been tapped.
class MinigameButtonSequence : public MinigameWithMisses {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    void OnButtonUp(MinigameElementButton* button) override;

    void SpawnObjects();
    void ApplyNumberIndicators();
    void DissableCollidersAfterFirstButton();
    /// For the scene to bind to `onClickEvent`. It does nothing unless one button is shown at a time.
    void ShowNextButton();
    bool AllButtonsPressed() const { return buttonsPressedCount == engine::Count(buttonsToPress); }
    Routine FinishAfterDelay(float delay);

    MinigameSettingsMode minigameMode = MinigameSettingsMode::ClickAndShowNextMode;
    int objectsToSpawnCount = 1;
    Handle<engine::Image> playfield;
    Vec2 minDistanceFromBorder{0, 0};
    /// Has a button element, a collider and an animator with the trigger "hide".
    Handle<engine::Object> buttonToSpawnPrefab;
    Handle<engine::Object> numberIndicatorPrefab;
    Vec2 numberIndicatorOffset{0, 0};
    Color validButtonToPressColor;
    Color nonValidButtonToPressColor;

    // In the order of their numbers
    std::vector<Handle<MinigameElementButton>> buttonsToPress;
    std::vector<Handle<engine::Object>> buttonsToPressObjects;
    std::vector<Handle<engine::Text>> numberIndicators;
    int buttonsPressedCount = 0;

private:
    bool IsNumbered() const { return minigameMode == MinigameSettingsMode::requireClickOrder; }
    void SpawnNumberIndicator(engine::Object* button, int number);
    void EnableButton(int index, bool enabled);
    void Press(int index);

    std::optional<ButtonSequenceObjectPlacer> objectPlacer;
    std::vector<bool> _pressed;
    int currentActiveButtonIndex = 0;
};
