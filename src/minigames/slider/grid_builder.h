#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame_element.h"

namespace engine {
class WorldText;
}

enum class TwoDColliderType { Box, Circle, Capsule, Edge, Polygon, Composite, Collider2D };

/// One cell of a board.
struct GridElement {
    void ShowCollider(bool show) const;
    /// For laying out a board: takes the look of the first template with a sprite, and the collider that it should
    /// have.
    void ChangeElement(const std::vector<Handle<engine::Object>>& cellTemplates);

    /// Its first child, if it has one, is a label with the cell's index.
    Handle<engine::Object> parentObj;
    Vec3 ElementPosition;
    /// It is a wall.
    bool hasCollider = false;
    TwoDColliderType colliderType = TwoDColliderType::Box;
    TwoDColliderType initialColliderType = TwoDColliderType::Box;
};

/// A board whose cells are the children of one object, column by column from the left and each from the bottom up:
/// index = column * Y + row. A cell with a collider is a wall.
class GridBuilder : public MinigameElement {
public:
    void Describe(engine::Fields& fields) override;

    GridElement& GetGridElement(int index) { return elements.at(index); }
    Vec3 GetElementPosition(int index) const { return elements.at(index).ElementPosition; }
    // Both give -1 for none.
    int GetElementIndexPosition(const engine::Object* object) const;
    int GetElementIndexByPosition(Vec2 exactPosition) const;
    std::vector<Handle<engine::Object>> GetObjectsWithColliders() const;
    /// The object whose children are the cells: the floor that the board shows.
    Handle<engine::Object> Cells() const { return _cells; }

    // Labels, for laying out a board
    void SetNumbersActive(bool flag);
    static void AddNumberToTheObject(engine::Object* object, int number);
    static Handle<engine::WorldText> CreateChildWithTextMesh(engine::Object* parent);

    /// Columns and rows.
    int X = 0;
    int Y = 0;
    std::vector<GridElement> elements;

private:
    void OnCreate() override;

    Handle<engine::Object> _cells;
};
