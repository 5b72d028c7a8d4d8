/*
 * Makes a piece of scenery show an upgrade level. Apply looks up the level's sprites and,
 * depending on the method set in the fields, either replaces the object's own sprite with the
 * first one or adds each as a child layer.
 */
#include "economy/upgrades/visual_upgrades.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include "debug/debug_manager.h"

namespace {

/// Each added sprite lies this much nearer to the camera than the one before.
constexpr float kLayerDepth = 0.01f;

}  // namespace

void VisualUpgrades::Describe(engine::Fields& fields) {
    fields("upgradeUniqueId", _upgradeUniqueId);
    fields("levelToShowOnPremium", _levelToShowOnPremium);
    fields("visualUpgradeMethod", _visualUpgradeMethod);
    // The field names count from 1 and the array from 0, so spritesForLevel1 belongs to level 0.
    fields("spritesForLevel1", _spritesByLevel[0]);
    fields("spritesForLevel2", _spritesByLevel[1]);
    fields("spritesForLevel3", _spritesByLevel[2]);
}

VisualUpgrades::Sprites VisualUpgrades::GetSpritesForLevel(int level) const {
    return engine::IsIndexOf(_spritesByLevel, level) ? _spritesByLevel[level] : Sprites();
}

// An unbought level of -1 finds no sprites, and then neither method changes anything.
void VisualUpgrades::Apply(int level) {
    const Sprites sprites = GetSpritesForLevel(level);
    if (_visualUpgradeMethod == VisualUpgradeMethod::AddNewSprites) {
        AddNewSprites(sprites);
    } else if (!sprites.empty() && sprites.front()) {
        OverrideSprite(sprites.front());
    }
}

void VisualUpgrades::OverrideSprite(Asset<engine::Sprite> newSprite) {
    if (const auto renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = std::move(newSprite);
    } else {
        DebugManager::LogError("Visual upgrade can't override sprite on " + Name() +
                               " because it has no Sprite Renderer component.");
    }
}

// Only adds: layers from earlier calls stay.
void VisualUpgrades::AddNewSprites(const Sprites& newSprites) {
    for (const Asset<engine::Sprite>& sprite : newSprites) {
        if (!sprite) continue;
        const auto layer = engine::Object::Create("Visual upgrade " + sprite->Name(), GetObject());
        // Depth follows the child count, so later layers lie in front; a count of 3 gives a z of
        // -0.03.
        layer->SetLocalPosition({0, 0, -kLayerDepth * static_cast<float>(GetObject()->ChildCount())});
        layer->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    }
}
