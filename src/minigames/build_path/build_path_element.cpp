/*
 * Turns a tile in quarter steps and converts between directions and angles. Clockwise turns are
 * negative angles, and the conversions go through the order of kClockwise.
 */
#include "minigames/build_path/build_path_element.h"

#include "engine/render/world_text.h"

namespace {

using TileDirection = BuildPathElement::Direction;

constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;
// The index times 90 is the clockwise turn: West, at 3, is 270. The enum has another order, so its
// values can't be used as indices.
constexpr std::array kClockwise = {TileDirection::North, TileDirection::East, TileDirection::South,
                                   TileDirection::West};

}  // namespace

void BuildPathElement::Describe(engine::Fields& fields) {
    fields("Tr", Tr);
    fields("spriteName", spriteName);
    fields("CorrectDirections", CorrectDirections);
}

void BuildPathElement::Rotate() { SetStableRotation(GetDirection(Tr->LocalRotation() - kQuarterTurn)); }

void BuildPathElement::SetStableRotation(Direction direction) {
    Tr->SetLocalRotation(GetAngle(direction));
    if (engine::Contains(kClockwise, direction)) currentDirection = direction;
    // Sets the world rotation, so the label stays upright however the tile is turned.
    if (const auto label = Tr->GetComponentInChildren<engine::WorldText>()) label->GetObject()->SetRotation(0);
}

TileDirection BuildPathElement::GetElementOppositeDirection(Direction direction) {
    return GetDirection(GetAngle(direction) + 2 * kQuarterTurn);
}

TileDirection BuildPathElement::GetDirection(float angle) {
    // East's -90 becomes 90 and gives index 1. The last modulo catches 359.9, which rounds to 360
    // and must mean North.
    const int clockwise = engine::RoundToInt(engine::Repeat(-angle, kFullTurn)) % kFullTurn;
    return clockwise % kQuarterTurn == 0 ? kClockwise[clockwise / kQuarterTurn] : Direction::North;
}

float BuildPathElement::GetAngle(Direction direction) {
    return static_cast<float>(-kQuarterTurn * std::max(engine::IndexOf(kClockwise, direction), 0));
}

int BuildPathElement::GetSpriteIndex(SpriteName kind) {
    // This order differs from the enum: DeadEnd is 2 there but 4 here.
    constexpr std::array kSpriteOrder = {SpriteName::Empty, SpriteName::Plain, SpriteName::ThreeWay,
                                         SpriteName::Turning, SpriteName::DeadEnd};
    return std::max(engine::IndexOf(kSpriteOrder, kind), 0);
}
