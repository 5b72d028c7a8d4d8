#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

/// How much of the guests who stand together the player can see.
namespace crowding {

/// The part of a drawn figure that the player knows it by: the middle three fifths of the top two fifths of its box.
engine::Rect Face(const engine::Rect& figure);

/// The part of a drawn figure that hides what stands behind it: the middle three fifths of its box, clear of the reach
/// of its arms and tail.
engine::Rect Body(const engine::Rect& figure);

/// The share of `what` that the body of `figure` covers.
float CoveredShare(const engine::Rect& figure, const engine::Rect& what);

/// "i over j: share" for each figure j whose face is covered by more than a quarter by figure i standing in front of it
/// (lower on the floor) or beside it; with `names`, those stand for i and j.
std::vector<std::string> HiddenFaces(const std::vector<engine::Rect>& figures,
                                     const std::vector<std::string>& names = {});

}  // namespace crowding
