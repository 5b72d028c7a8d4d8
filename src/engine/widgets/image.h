#pragma once

#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/layout.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Shows a sprite, or a plain colour when it has none. One whose rectangle has no size starts at its sprite's.
class Image : public Graphic, public LayoutSource {
public:
    Asset<Sprite> sprite;
    /// Shown instead of `sprite` while it is set.
    Asset<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    /// Scales the borders of a sliced image and the tiles of a tiled one.
    float borderScale = 1;

    FillMethod fillMethod = FillMethod::Radial360;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner, clockwise from the lower left.
    /// Radial180: bottom, left, top, right. Radial360: bottom, right, top, left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// From 0 to 1. A horizontal or vertical fill of a sprite with a border is sliced as well.
    float fillAmount = 1;

    void Describe(Fields& fields) override;

    const Asset<Sprite>& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void SetNativeSize();

    void Draw(DrawList& list, Color shown) override;
    LayoutSize Measure(Axis axis) override;

protected:
    void OnCreate() override;

private:
    Rect PictureRect() const;
    void DrawTiled(DrawList& list, Color shown) const;
    void DrawStraightFill(DrawList& list, Color shown) const;
    void DrawRadialFill(DrawList& list, Color shown) const;
};

/// Shows a whole texture, such as a camera's or a video's; or else a sprite, or else a plain colour.
class RawImage : public Graphic {
public:
    Asset<Texture> texture;
    Asset<Sprite> sprite;

    void Describe(Fields& fields) override;
    void SetNativeSize();
    void Draw(DrawList& list, Color shown) override;
};

}  // namespace engine
