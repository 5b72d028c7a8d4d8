#pragma once

#include "engine/engine.h"

namespace engine {

class Texture;

/// The pixels of art and of canvases in one world unit.
inline constexpr float kPixelsPerUnit = 100;

/// Distances inwards from the four sides of a rectangle.
struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Border&) const = default;
};

/// A picture with a size and a pivot. It only describes a part of a texture, so it is cheap to load and to copy.
class Sprite {
public:
    /// "FOLDER/id" is the symbol `id` of the art folder FOLDER.
    static Asset<Sprite> Load(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);
    /// Over the whole texture.
    static Asset<Sprite> FromTexture(Asset<Texture> texture, Vec2 pivot = {0.5f, 0.5f});
    /// From the bytes of a PNG or JPEG file; null when they are not one.
    static Asset<Sprite> Decode(std::string_view bytes, Vec2 pivot = {0.5f, 0.5f});

    /// The id without its folder.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// In world units.
    Vec2 Size() const { return _bounds.Size(); }
    /// In the pixels it was drawn in, which are the units of a canvas.
    Vec2 PixelSize() const { return _pixelSize; }
    /// From the lower left corner, as a part of the size.
    Vec2 Pivot() const { return -_bounds.min / Size(); }
    /// Around the pivot, in world units.
    const Rect& Bounds() const { return _bounds; }
    /// The part of the bounds that holds every pixel that shows, without the clear margins that a picture may share
    /// with the others of its set. Empty, at the pivot, for a wholly clear picture.
    const Rect& OpaqueBounds() const { return _opaque; }
    /// The sides that slicing does not stretch, in the same pixels as PixelSize.
    const Border& PixelBorder() const { return _border; }
    /// Where the picture's own ground begins, such as the page within a window's wood, in the same pixels: the border
    /// reaches deeper where it holds rounded corners. The border itself unless the art says otherwise.
    const Border& PixelInside() const { return _inside; }

    Texture* GetTexture() const { return _texture.get(); }
    /// `min` belongs to the lower left corner and `max` to the upper right. Rows run downwards, so min.y > max.y.
    const Rect& Uv() const { return _uv; }
    /// The texture coordinates of a point given from the lower left corner as a part of the size.
    Vec2 UvAt(Vec2 part) const { return _uv.min + _uv.Size() * part; }

private:
    Sprite(Asset<Texture> texture, Rect uv, Vec2 pixelSize, Vec2 pivot);

    Rect _bounds;
    Rect _opaque;
    Rect _uv;
    Asset<Texture> _texture;
    Vec2 _pixelSize;
    Border _border;
    Border _inside;
    std::string _name;
};

}  // namespace engine
