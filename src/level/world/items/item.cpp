/*
 * Names the fields of an item and finds its picture: its inventory sprite if it has one, otherwise
 * the sprite that its own object shows.
 */
#include "level/world/items/item.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

void Item::Describe(engine::Fields& fields) {
    fields("type", type);
    fields("inventorySprite", inventorySprite);
    fields("consumeAnimation", consumeAnimation);
}

Asset<engine::Sprite> Item::GetInventorySprite() const { return inventorySprite ? inventorySprite : OwnSprite(*this); }

Asset<engine::Sprite> OwnSprite(const engine::Component& component) {
    // An object without a renderer has no sprite, so the picture can still be none.
    const auto renderer = component.GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->sprite : nullptr;
}
