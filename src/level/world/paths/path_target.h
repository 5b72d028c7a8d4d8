#pragma once

#include "engine/engine.h"

#include "level/world/paths/node_graph.h"

namespace engine {
class SkeletonRenderer;
class SpriteRenderer;
}  // namespace engine

class Chair;
class PathWalker;

/// A place that characters walk to. It stands at one node and can blink to draw the player's eye.
class PathTarget : public engine::Component {
public:
    using Sprites = std::vector<Handle<engine::SpriteRenderer>>;
    using Meshes = std::vector<Handle<engine::SkeletonRenderer>>;

    void Describe(engine::Fields& fields) override;

    /// A walker has arrived. Only stations call `onFinish`.
    virtual void Interact(PathWalker* walker, Action onFinish);
    /// The colour of this kind of target in debug drawing.
    virtual Color DebugMaterial() const;

    // Finding the way here. Both queries give nothing for a node with no way to this target.
    std::optional<Node::Dir> Guide(Node* from) const;
    std::optional<float> GuideDistance(Node* from) const;
    void SetGuides(std::shared_ptr<const NodeGraph::GuideTree> gds) { guides = std::move(gds); }
    /// Binds the target to another node while the level runs, and fetches the guides that lead there.
    void MoveToNode(Node* newNode);

    // The highlight.
    void StartBlinking();
    void StopBlinking() { blink = false; }
    virtual Routine Blink();
    virtual Sprites GetSpriteRenderersToBlink();
    virtual Meshes GetMeshRenderersToBlink();
    static float Hermite(float t) { return t * t * (3 - 2 * t); }
    /// Rises smoothly from 0 to 1 and falls back, once in every two units of `t`.
    static float BlinkWave(float t);
    static void ChangeSpritesColor(const Sprites& sprites, float value);
    static void ChangeMeshesFillAlpha(const Meshes& meshes, float value);
    /// How much of the blink's strength a figure takes, the guest at a tapped spot or a clickable actor: a figure
    /// washed towards white as far as a station is darkened reads as fading away, where this much shows it lit.
    static constexpr float kFigureBlinkShare = 0.4f;

    Handle<Node> node;
    Node::Dir workDirection = Node::Dir::S;
    Handle<Chair> seat;
    std::string defaultAnimation = "walk";
    bool forceSpriteToBlink = false;
    Sprites forceSpriteRendererToBlink;
    std::shared_ptr<const NodeGraph::GuideTree> guides;
    bool blink = false;

protected:
    void OnDisable() override;

private:
    std::optional<NodeGraph::Guide> FindGuide(Node* from) const;
    void RestoreLooks();

    float _blinkSpeed = 3;
    float _blinkStrength = 0.5f;
    engine::RoutineHandle _blinkRoutine;
    Sprites _blinkingSprites;
    std::vector<Color> _spriteColors;
    Meshes _blinkingMeshes;
};

/// The place of one follower. It shares its object with the customer's spot, queue spot, entrance or exit.
class FollowerTarget : public PathTarget {
public:
    Color DebugMaterial() const override;
};
