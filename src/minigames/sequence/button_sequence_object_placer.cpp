/*
 * Spreads objects at random over a playfield without giving two of them the same chunk. The
 * constructor fixes the grid and the usable size; each placement then shuffles the chunk numbers,
 * keeps as many as there are objects, and draws a point inside each.
 */
#include "minigames/sequence/button_sequence_object_placer.h"

#include <numeric>

#include "engine/physics/collider.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include "debug/debug_manager.h"

ButtonSequenceObjectPlacer::ButtonSequenceObjectPlacer(int count, const engine::Image& playfield,
                                                       Vec2 minDistanceFromBorder)
    : objectsToSpawnCount(count),
      chunksDimensionsLengths(GetChunksDimensionsLengths()),
      playfieldSize(playfield.GetComponent<engine::RectTransform>()->GetRect().Size() - minDistanceFromBorder) {}

glm::ivec2 ButtonSequenceObjectPlacer::GetChunksDimensionsLengths() const {
    // For 5 objects the side is about 3.16, which gives 4 columns and 3 rows.
    const double side = std::sqrt(2.0 * objectsToSpawnCount);
    return {engine::CeilToInt(side), engine::FloorToInt(side)};
}

glm::ivec2 ButtonSequenceObjectPlacer::GetChunkPlace(int chunkNumber) const {
    const int columns = chunksDimensionsLengths.x;
    // With 4 columns, chunk 6 is in column 2 of row 2.
    return {(chunkNumber - 1) % columns + 1, (chunkNumber - 1) / columns + 1};
}

void ButtonSequenceObjectPlacer::RandomizeChunksToPlaceOn() {
    chosenChunksNumbers.resize(chunksDimensionsLengths.x * chunksDimensionsLengths.y);
    std::iota(chosenChunksNumbers.begin(), chosenChunksNumbers.end(), 1);
    engine::Random::Shuffle(chosenChunksNumbers);
    chosenChunksNumbers.resize(objectsToSpawnCount);
}

Vec2 ButtonSequenceObjectPlacer::SetRandomPositionToPlace(int chunkNumber) const {
    const Vec2 chunkSize = playfieldSize / Vec2(chunksDimensionsLengths);
    const Vec2 withinChunk{engine::Random::Value(), engine::Random::Value()};
    // On a field of 400 by 300 with that grid, the middle of chunk 6 is (150, 150) from the
    // corner, or (-50, 0) from the centre.
    return (Vec2(GetChunkPlace(chunkNumber) - 1) + withinChunk) * chunkSize - playfieldSize / 2.f;
}

std::vector<Vec2> ButtonSequenceObjectPlacer::GetPositionsToPlace() {
    RandomizeChunksToPlaceOn();
    std::vector<Vec2> positions;
    for (const int chunk : chosenChunksNumbers) positions.push_back(SetRandomPositionToPlace(chunk));
    return positions;
}

void ButtonSequenceObjectPlacer::PlaceObjectsOnRandomSpots(const Objects& objects) {
    const std::vector<Vec2> positions = GetPositionsToPlace();
    for (int i = 0; i < objectsToSpawnCount; ++i) {
        const auto lower = std::ranges::count_if(positions, [&](Vec2 other) { return other.y < positions[i].y; });
        // Of 5 objects the lowest gets depth -5 and the highest -1. The list must hold at least
        // objectsToSpawnCount objects, or at() throws.
        objects.at(i)->SetLocalPosition({positions[i], static_cast<float>(lower - objectsToSpawnCount)});
    }
}

bool ButtonSequenceObjectPlacer::IsColliding(engine::Object* button, const Objects& objects) {
    button->SetActive(true);
    const engine::Rect bounds = button->GetComponent<engine::Collider>()->Bounds();
    const bool collides = std::ranges::any_of(objects, [&](const Handle<engine::Object>& other) {
        return other != button && other->GetComponent<engine::Collider>()->Bounds().Overlaps(bounds);
    });
    if (collides) DebugManager::Log("Colide");
    return collides;
}
