/*
 * Places bare rectangles and checks two groups of helpers on them: which corners count as visible
 * on the screen or inside a container, and which scroll position brings a child to the middle of
 * its view.
 */
#include "core/extensions.h"

#include "engine/render/screen.h"
#include "engine/widgets/scroll_rect.h"

#include "core/c.h"
#include "support/runtime_test.h"

namespace {

using engine::RectTransform;

class Rectangles : public RuntimeTest {
protected:
    static Handle<RectTransform> MakeRect(Vec2 centre, Vec2 size, engine::Component* parent = nullptr) {
        const auto rect = RectTransform::Of(engine::Object::Create("Rect", parent ? parent->GetObject() : nullptr));
        rect->SetSize(size);
        rect->SetAnchoredPosition(centre);
        return rect;
    }
};

TEST_F(Rectangles, TheUpperEdgesAreOutside) {
    const Vec2 size{100, 100};
    EXPECT_EQ(Extensions::CountCornersVisibleFrom(MakeRect({50, 50}, size), nullptr), 4);
    // This rectangle ends exactly at the screen's size, so three corners lie on an upper edge and
    // count as outside; the lower left one remains.
    EXPECT_EQ(Extensions::CountCornersVisibleFrom(MakeRect(engine::Screen::Size() - Vec2(50, 50), size), nullptr), 1);

    const Handle<RectTransform> container = MakeRect({0, 0}, {200, 200});
    EXPECT_EQ(C::GetCornersVisibility(MakeRect({50, 0}, size), nullptr, container),
              (std::array{true, true, false, false}));
    EXPECT_FALSE(C::IsVisibleFrom(MakeRect({300, 0}, size), nullptr, container));
}

TEST_F(Rectangles, ATargetIsCentredAsFarAsTheContentAllows) {
    const Handle<RectTransform> view = MakeRect({400, 300}, {100, 100});
    const auto scroll = view->GetObject()->AddComponent<engine::ScrollRect>();
    scroll->content = MakeRect({0, 0}, {100, 500}, view);
    // The 500 high content can move 400 behind the 100 high view: y = 100 gives 0.5 + 100 / 400 =
    // 0.75, and -240 gives -0.1, which is held at 0.
    for (auto [y, position] : {std::pair{0.f, .5f}, {100.f, .75f}, {-240.f, 0.f}}) {
        EXPECT_FLOAT_EQ(Extensions::ScrollToVerticalCeneter(scroll, MakeRect({0, y}, {10, 10}, scroll->content)),
                        position);
    }
    EXPECT_EQ(Extensions::NormalizeScrollDistance(scroll, 0, 30), 0);
}

}  // namespace
