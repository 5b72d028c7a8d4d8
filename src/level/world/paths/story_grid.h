#pragma once

#include "engine/engine.h"

/// The frame in which level scripts place story actors by address, such as "C3".
class StoryGrid : public engine::Component {
public:
    static constexpr Vec2 fieldSize{1.2f, 1.2f};
    static constexpr int gridSize = 26;
    /// The column letters, from the left.
    static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    /// The centre of a field in the grid's local units. Both indices count from 0, rows from the top.
    static constexpr Vec2 FieldCentre(int column, int row) {
        return {(static_cast<float>(column) + 0.5f - kColumnsLeftOfOrigin) * fieldSize.x,
                (kRowsAboveOrigin - static_cast<float>(row) - 0.5f) * fieldSize.y};
    }

private:
    static constexpr float kColumnsLeftOfOrigin = 0.5f * gridSize;
    static constexpr float kRowsAboveOrigin = 0.75f * gridSize;
};
