#pragma once

#include "engine/engine.h"

#include "level/world/paths/node.h"

class PathTarget;

/// Owns the nodes below its object and knows, for each target node, the way there from every other node.
class NodeGraph : public engine::Component {
public:
    struct Edge {
        Handle<Node> from;
        Handle<Node> to;
        Node::Dir dir = Node::Dir::N;
        float length = 0;
    };

    /// The first step from a node towards a target, and how far the target is.
    struct Guide {
        Node::Dir dir = Node::Dir::N;
        float distance = 0;
    };

    /// Holds the target itself with an empty guide, and no node that the search did not reach.
    using GuideTree = std::unordered_map<const Node*, std::optional<Guide>>;

    static float Distance(const Node& a, const Node& b);

    /// Collects the edges and gives every path target on this graph its guides, inactive targets too.
    void Init();
    void CollectEdges();

    /// The guide tree of a target node, built on first request.
    std::shared_ptr<const GuideTree> operator[](Node* n);
    /// For a target made or moved while the level runs. Ignores targets whose node is not on this graph.
    void SetGuides(PathTarget* pt);

private:
    void OnCreate() override { Init(); }

    GuideTree SpreadGuideTree(Node* n);

    std::unordered_map<const Node*, std::vector<Edge>> _incomingEdges;
    std::unordered_map<const Node*, std::shared_ptr<const GuideTree>> _guideTrees;
};
