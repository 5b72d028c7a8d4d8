/*
 * Works out, for a target node, which direction to take first from the nodes that its search
 * reaches and how far they have to go. Edges are stored under the node they lead into, because the
 * search runs backwards from the target. Trees are built on demand, cached per target node and
 * shared with the path targets. Collecting the edges again empties the cache, but a path target
 * holds on to its old tree until it is given another.
 */
#include "level/world/paths/node_graph.h"

#include "debug/debug_manager.h"
#include "level/world/paths/path_target.h"

float NodeGraph::Distance(const Node& a, const Node& b) {
    const Vec3 offset = a.Position() - b.Position();
    // Counts the way along the axes and ignores z: from (0, 0) to (3, 4) is 7, not 5.
    return std::abs(offset.x) + std::abs(offset.y);
}

void NodeGraph::Init() {
    CollectEdges();
    for (const auto& target : engine::FindAllOfType<PathTarget>(engine::Inactive::Include)) SetGuides(target);
}

void NodeGraph::CollectEdges() {
    _incomingEdges.clear();
    _guideTrees.clear();

    const std::vector<Handle<Node>> nodes = GetComponentsInChildren<Node>();
    for (const auto& node : nodes) {
        node->CompleteLinks();
        // The empty entry marks the node as part of this graph, which the lookup below relies on.
        // Links are completed for the whole set before an edge is read, so that a link named at
        // one end yields edges both ways.
        _incomingEdges[node];
    }
    for (const auto& from : nodes) {
        for (const Node::Dir dir : Node::DIRS) {
            const Handle<Node> to = (*from)[dir];
            if (!to) continue;
            if (const auto incoming = _incomingEdges.find(to); incoming != _incomingEdges.end()) {
                incoming->second.push_back({from, to, dir, Distance(*from, *to)});
            } else {
                DebugManager::Log("Node " + to->Name() + " is not in the same graph as " + from->Name());
            }
        }
    }
}

std::shared_ptr<const NodeGraph::GuideTree> NodeGraph::operator[](Node* n) {
    auto& tree = _guideTrees[n];
    if (!tree) tree = std::make_shared<const GuideTree>(SpreadGuideTree(n));
    return tree;
}

void NodeGraph::SetGuides(PathTarget* pt) {
    if (pt->node && pt->node->GetObject()->Parent() == GetObject()) pt->SetGuides((*this)[pt->node]);
}

// Of two pending edges with exactly the same path length only the first is kept. Layouts choose between routes of
// equal length that way, at the price that a perfectly even grid leaves some of its nodes without a guide.
NodeGraph::GuideTree NodeGraph::SpreadGuideTree(Node* n) {
    GuideTree tree{{n, std::nullopt}};
    // Keyed by the length of the whole path to the target, so that the first entry is the shortest
    // one still open.
    std::map<float, Edge> pending;

    for (const Edge& edge : _incomingEdges[n]) {
        const auto [kept, added] = pending.try_emplace(edge.length, edge);
        if (added) continue;
        DebugManager::LogWarning(fmt::format("Equal path lengths: \n{} -> {} | {} -> {}", kept->second.from->Name(),
                                             kept->second.to->Name(), edge.from->Name(), edge.to->Name()));
    }

    while (!pending.empty()) {
        // Copied out, because the erase destroys the entry.
        const auto [pathLength, edge] = *pending.begin();
        pending.erase(pending.begin());

        const Guide guide{edge.dir, edge.length + tree[edge.to].value_or(Guide{}).distance};
        const auto [entry, isNew] = tree.try_emplace(edge.from, guide);
        if (isNew) {
            // The key adds up along the path: behind an edge of length 2 into the target, an edge
            // of length 3 is pending under 5, and its guide gets the distance 3 + 2 = 5.
            for (const Edge& next : _incomingEdges[edge.from]) pending.try_emplace(pathLength + next.length, next);
        } else if (entry->second && guide.distance < entry->second->distance) {
            // The target's own entry is empty and fails the test above, so an edge that leads out
            // of the target never gives it a guide.
            entry->second = guide;
        }
    }
    return tree;
}
