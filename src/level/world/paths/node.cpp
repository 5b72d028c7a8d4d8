/*
 * Keeps the links of the walk graph two-sided, so that a link in one direction is matched by one
 * back in the opposite direction. Setting a link also frees the node it replaces and brings two
 * corridor nodes into line, validating drops a link whose neighbour lies on the wrong side, and
 * completing adds the links back that a scene left out.
 */
#include "level/world/paths/node.h"

namespace {

bool IsHorizontal(Node::Dir d) { return d == Node::Dir::E || d == Node::Dir::W; }

bool LiesTowards(Node::Dir d, Vec3 from, Vec3 to) {
    switch (d) {
        case Node::Dir::N: return to.y >= from.y;
        case Node::Dir::E: return to.x >= from.x;
        case Node::Dir::S: return to.y <= from.y;
        case Node::Dir::W: return to.x <= from.x;
    }
    return false;
}

}  // namespace

void Node::Describe(engine::Fields& fields) {
    fields("type", type);
    fields("north", Slot(Dir::N), engine::optional);
    fields("east", Slot(Dir::E), engine::optional);
    fields("south", Slot(Dir::S), engine::optional);
    fields("west", Slot(Dir::W), engine::optional);
}

void Node::SetNeighbour(Dir d, Node* value) {
    const Handle<Node> former = std::exchange(Slot(d), value);
    if (!value || former == value) return;

    // The former neighbour is cleared only while it still points back here, because it may belong
    // to another node by now.
    if (former && former->Slot(Opposite(d)) == this) former->Slot(Opposite(d)) = nullptr;
    value->Slot(Opposite(d)) = this;

    if (type != Type::Corridor || value->type != Type::Corridor) return;
    const Vec3 here = Position();
    Vec3 there = value->Position();
    // The longer offset decides the axis: seen from (0, 0), a neighbour at (5, 1) moves to (5, 0).
    // On a tie x is the one aligned, so (3, 3) becomes (0, 3).
    if (std::abs(there.x - here.x) > std::abs(there.y - here.y)) {
        there.y = here.y;
    } else {
        there.x = here.x;
    }
    value->SetPosition(there);
}

void Node::ValidateNeighbour(Dir d) {
    const Handle<Node> neighbour = Slot(d);
    if (!neighbour) return;

    const Vec3 here = Position();
    if (type == Type::Corridor) {
        const Vec3 there = neighbour->Position();
        neighbour->SetPosition(IsHorizontal(d) ? Vec3(there.x, here.y, here.z) : Vec3(here.x, there.y, there.z));
    }
    if (LiesTowards(d, here, neighbour->Position())) return;
    // This side is cleared first, so that when the neighbour's link leads back here, the call that
    // returns finds an empty slot and ends.
    Slot(d) = nullptr;
    neighbour->ValidateNeighbour(Opposite(d));
}

void Node::CompleteLinks() {
    for (const Dir d : DIRS) {
        const Handle<Node> neighbour = Slot(d);
        if (neighbour && !neighbour->Slot(Opposite(d))) neighbour->Slot(Opposite(d)) = this;
    }
}
