#include "tutorials/hints/arrow_place.h"

#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

namespace hints {

namespace {

/// The arrow points down; turned by these, it points the other ways.
constexpr float kPointingLeft = -90;
constexpr float kPointingRight = 90;
constexpr float kPointingUp = 180;

}  // namespace

ArrowPlace BesideElement(const engine::RectTransform& element) {
    const engine::Rect world = element.WorldBounds();
    const Vec2 middle = world.Center();
    // A point turned by a quarter names the side to point from itself, where the side towards the middle of the
    // screen holds something else: the lives' hearts are pointed at from their left, as from below the arrow would
    // lie across the chapter's sign under the counters.
    const float turn = element.GetObject()->LocalRotation();
    if (turn == kPointingRight) return {{world.min.x, middle.y}, kPointingRight};
    if (turn == kPointingLeft) return {{world.max.x, middle.y}, kPointingLeft};
    const Vec2 screen = engine::Screen::Size();
    const Vec2 toMiddle = (screen / 2.f - element.ScreenBounds().Center()) / screen;
    if (std::abs(toMiddle.x) > std::abs(toMiddle.y)) {
        return toMiddle.x > 0 ? ArrowPlace{{world.max.x, middle.y}, kPointingLeft}
                              : ArrowPlace{{world.min.x, middle.y}, kPointingRight};
    }
    return toMiddle.y > 0 ? ArrowPlace{{middle.x, world.max.y}, 0} : ArrowPlace{{middle.x, world.min.y}, kPointingUp};
}

}  // namespace hints
