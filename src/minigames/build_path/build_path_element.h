#pragma once

#include "engine/engine.h"

/// One tile of a build-path minigame. Unturned, it faces north.
struct BuildPathElement {
    enum class Direction { West, East, South, North };
    enum class SpriteName { Empty, Plain, DeadEnd, ThreeWay, Turning };

    void Describe(engine::Fields& fields);

    /// A quarter turn clockwise.
    void Rotate();
    void SetStableRotation(Direction direction);
    void RestartElement() { SetStableRotation(initialDirection); }

    static Direction GetElementOppositeDirection(Direction direction);
    /// North for anything but a whole number of quarter turns.
    static Direction GetDirection(float angle);
    static float GetAngle(Direction direction);
    /// The kind's place among the minigame's `availableSprites`.
    static int GetSpriteIndex(SpriteName kind);

    Handle<engine::Object> Tr;
    SpriteName spriteName = SpriteName::Empty;
    /// None, one, or two opposite ones for a straight piece.
    std::vector<Direction> CorrectDirections;
    Direction currentDirection = Direction::North;
    Direction initialDirection = Direction::North;
};
