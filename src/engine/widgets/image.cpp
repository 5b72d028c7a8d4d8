/*
 * Draws an image as a plain, sliced, tiled or partly filled picture, and a raw image as a texture
 * or sprite stretched over its rectangle. Parts of a picture are fractions of a unit square, from
 * which both the position and the texture coordinates are derived, so a cut picture loses its edge
 * instead of being squeezed. Draw picks the path by type; without a sprite, sliced and tiled
 * images fall back to a plain rectangle.
 */
#include "engine/widgets/image.h"

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr float kQuarterTurn = 90;
constexpr float kEighthTurn = 45;
/// A tiny tile would otherwise flood the draw list.
constexpr float kMaxTilesPerSide = 128;

/// A radial fill in the unit square. Its angles are those of a clockwise fill.
struct Sweep {
    Vec2 centre;
    float startDegrees;
    float degrees;
};

// Gives the pivot, the starting angle and the extent. Radial90 with origin 1 pivots on (0, 1) and
// runs clockwise from 0 to -90 degrees.
Sweep SweepOf(FillMethod method, int origin) {
    const Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Vec2 sides[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Keeps the index within the tables for whatever origin is set: 5 becomes 1.
    const int quarter = origin & 3;
    const float turned = kQuarterTurn * quarter;
    if (method == FillMethod::Radial90) return {corners[quarter], kQuarterTurn - turned, kQuarterTurn};
    if (method == FillMethod::Radial180) return {sides[quarter], 2 * kQuarterTurn - turned, 2 * kQuarterTurn};
    return {{0.5f, 0.5f}, turned - kQuarterTurn, 4 * kQuarterTurn};
}

/// Where a ray leaves the unit square. Whole eighths of a turn meet its corners and the middles of its sides.
Vec2 RimPoint(Vec2 centre, float degrees) {
    const Vec2 direction = Rotated({1, 0}, degrees);
    // `reach` is the distance from the centre to the side that the ray heads for, on each axis.
    // Dividing by the larger component puts diagonals on corners: from (0.5, 0) at 45 degrees the
    // reach is (0.5, 1) and the result (1, 1). Between such directions the angle is bent to suit
    // the square.
    const Vec2 reach(direction.x < 0 ? centre.x : 1 - centre.x, direction.y < 0 ? centre.y : 1 - centre.y);
    return centre + reach * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

// A whole from 100 to 300 with a part from 0.25 to 0.5 gives 150 to 200.
Rect PartOf(const Rect& whole, const Rect& part) {
    return {whole.min + whole.Size() * part.min, whole.min + whole.Size() * part.max};
}

void AddPicture(DrawList& list, const Sprite* sprite, const Rect& rect, const Rect& part, const Affine& toWorld,
                Color color) {
    list.AddRect(sprite ? sprite->GetTexture() : nullptr, PartOf(rect, part),
                 sprite ? PartOf(sprite->Uv(), part) : Rect{}, toWorld, color);
}

const Rect kAll{{0, 0}, {1, 1}};

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("sprite", sprite);
    fields("overrideSprite", overrideSprite);
    fields("type", type);
    fields("preserveAspect", preserveAspect);
    fields("borderScale", borderScale);
    fields("fillMethod", fillMethod);
    fields("fillOrigin", fillOrigin);
    fields("fillClockwise", fillClockwise);
    fields("fillAmount", fillAmount);
}

void Image::OnCreate() {
    Graphic::OnCreate();
    const RectTransform& rect = *GetRectTransform();
    // Equal anchors and no size delta mean that no size was ever given. Other rectangles keep
    // theirs.
    if (rect.AnchorMin() == rect.AnchorMax() && rect.SizeDelta() == Vec2(0)) SetNativeSize();
}

void Image::SetNativeSize() {
    if (ShownSprite()) GetRectTransform()->SetSize(ShownSprite()->PixelSize());
}

// Sliced and tiled images ask only for room for their borders, since the rest can stretch or
// repeat. A sprite 64 wide with borders of 10 on both sides and a borderScale of 2 reports 40 when
// sliced and 64 when simple.
LayoutSize Image::Measure(Axis axis) {
    if (!ShownSprite()) return {};
    const Border& border = ShownSprite()->PixelBorder();
    const Vec2 borders = Vec2(border.left + border.right, border.top + border.bottom) * borderScale;
    const bool stretches = type == ImageType::Sliced || type == ImageType::Tiled;
    return {0, (stretches ? borders : ShownSprite()->PixelSize())[Index(axis)], 0};
}

Rect Image::PictureRect() const {
    const Rect rect = GetRect();
    if (!preserveAspect || !ShownSprite()) return rect;
    const Vec2 native = ShownSprite()->PixelSize();
    // The smaller ratio makes the picture fit both ways: a 64 x 64 sprite in a 100 x 50 rectangle
    // is shown 50 x 50, centred.
    return Rect::FromCenter(rect.Center(), native * std::min(rect.Width() / native.x, rect.Height() / native.y));
}

void Image::Draw(DrawList& list, Color shown) {
    const Sprite* picture = ShownSprite().get();
    const Affine& toWorld = GetObject()->LocalToWorld();
    // Nothing is filled, so the fill methods can count on an amount above zero.
    if (type == ImageType::Filled && fillAmount <= 0) return;
    if (type == ImageType::Filled) {
        const bool isStraight = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
        isStraight ? DrawStraightFill(list, shown) : DrawRadialFill(list, shown);
    } else if (picture && type == ImageType::Sliced) {
        list.AddSlicedSprite(*picture, GetRect(), borderScale, toWorld, shown);
    } else if (picture && type == ImageType::Tiled) {
        DrawTiled(list, shown);
    } else {
        AddPicture(list, picture, PictureRect(), kAll, toWorld, shown);
    }
}

void Image::DrawTiled(DrawList& list, Color shown) const {
    const Rect rect = GetRect();
    // An empty rectangle could lead to a division by a zero tile size below.
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // The lower bound enlarges small tiles so that at most 128 fit along a side.
    const Vec2 tile = glm::max(ShownSprite()->PixelSize() * borderScale, rect.Size() / kMaxTilesPerSide);
    const Vec2 tiles = rect.Size() / tile;
    for (int row = 0; row < tiles.y; ++row) {
        for (int column = 0; column < tiles.x; ++column) {
            const Vec2 cell(column, row);
            const Vec2 corner = rect.min + tile * cell;
            // The last row and column are cut, not squeezed: 100 units with tiles of 40 make 2.5
            // tiles, so the third column shows half of its picture.
            AddPicture(list, ShownSprite().get(), {corner, corner + tile}, {{0, 0}, glm::min(tiles - cell, 1.f)},
                       GetObject()->LocalToWorld(), shown);
        }
    }
}

void Image::DrawStraightFill(DrawList& list, Color shown) const {
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Rect part = kAll;
    if (fillOrigin == 0) {
        part.max[axis] = Clamp01(fillAmount);
    } else {
        // Any origin but 0 fills from the far end: an amount of 0.25 covers 0.75 to 1.
        part.min[axis] = 1 - Clamp01(fillAmount);
    }

    const Sprite* picture = ShownSprite().get();
    const Affine& toWorld = GetObject()->LocalToWorld();
    // With borders, the whole sprite is sliced into the shortened rectangle, so its far border
    // stays visible at the end of the fill. Without them the picture is cut.
    if (picture && picture->PixelBorder() != Border()) {
        list.AddSlicedSprite(*picture, PartOf(GetRect(), part), borderScale, toWorld, shown);
    } else {
        AddPicture(list, picture, PictureRect(), part, toWorld, shown);
    }
}

void Image::DrawRadialFill(DrawList& list, Color shown) const {
    const Sprite* picture = ShownSprite().get();
    const Rect rect = PictureRect();
    const auto meshPoint = [&](Vec2 part) {
        return DrawList::MeshPoint{rect.min + rect.Size() * part, picture ? picture->UvAt(part) : Vec2()};
    };

    const Sweep sweep = SweepOf(fillMethod, fillOrigin);
    // A counterclockwise fill begins where the clockwise one would end and turns the other way.
    const float start = fillClockwise ? sweep.startDegrees : sweep.startDegrees - sweep.degrees;
    const float turn = fillClockwise ? -1 : 1;
    const float filled = sweep.degrees * Clamp01(fillAmount);
    std::vector<DrawList::MeshPoint> points{meshPoint(sweep.centre), meshPoint(RimPoint(sweep.centre, start))};
    std::vector<int> indices;
    // Builds a fan around point 0 in steps of at most 45 degrees, so that the corners of the
    // square become points and its outline stays straight. Radial360 at 0.3 fills 108 degrees in
    // three triangles, ending at 45, 90 and 108.
    for (float done = 0; done < filled;) {
        done = std::min(done + kEighthTurn, filled);
        points.push_back(meshPoint(RimPoint(sweep.centre, start + turn * done)));
        indices.insert(indices.end(), {0, Count(points) - 2, Count(points) - 1});
    }
    list.AddTriangles(picture ? picture->GetTexture() : nullptr, points, indices, GetObject()->LocalToWorld(), shown);
}

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("texture", texture);
    fields("sprite", sprite);
}

void RawImage::SetNativeSize() {
    // The texture takes precedence over the sprite, as it does in Draw.
    if (texture || sprite) GetRectTransform()->SetSize(texture ? texture->Size() : sprite->PixelSize());
}

void RawImage::Draw(DrawList& list, Color shown) {
    const Affine& toWorld = GetObject()->LocalToWorld();
    if (texture) {
        list.AddRect(texture.get(), GetRect(), kWholeTexture, toWorld, shown);
    } else {
        AddPicture(list, sprite.get(), GetRect(), kAll, toWorld, shown);
    }
}

}  // namespace engine
