#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame.h"
#include "minigames/slider/slider_pieces.h"

class GridBuilder;

/// Push a piece with the direction pads. It slides until something stops it, starts again if nothing does, and wins by
/// coming to rest on the target.
class MinigameSlider : public Minigame {
public:
    static constexpr int crushesCanTake = 3;

    void Describe(engine::Fields& fields) override;

    void OnStart() override;
    void OnMinigameRestart() override;
    Routine AutoPlayToFinish() override;
    void OnFinish();

    // Pushing
    void OnRightMiniGame() override { Push(SliderDirection::Right); }
    void OnLeftMiniGame() override { Push(SliderDirection::Left); }
    void OnUpMiniGame() override { Push(SliderDirection::Up); }
    void OnDownMiniGame() override { Push(SliderDirection::Down); }
    void OnDirectionEvent(SliderDirection direction);
    static Vec2 GetVectorDirection(SliderDirection direction);
    /// The cell in which a piece moving that way stops before the obstacle.
    int getPositionIndexByDirectionAndTargetElementPosition(SliderDirection direction, int obstacleIndex) const;

    // For binding to onCrushableCrush and onRestart
    void CrushActiveObject();
    void ResetAllCrushableObjects();

    OnSliderMove onSliderMove;
    OnSliderBump onSliderBump;
    OnCrushableCrush onCrushableCrush;

    Handle<SliderScript> slider;
    /// World units per second.
    float speed = 5;
    // Both need a collider on the minigame's layer.
    Handle<engine::Object> TargetPrefab;
    Handle<CrushableObject> CrushableObsticlePrefab;

    // Cells of the GridBuilder on the same object
    int PlayerSpawnPositionIndex = 0;
    int TargetPositionIndex = 0;
    std::vector<int> CrushableObsticlePositionIndexes;
    /// These walls only stop the piece with `enableWalls`.
    std::vector<int> invisibleWallsIndexes;
    bool enableWalls = true;
    /// Said on the instruction's sign for a while as a piece that left the board starts again, so that the sudden
    /// restart, clock and all, does not read as taps lost.
    std::string rolledOffLine;
    float rolledOffSeconds = 3;

private:
    void Update() override;
    void ClearLastRun();
    void BuildObstacles();
    void PlacePiece();
    void Push(SliderDirection direction);
    void SlideTo(Vec3 place);
    void SlideAgainst(engine::Object* obstacle, SliderDirection direction);
    void SayRolledOff();
    void ShowInstruction();
    Routine ShowInstructionLater(float seconds);

    Handle<GridBuilder> _grid;
    Handle<engine::Object> target;
    /// All that can stop the piece: the walls, then the crushable obstacles.
    std::vector<Handle<engine::Object>> CrushableObsticles;
    /// The one that the piece is about to hit.
    Handle<CrushableObject> tmpObjectToCrush;
    Vec3 destination;
    SliderDirection _sliderDirection = SliderDirection::Up;
    bool minigameStarted = false;
    bool blockInput = false;
    std::string _instructionKey;
    engine::RoutineHandle _sayingRolledOff;
};
