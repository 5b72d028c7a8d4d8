/*
 * Seats an actor at a chair and chooses what its dish renderer shows. ShowDish puts the served
 * food in place of the seat's own dish, or brings that dish back, and HideDish only turns the
 * renderer off, so a later ShowDish can turn it on again.
 */
#include "level/world/spots/chair.h"

#include "engine/render/sprite_renderer.h"

#include "level/world/actors/actor.h"
#include "level/world/items/item.h"

namespace {
constexpr Vec3 kInFrontOfChair{0, 0, -0.05f};
/// How large food stands on the table: a little under its picture in a bubble, about the size of a plate.
constexpr float kFoodOnTable = 0.5f;
}  // namespace

void Chair::Describe(engine::Fields& fields) {
    fields("direction", direction);
    fields("dishRenderer", dishRenderer, engine::optional);
}

void Chair::Sit(Actor* actor) {
    actor->SetPosition(Position() + kInFrontOfChair);
    actor->EnableSitLegs(actor->Position());
}

void Chair::ShowDish(const std::vector<Handle<Item>>& served) {
    if (!dishRenderer) return;
    // Saved once, before the first change below; saving on a later call could keep a served food's
    // picture as the seat's own dish.
    if (!_ownDish) _ownDish = OwnDish{dishRenderer->sprite, dishRenderer->size};
    const auto food = std::ranges::find_if(served, [](const Handle<Item>& item) {
        return item && item->type == Item::Type::Food && item->GetInventorySprite();
    });
    const bool held = std::ranges::any_of(served, [](const Handle<Item>& item) {
        return item && (item->type == Item::Type::Drink || item->type == Item::Type::Text);
    });
    if (food != served.end()) {
        dishRenderer->sprite = (*food)->GetInventorySprite();
        dishRenderer->size = Vec2(kFoodOnTable);
    } else {
        dishRenderer->sprite = _ownDish->sprite;
        dishRenderer->size = _ownDish->size;
    }
    // A drink with food still shows the food; a drink alone gives false || !true, so the table is
    // bare.
    dishRenderer->SetEnabled(food != served.end() || !held);
}

void Chair::HideDish() {
    if (dishRenderer) dishRenderer->SetEnabled(false);
}
