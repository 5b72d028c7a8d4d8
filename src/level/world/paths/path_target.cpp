/*
 * Tells a walker which way to go from its node by looking it up in the shared guide tree, and runs
 * the blink that highlights the place. The blink records the sprites' colours before it changes
 * them, and RestoreLooks needs those lists to put the colours back, so it has to run before
 * another blink collects its own. StopBlinking only lowers a flag, which the routine notices when
 * it next resumes, whereas disabling the object restores the looks at once.
 */
#include "level/world/paths/path_target.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"

#include "debug/debug_manager.h"
#include "level/world/actors/material_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/spots/chair.h"
#include "level/world/spots/order_target.h"

void PathTarget::Describe(engine::Fields& fields) {
    fields("node", node, engine::optional);
    fields("workDirection", workDirection);
    fields("seat", seat, engine::optional);
    fields("defaultAnimation", defaultAnimation);
    fields("forceSpriteToBlink", forceSpriteToBlink);
    fields("forceSpriteRendererToBlink", forceSpriteRendererToBlink);
    fields("blinkSpeed", _blinkSpeed);
    fields("blinkStrength", _blinkStrength);
}

void PathTarget::Interact(PathWalker* walker, Action /*onFinish*/) { walker->Idle(); }

Color PathTarget::DebugMaterial() const { return MaterialManager::BLACK(); }

Color FollowerTarget::DebugMaterial() const { return MaterialManager::GREY(); }

std::optional<Node::Dir> PathTarget::Guide(Node* from) const {
    // The target's own node has an empty guide in the tree, so a walker that already stands there
    // gets no direction.
    const auto guide = FindGuide(from);
    return guide ? std::optional(guide->dir) : std::nullopt;
}

std::optional<float> PathTarget::GuideDistance(Node* from) const {
    // Answered without the tree, which holds no distance for the target's own node. It also works
    // before the guides are set.
    if (from && from == node) return 0.f;
    const auto guide = FindGuide(from);
    return guide ? std::optional(guide->distance) : std::nullopt;
}

std::optional<NodeGraph::Guide> PathTarget::FindGuide(Node* from) const {
    if (!guides) {
        DebugManager::Log("Guides for path target: " + Name() + " are null");
        return std::nullopt;
    }
    const auto found = guides->find(from);
    if (found != guides->end()) return found->second;
    DebugManager::Log("Node: " + (from ? from->Name() : "") + "not found in the guides : " + Name());
    return std::nullopt;
}

void PathTarget::MoveToNode(Node* newNode) {
    node = newNode;
    // The node is assigned first, because the graph reads it from this target to choose the tree.
    if (const auto graph = node ? node->GetComponentInParent<NodeGraph>() : nullptr) graph->SetGuides(this);
}

void PathTarget::StartBlinking() {
    if (blink) return;
    // A blink that was stopped in this very frame has not put the colours back yet.
    _blinkRoutine.Stop();
    // Without this the new blink would record the darkened colours as the originals, and the
    // sprites would stay dark after it.
    RestoreLooks();
    _blinkRoutine = StartRoutine(Blink());
}

Routine PathTarget::Blink() {
    blink = true;
    _blinkingMeshes = GetMeshRenderersToBlink();
    for (const auto& sprite : GetSpriteRenderersToBlink()) {
        if (sprite) {
            // Both lists grow together and skip missing sprites, because RestoreLooks pairs them
            // by index.
            _blinkingSprites.push_back(sprite);
            _spriteColors.push_back(sprite->color);
        } else {
            DebugManager::Log("There is no 'SpriteRenderer' attached to the game object");
        }
    }

    // One pulse lasts two units of t, which is 2/3 of a second at the default speed of 3. At its
    // peak the default strength of 0.5 takes sprites down to 1 - 0.5 = 0.5 and fills figures with
    // 0.5 * 0.4 = 0.2 of white.
    for (float t = 0; blink; t += engine::Time::Delta() * _blinkSpeed) {
        const float strength = BlinkWave(t) * _blinkStrength;
        ChangeSpritesColor(_blinkingSprites, 1 - strength);
        ChangeMeshesFillAlpha(_blinkingMeshes, strength * kFigureBlinkShare);
        co_await engine::NextFrame();
    }
    RestoreLooks();
}

void PathTarget::OnDisable() {
    StopBlinking();
    RestoreLooks();
}

void PathTarget::RestoreLooks() {
    for (size_t i = 0; i < _blinkingSprites.size(); ++i) {
        // Alpha is not the blink's: a cooker may have faded the sprite meanwhile.
        if (const auto& sprite = _blinkingSprites[i]) sprite->color = _spriteColors[i].WithAlpha(sprite->color.a);
    }
    ChangeMeshesFillAlpha(_blinkingMeshes, 0);
    // Emptied so that a second call, such as one after OnDisable has already restored the looks,
    // changes nothing.
    _blinkingSprites.clear();
    _spriteColors.clear();
    _blinkingMeshes.clear();
}

PathTarget::Sprites PathTarget::GetSpriteRenderersToBlink() {
    // The forced list replaces the search altogether, even when it is empty.
    if (forceSpriteToBlink) return forceSpriteRendererToBlink;

    const auto items = GetComponentsInChildren<Item>();
    if (items.empty()) return GetComponentsInChildren<engine::SpriteRenderer>();

    Sprites sprites;
    for (const auto& item : items) {
        // Once there are items, only their own sprites blink, and not those of items with a
        // cooker. An item without a renderer adds an empty handle, which Blink logs and leaves
        // out.
        if (!item->GetComponent<ItemCooker>()) sprites.push_back(item->GetComponent<engine::SpriteRenderer>());
    }
    return sprites;
}

PathTarget::Meshes PathTarget::GetMeshRenderersToBlink() {
    Meshes meshes;
    const auto addMeshOf = [&meshes](const engine::Component* owner) {
        if (const auto mesh = owner ? owner->GetComponent<engine::SkeletonRenderer>() : nullptr) meshes.push_back(mesh);
    };

    if (const auto spot = GetComponent<OrderTarget>(); spot && spot->customer) {
        for (const auto& follower : spot->customer->followers) addMeshOf(follower);
        addMeshOf(spot->customer);
    }
    addMeshOf(this);
    return meshes;
}

float PathTarget::BlinkWave(float t) { return Hermite(1 - std::abs(engine::Repeat(t, 2) - 1)); }

void PathTarget::ChangeSpritesColor(const Sprites& sprites, float value) {
    for (const auto& sprite : sprites) {
        // Sets a plain grey instead of scaling the sprite's own colour, which is why the original
        // has to be recorded beforehand.
        if (sprite) sprite->color = {value, value, value, sprite->color.a};
    }
}

void PathTarget::ChangeMeshesFillAlpha(const Meshes& meshes, float value) {
    for (const auto& mesh : meshes) {
        if (mesh) mesh->whiteFill = engine::Clamp01(value);
    }
}
