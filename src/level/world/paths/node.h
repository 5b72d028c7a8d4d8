#pragma once

#include "engine/engine.h"

/// A point of the walk graph with up to four neighbours, one per compass direction.
class Node : public engine::Component {
public:
    /// North is +y and east is +x.
    enum class Dir { N, E, S, W };

    enum class Type {
        Normal,
        Corridor,  ///< Linking keeps it in line with its neighbours.
        Flexible,  ///< A step between two of these is walked in a straight line.
        Special,
    };

    static constexpr int DIR_COUNT = 4;
    static constexpr std::array<Dir, DIR_COUNT> DIRS = {Dir::N, Dir::E, Dir::S, Dir::W};

    static Dir Opposite(Dir d) { return static_cast<Dir>((static_cast<int>(d) + DIR_COUNT / 2) % DIR_COUNT); }

    void Describe(engine::Fields& fields) override;

    /// The neighbour in direction `d`, or none.
    Handle<Node> operator[](Dir d) const { return _neighbours[static_cast<int>(d)]; }

    /// Links both nodes, or clears this side's link when `value` is none.
    void SetNeighbour(Dir d, Node* value);
    /// Drops the link in direction `d`, on both sides, when the neighbour lies on the wrong side for it.
    void ValidateNeighbour(Dir d);
    /// Gives each neighbour its link back, so that a scene names every link only once.
    void CompleteLinks();

    Type type = Type::Normal;

private:
    Handle<Node>& Slot(Dir d) { return _neighbours[static_cast<int>(d)]; }

    std::array<Handle<Node>, DIR_COUNT> _neighbours;
};
