#pragma once

#include "engine/engine.h"

namespace engine {

class Sprite;
class Texture;

/// The texture coordinates that show a whole texture upright.
inline constexpr Rect kWholeTexture{{0, 1}, {1, 0}};

/// Collects triangles in the order they are to be painted, and joins neighbours that share a texture into batches.
/// Callers work in world units (screen pixels for an overlay), with y up. A null texture is plain white.
class DrawList {
public:
    struct MeshPoint {
        Vec2 position;
        Vec2 uv;
    };

    /// In pixels of the target from its upper left corner, with a premultiplied RGBA colour.
    struct Vertex {
        Vec2 position;
        uint32_t color;
        Vec2 uv;
    };

    /// Its indices count from its first vertex. The clip is in the same pixels as the vertices.
    struct Batch {
        Texture* texture;
        Rect clip;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
    };

    // Drawing
    /// At its own size around its pivot.
    void AddSprite(const Sprite& sprite, const Affine& toWorld, Color color);
    /// Stretched over `rect`, keeping its border `borderScale` units wide for each of its pixels.
    void AddSlicedSprite(const Sprite& sprite, const Rect& rect, float borderScale, const Affine& toWorld, Color color);
    void AddRect(Texture* texture, const Rect& rect, const Rect& uv, const Affine& toWorld, Color color);
    /// The corners run lower left, upper left, upper right, lower right.
    void AddQuad(Texture* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color color);
    void AddTriangles(Texture* texture, std::span<const MeshPoint> points, std::span<const int> indices,
                      const Affine& toWorld, Color color);
    void AddLine(Vec2 from, Vec2 to, float width, Color color);

    // What applies to the drawing that follows
    /// Cuts everything to the rectangle, and to those pushed before it.
    void PushClip(const Rect& rect);
    void PopClip();
    /// Blends shapes towards white, from 0 to 1.
    void SetWhiteFill(float amount) { _whiteFill = amount; }
    /// Adds light instead of covering.
    void SetAdditive(bool additive) { _additive = additive; }

    // The view
    /// How many pixels of the target one unit covers.
    float PixelsPerUnit() const { return std::abs(_toPixels.y.y); }
    const Affine& ToPixels() const { return _toPixels; }
    /// Whether any of the rectangle is within the clip.
    bool Shows(const Rect& rect) const;

    // For the render system
    /// Empties the list for a target of that size.
    void Reset(Vec2 targetSize);
    /// Shows `view` in `viewport`, which is in target pixels from the lower left corner.
    void SetView(const Rect& view, const Rect& viewport);
    /// Draws a batch earlier, together with an earlier one of its texture and clip, where none of its shapes overlaps
    /// one that it would then pass. What shows on the target stays the same, with fewer draw calls.
    void JoinBatches();
    std::span<const Batch> Batches() const { return _batches; }
    std::span<const Vertex> Vertices() const { return {_vertices.data(), _vertexCount}; }
    std::span<const int> Indices() const { return {_indices.data(), _indexCount}; }

private:
    struct Room {
        Vertex* vertices;
        int* indices;
        int firstVertex;
    };

    Room MakeRoom(Texture* texture, size_t vertices, size_t indices);
    void AddPixelQuad(Texture* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color color);
    /// Calls `paint(texture, packed colour, added v)` for the shape, and again for its white fill.
    template <class Paint>
    void PaintCoats(Texture* texture, Color color, Paint paint);

    Vec2 _targetSize;
    Affine _toPixels;
    Rect _clip;
    std::vector<Rect> _outerClips;
    float _whiteFill = 0;
    bool _additive = false;

    std::vector<Batch> _batches;
    // These only grow, so that a frame neither allocates nor clears.
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Vertex> _joinedVertices;
    std::vector<int> _joinedIndices;
    std::vector<Batch> _joinedBatches;
    /// Where each shape's vertices begin, in the order drawn.
    std::vector<int> _shapeStarts;
    std::vector<Rect> _shapeBounds;
    std::vector<int> _firstShape;
    std::vector<Rect> _batchBounds;
    std::vector<Rect> _groupBounds;
    std::vector<int> _groupOf;
    /// Each group's batches, as a list through `_nextMember`.
    std::vector<int> _firstMember;
    std::vector<int> _lastMember;
    std::vector<int> _nextMember;
    size_t _vertexCount = 0;
    size_t _indexCount = 0;
};

}  // namespace engine
