#pragma once

#include "engine/engine.h"

class Node;
class OperativeTarget;

/// Where an operative enters the level. Its object is named "Spawn_" and the actor's name.
class SpawnPoint : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    Handle<Node> spawn;
    std::vector<Handle<Node>> followerSpawns;
};

/// A note for the scene's author that ties a place to its stations. The game does not read it.
class TargetPoint : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    Handle<OperativeTarget> target;
    std::vector<Handle<OperativeTarget>> followerTargets;
};
