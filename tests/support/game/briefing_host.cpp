#include "support/game/briefing_host.h"

#include <gtest/gtest.h>

#include "engine/animation/skeleton_graphic.h"
#include "engine/widgets/canvas.h"

#include "core/m.h"
#include "frontend/briefing/briefing_popup.h"
#include "ui/ui_manager.h"

namespace {

/// Her chin and her eyes, as parts of her figure's height above her feet.
constexpr float kChin = 0.5f, kEyes = 0.72f;

}  // namespace

engine::Rect BriefingHostsFace() {
    const Handle<engine::Object> host = M::UI()->briefingPopup.Get()->GetObject()->FindDescendant("Host");
    EXPECT_TRUE(host && host->IsActive()) << "the briefing shows no host";
    if (!host) return {};
    const Handle<engine::SkeletonGraphic> figure = host->GetComponentInChildren<engine::SkeletonGraphic>();
    EXPECT_TRUE(figure) << "the host's portrait has no figure";
    if (!figure) return {};
    // A figure stands on its rectangle's pivot, as wide and as tall as its skeleton.
    const Vec2 size = figure->FigureSize();
    const engine::Rect local{{-size.x / 2, kChin * size.y}, {size.x / 2, kEyes * size.y}};
    const engine::Rect world = figure->GetObject()->LocalToWorld().Bounds(local);
    const engine::Canvas& canvas = *engine::Canvas::RootOf(figure->GetObject());
    const Vec2 a = canvas.WorldToScreen(world.min), b = canvas.WorldToScreen(world.max);
    return {glm::min(a, b), glm::max(a, b)};
}
