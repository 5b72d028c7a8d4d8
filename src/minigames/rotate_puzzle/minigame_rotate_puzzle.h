#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame.h"

/// Turn every piece of a picture upright. A tap on a piece's right half turns it one step clockwise, one on its left
/// half the other way, and a drag around it turns it along.
class MinigameRotatePuzzle : public Minigame {
public:
    void Describe(engine::Fields& fields) override;

    void OnStart() override;
    void OnButtonDown(MinigameElementButton* button) override;
    void OnButtonHold(MinigameElementButton* button) override;
    void OnButtonUp(MinigameElementButton* button) override;

    void SetInitRotation();
    /// Turns it by one of the available numbers of steps, and counts that number as used.
    void RandomizeRotation(engine::Object* tr, std::vector<int>& randomizedPositionsCount,
                           std::vector<int>& availablePositions) const;
    static void SetRotation(engine::Object* tr, float rotationAgle) { tr->SetRotation(rotationAgle); }
    bool IsUpright(const MinigameElementButton& piece) const;
    void CheckWin();

    std::vector<Handle<MinigameElementButton>> elementButtons;
    /// The degrees of one step, and the seconds that it takes after a tap.
    float rotationIncrement = 30;
    float rotationTime = 1;
    /// How many pieces may start at the same angle.
    int allowedRotationRepetitions = 2;

private:
    Routine RotateButton(Handle<MinigameElementButton> button);
    Routine FinishMinigame();

    float _rotationTolerance = 1;
    bool _allowRotation = true;
    int _rotationSign = 1;
    bool _wasDragged = false;
    Handle<MinigameElementButton> _activeButton;
    /// From the pressed piece to where the pointer was at its last step.
    Vec2 touchVector;
};

/// Notes the angle that a piece was authored at, and the ways that it may face.
class RotateEncreaser : public engine::Component {
public:
    enum class Direction { West, East, South, North };

    void Describe(engine::Fields& fields) override { fields("correctPositions", correctPositions); }

    float RotationTolerance = 0;
    std::vector<Direction> correctPositions;

private:
    void OnCreate() override { RotationTolerance = GetObject()->Rotation(); }
};
