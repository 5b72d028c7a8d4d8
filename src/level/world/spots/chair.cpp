#include "level/world/spots/chair.h"

#include "engine/render/sprite_renderer.h"

#include "level/world/actors/actor.h"

namespace {
constexpr Vec3 kInFrontOfChair{0, 0, -0.05f};
}

void Chair::Describe(engine::Fields& fields) {
    fields("direction", direction);
    fields("dishRenderer", dishRenderer, engine::optional);
}

void Chair::Sit(Actor* actor) {
    actor->SetPosition(Position() + kInFrontOfChair);
    actor->EnableSitLegs(actor->Position());
}
