#pragma once

#include "engine/engine.h"

#include "level/world/paths/node.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Actor;
class Item;

/// A seat, with the dish that stands in front of it.
class Chair : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Sit(Actor* actor);
    /// Seated skeletons look east unless they are mirrored.
    bool MirrorsSitter() const { return direction == Node::Dir::W; }
    /// Lays on the table what the sitter is having, from the items `served` to this seat: the first food shows as
    /// itself; a drink or a paper, which the sitter holds, leaves the table bare; anything else, or nothing known,
    /// shows the seat's own dish.
    void ShowDish(const std::vector<Handle<Item>>& served);
    void HideDish();

    Node::Dir direction = Node::Dir::N;
    Handle<engine::SpriteRenderer> dishRenderer;

private:
    /// The dish the scene gave the seat, before any food took its place.
    struct OwnDish {
        Asset<engine::Sprite> sprite;
        Vec2 size;
    };
    std::optional<OwnDish> _ownDish;
};
