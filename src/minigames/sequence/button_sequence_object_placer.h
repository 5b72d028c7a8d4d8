#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
}

/// Scatters objects over a playfield: it is cut into about twice as many chunks, and each object gets one of its own.
class ButtonSequenceObjectPlacer {
public:
    using Objects = std::vector<Handle<engine::Object>>;

    ButtonSequenceObjectPlacer(int count, const engine::Image& playfield, Vec2 minDistanceFromBorder);

    /// They must be children of the playfield. A lower one ends up in front of a higher one.
    void PlaceObjectsOnRandomSpots(const Objects& objects);
    /// Draws new chunks and a point in each, from the playfield's centre.
    std::vector<Vec2> GetPositionsToPlace();
    void RandomizeChunksToPlaceOn();
    Vec2 SetRandomPositionToPlace(int chunkNumber) const;

    /// Columns and rows.
    glm::ivec2 GetChunksDimensionsLengths() const;
    /// Column and row. They count from 1 at the bottom left, as the chunks do.
    glm::ivec2 GetChunkPlace(int chunkNumber) const;
    /// Shows the button, and tells whether it overlaps any other of the objects.
    static bool IsColliding(engine::Object* button, const Objects& objects);

private:
    int objectsToSpawnCount;
    glm::ivec2 chunksDimensionsLengths;
    Vec2 playfieldSize;
    std::vector<int> chosenChunksNumbers;
};
