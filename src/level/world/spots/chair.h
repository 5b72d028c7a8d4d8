#pragma once

#include "engine/engine.h"

#include "level/world/paths/node.h"

namespace engine {
class SpriteRenderer;
}

class Actor;

/// A seat, with the dish that stands in front of it.
class Chair : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Sit(Actor* actor);
    /// Seated skeletons look east unless they are mirrored.
    bool MirrorsSitter() const { return direction == Node::Dir::W; }

    Node::Dir direction = Node::Dir::N;
    Handle<engine::SpriteRenderer> dishRenderer;
};
