/*
 * Checks that what a canvas draws and what the pointer hits agree, and that images tile and fill
 * as told. Each test shows a small scene, changes it through handles, then compares pixels of a
 * drawn bitmap with the name of the object that a raycast finds. Both are asked at offsets from
 * the middle of the screen, so one offset serves for eye and pointer alike.
 */
#include "engine/widgets/canvas.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"

#include "widget_test.h"

using namespace engine;

namespace {

const Vec2 kCentre(640, 360);

class Canvases : public WidgetTest {
protected:
    /// The green channel, from 0 to 255, this far from the middle of the screen.
    static int Brightness(const Bitmap& picture, Vec2 offset) {
        // Offsets count upwards but bitmap rows count downwards, so y is subtracted here and added
        // in HitAt: (50, 50) reads column 690, row 310.
        return picture.At(kCentre.x + offset.x, kCentre.y - offset.y) >> 8 & 0xff;
    }
    static std::string HitAt(Vec2 offset) {
        const Handle<Object> hit = EventSystem::Raycast(kCentre + offset);
        return hit ? hit->Name() : "";
    }
};

}  // namespace

TEST_F(Canvases, WhatIsDrawnInFrontIsHitFirst) {
    Show(R"({"name": "Back", "rect": {"size": [99, 99]}, "components": {"Image": {}, "Canvas": {"sortingOrder": 1}}},
            {"name": "Front", "rect": {"size": [99, 99]}, "components": {"Image": {"color": "#000000"}, "Canvas": {}}})");
    // Back is white and Front black, so one pixel tells which of the two is drawn on top.
    const auto expectInFront = [&](const std::string& name) {
        EXPECT_EQ(HitAt({0, 0}), name);
        EXPECT_EQ(Brightness(game.Draw(), {0, 0}), name == "Back" ? 255 : 0);
    };
    // Back's sortingOrder of 1 counts for nothing until it overrides sorting; the later sibling
    // wins.
    expectInFront("Front");

    game.Find<Canvas>("Front")->SetEnabled(false);
    expectInFront("Back");
    game.Find<Canvas>("Front")->SetEnabled(true);
    game.Find("Front")->SetAsFirstSibling();
    expectInFront("Back");
    game.Find("Front")->SetAsLastSibling();
    // Front is the last sibling again, so only the sorting order can bring Back forward.
    game.Find<Canvas>("Back")->SetOverrideSorting(true);
    expectInFront("Back");

    Destroy(game.Find("Back"));
    game.RunFrames();
    expectInFront("Front");
}

TEST_F(Canvases, GroupsFadeAndMasksCutForEyeAndPointer) {
    Show(R"({"name": "Window", "rect": {"size": [100, 100]}, "components": {"Mask": {}, "CanvasGroup": {"alpha": 0.5}},
             "children": [{"name": "Sheet", "rect": {"size": [400, 400]}, "components": {"Image": {}, "CanvasGroup": {"alpha": 0.5}}}]})");
    const Bitmap picture = game.Draw();
    // The two alphas multiply: 255 * 0.5 * 0.5 is about 64. The point at 40 is inside the window's
    // half width of 50; the one at 60 is on the sheet but cut off by the mask.
    EXPECT_NEAR(Brightness(picture, {40, 0}), 64, 2);
    EXPECT_EQ(Brightness(picture, {60, 0}), 0);
    EXPECT_EQ(HitAt({40, 0}), "Sheet");
    EXPECT_EQ(HitAt({60, 0}), "");

    // Set on the parent's group, it must hold for the sheet below it too.
    game.Find<CanvasGroup>("Window")->blocksRaycasts = false;
    EXPECT_EQ(HitAt({40, 0}), "");
}

TEST_F(Canvases, OverlayAndWorldCanvasesAreHitWhereTheyAreDrawn) {
    Show(R"({"name": "Spot", "rect": {"size": [20, 20], "position": [100, 0]}, "components": {"Image": {}}})");
    const auto canvas = game.Find<Canvas>("Canvas");
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    game.RunFrames();
    EXPECT_EQ(HitAt({100, 0}), "Spot");
    EXPECT_EQ(Brightness(game.Draw(), {100, 0}), 255);

    canvas->renderMode = RenderMode::WorldSpace;
    canvas->SetPosition({3, -2, 0});
    canvas->GetObject()->SetLocalScale({0.01f, 0.01f});
    game.RunFrames();
    // The camera shows 10 units over 720 pixels, 72 to a unit. The canvas stands at the camera's x
    // and y, and its scale turns the spot's 100 into 1 unit, hence 72 pixels from the middle.
    EXPECT_EQ(HitAt({72, 0}), "Spot");
    EXPECT_EQ(Brightness(game.Draw(), {72, 0}), 255);
}

TEST_F(Canvases, ATiledImageRepeatsItsSpriteAtItsOwnSize) {
    // Each tile is white on the left and black on the right.
    Bitmap tile(40, 40);
    for (size_t i = 0; i < tile.pixels.size(); ++i) tile.pixels[i] = i % 40 < 20 ? 0xffffffff : 0xff000000;
    Show(R"({"name": "Wall", "rect": {"size": [160, 80]}, "components": {"Image": {"type": "Tiled"}}})");
    game.Find<Image>("Wall")->sprite = Sprite::FromTexture(Texture::FromBitmap(tile));
    const Bitmap picture = game.Draw();
    for (int stripe = 0; stripe < 8; ++stripe) {
        // The wall spans -80 to 80, four tiles of two 20-pixel stripes each; -70 is the middle of
        // the first stripe.
        EXPECT_EQ(Brightness(picture, {-70 + 20 * stripe, 20}), stripe % 2 ? 0 : 255) << stripe;
    }
}

TEST_F(Canvases, FillsStartAtTheirOriginAndGoEitherWay) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        /// The quarters that are lit: upper left, upper right, lower left, lower right.
        std::string lit;
    };
    // What an origin means depends on the method. Radial360 from 2 starts at the top, so a
    // clockwise quarter lights the upper right. Radial90 from 0 turns about the lower left corner,
    // starting upwards: 0.3 is 27 degrees, which reaches the upper left sample at about 18 but not
    // those at 45.
    const Case cases[] = {
        {FillMethod::Horizontal, 1, true, 0.5f, ".x.x"}, {FillMethod::Vertical, 0, true, 0.5f, "..xx"},
        {FillMethod::Radial360, 2, true, 0.25f, ".x.."}, {FillMethod::Radial360, 2, false, 0.75f, "x.xx"},
        {FillMethod::Radial360, 1, true, 0.25f, "...x"}, {FillMethod::Radial360, 0, true, 0, "...."},
        {FillMethod::Radial180, 0, true, 0.5f, "x.x."},  {FillMethod::Radial180, 1, false, 0.5f, "..xx"},
        {FillMethod::Radial90, 0, true, 0.3f, "x..."},   {FillMethod::Radial90, 2, false, 0.3f, "x..."},
    };
    Show(R"({"name": "Dial", "rect": {"size": [200, 200]}, "components": {"Image": {"type": "Filled"}}})");
    const auto image = game.Find<Image>("Dial");
    for (const Case& each : cases) {
        image->fillMethod = each.method;
        image->fillOrigin = each.origin;
        image->fillClockwise = each.clockwise;
        image->fillAmount = each.amount;
        const Bitmap picture = game.Draw();
        std::string lit;
        // The order of these samples must match that of the letters in lit.
        for (const Vec2& quarter : {Vec2(-50, 50), Vec2(50, 50), Vec2(-50, -50), Vec2(50, -50)}) {
            lit += Brightness(picture, quarter) > 0 ? 'x' : '.';
        }
        EXPECT_EQ(lit, each.lit) << EnumName(each.method) << " from " << each.origin;
    }
}
