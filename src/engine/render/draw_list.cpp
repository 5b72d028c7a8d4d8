/*
 * Turns shapes given in world units into vertices in target pixels, with premultiplied colours,
 * and appends them to the last batch while texture and clip stay the same. Reset comes first in a
 * frame and SetView before the drawing that needs its view, since together they fix the map to
 * pixels and the outermost clip. The Add functions end in PaintCoats, which asks MakeRoom for
 * space once for each coat. JoinBatches runs after the drawing and reorders what was collected,
 * relying on the shape starts that MakeRoom notes down.
 */
#include "engine/render/draw_list.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// With premultiplied colours, light that is added is simply colour without alpha, so it needs no batch of its own.
uint32_t Pack(Color color, bool additive) {
    // Each channel is clamped before alpha multiplies it, so none can exceed alpha. White at alpha
    // 0.5 gives 127.5 + 0.5 = 128 in all four channels, or three when additive. Alpha must not be
    // negative here; PaintCoats sees to that.
    const float alpha = std::min(color.a, 1.f) * 255;
    const auto channel = [alpha](float value) { return uint32_t(std::min(std::max(value, 0.f), 1.f) * alpha + 0.5f); };
    return channel(color.r) | channel(color.g) << 8 | channel(color.b) << 16 | (additive ? 0 : channel(1) << 24);
}

/// Grows to take in whatever it is joined with.
Rect Nothing() { return {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())}; }

Rect Union(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Takes the corners in whatever order they come, so mirrored and rotated quads work too.
Rect BoundsOf(const std::array<Vec2, 4>& corners) {
    return {glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])),
            glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]))};
}

/// The four cuts along one axis of a sliced picture. Borders that do not fit shrink together.
std::array<float, 4> Cuts(float from, float to, float firstBorder, float lastBorder) {
    const float borders = firstBorder + lastBorder;
    // From 0 to 10 with borders 8 and 12, fit is 10 / 20 = 0.5 and the cuts are 0, 4, 4, 10, which
    // leaves the middle empty.
    const float fit = borders > to - from && borders > 0 ? (to - from) / borders : 1;
    return {from, from + firstBorder * fit, to - lastBorder * fit, to};
}

}  // namespace

// The vertex and index buffers keep their size and only the counts go back to zero. The target
// size must be set before SetView, which uses it to turn y upside down.
void DrawList::Reset(Vec2 targetSize) {
    _targetSize = targetSize;
    _batches.clear();
    _shapeStarts.clear();
    _vertexCount = _indexCount = 0;
    SetView({{}, targetSize}, {{}, targetSize});
}

void DrawList::SetView(const Rect& view, const Rect& viewport) {
    // The view needs a width and a height, as they divide here. A view from (-10, -5) to (10, 5)
    // on a full 200 by 100 target gives scale 10 and origin (100, 50), so the world point (0, 5)
    // lands at pixel (100, 0), on the upper edge.
    const Vec2 scale = viewport.Size() / view.Size();
    const Vec2 origin = viewport.min - view.min * scale;
    _toPixels = {{scale.x, 0}, {0, -scale.y}, {origin.x, _targetSize.y - origin.y}};
    _clip = {{viewport.min.x, _targetSize.y - viewport.max.y}, {viewport.max.x, _targetSize.y - viewport.min.y}};
    // Clips pushed under the former view are dropped, so a later PopClip cannot bring one back.
    _outerClips.clear();
}

void DrawList::PushClip(const Rect& rect) {
    _outerClips.push_back(_clip);
    _clip = _clip.Intersection(_toPixels.Bounds(rect));
    // Where the two rectangles do not meet, max could lie below min; raising it leaves an empty
    // clip rather than one of negative size.
    _clip.max = glm::max(_clip.min, _clip.max);
}

void DrawList::PopClip() {
    // A pop without a push leaves the view's own clip in place.
    if (_outerClips.empty()) return;
    _clip = _outerClips.back();
    _outerClips.pop_back();
}

// Sorts the batches into groups of one texture and clip, then copies vertices and indices group by
// group. A batch goes back past other groups only while it overlaps none of them: icon, text, icon
// becomes icons, text if the second icon is clear of the text.
void DrawList::JoinBatches() {
    // How far back a batch may move; each step back costs a comparison of bounds.
    constexpr size_t kLookBack = 24;
    // Past this many comparisons of single shapes, a batch is taken to overlap what it is compared with.
    constexpr int kMostPairs = 4096;
    if (_batches.size() < 2) return;
    // Compares texture and clip alone. Until a first join, groups and batches are the same, so
    // when this fails for every batch the grouping below could not join any either.
    const auto joinable = [&](size_t b) {
        for (size_t earlier = b > kLookBack ? b - kLookBack : 0; earlier < b; ++earlier) {
            if (_batches[earlier].texture == _batches[b].texture && _batches[earlier].clip == _batches[b].clip)
                return true;
        }
        return false;
    };
    // Measuring the shapes takes a look at every vertex, which is only worth it when some batches could join.
    bool anyJoinable = false;
    for (size_t b = 1; b < _batches.size() && !anyJoinable; ++b) anyJoinable = joinable(b);
    if (!anyJoinable) return;

    // The bounds of each shape, and of each batch; a batch's shapes follow one another, as its vertices do.
    _shapeBounds.resize(_shapeStarts.size());
    // The extra entry at the end lets the shapes of batch b be read as those from _firstShape[b]
    // up to _firstShape[b + 1], for the last batch too.
    _firstShape.resize(_batches.size() + 1);
    _batchBounds.resize(_batches.size());
    size_t shape = 0;
    for (size_t b = 0; b < _batches.size(); ++b) {
        const Batch& batch = _batches[b];
        const int end = batch.firstVertex + batch.vertexCount;
        _firstShape[b] = int(shape);
        Rect bounds = Nothing();
        // The shape counter runs on from batch to batch, so this is a single pass; it needs the
        // shape starts to be in rising order.
        for (; shape < _shapeStarts.size() && _shapeStarts[shape] < end; ++shape) {
            const int last = shape + 1 < _shapeStarts.size() ? std::min(_shapeStarts[shape + 1], end) : end;
            Rect shapeBounds = Nothing();
            for (int v = _shapeStarts[shape]; v < last; ++v) shapeBounds = shapeBounds.Including(_vertices[v].position);
            // What the clip hides cannot be painted over, so it must not count as an overlap.
            _shapeBounds[shape] = shapeBounds.Intersection(batch.clip);
            bounds = Union(bounds, shapeBounds);
        }
        _batchBounds[b] = bounds.Intersection(batch.clip);
    }
    _firstShape.back() = int(shape);

    // Touching counts as overlapping, so that shared edges keep their order too.
    const auto overlaps = [&](size_t group, size_t b) {
        // Goes from coarse to fine: whole group, then single shapes against the group and its
        // batches, then shape against shape.
        if (!_groupBounds[group].Overlaps(_batchBounds[b])) return false;
        int pairs = 0;
        for (int s = _firstShape[b]; s < _firstShape[b + 1]; ++s) {
            if (!_groupBounds[group].Overlaps(_shapeBounds[s])) continue;
            for (int member = _firstMember[group]; member >= 0; member = _nextMember[member]) {
                if (!_batchBounds[member].Overlaps(_shapeBounds[s])) continue;
                for (int t = _firstShape[member]; t < _firstShape[member + 1]; ++t) {
                    // Giving up with true is the harmless answer, as it only forgoes a join and
                    // never changes the painting order.
                    if (++pairs > kMostPairs || _shapeBounds[t].Overlaps(_shapeBounds[s])) return true;
                }
            }
        }
        return false;
    };

    _joinedBatches.clear();
    _groupBounds.clear();
    _firstMember.clear();
    _lastMember.clear();
    _groupOf.resize(_batches.size());
    _nextMember.assign(_batches.size(), -1);
    for (size_t b = 0; b < _batches.size(); ++b) {
        const Batch& batch = _batches[b];
        size_t group = _joinedBatches.size();
        const size_t stop = group > kLookBack ? group - kLookBack : 0;
        // Walks from the newest group backwards. A match is tested before an overlap because a
        // batch may overlap the group it joins: it is still painted after that group's earlier
        // members. Overlapping another group ends the search, since going further back would put
        // the batch beneath it.
        for (size_t earlier = group; earlier-- > stop;) {
            const Batch& candidate = _joinedBatches[earlier];
            if (candidate.texture == batch.texture && candidate.clip == batch.clip) {
                group = earlier;
                break;
            }
            if (overlaps(earlier, b)) break;
        }
        if (group == _joinedBatches.size()) {
            _joinedBatches.push_back({batch.texture, batch.clip, 0, 0, 0, 0});
            _groupBounds.push_back(_batchBounds[b]);
            _firstMember.push_back(int(b));
            _lastMember.push_back(int(b));
        } else {
            _groupBounds[group] = Union(_groupBounds[group], _batchBounds[b]);
            _nextMember[_lastMember[group]] = int(b);
            _lastMember[group] = int(b);
        }
        _groupOf[b] = int(group);
        // For now the counts are totals, from which the starts of the groups are worked out below.
        _joinedBatches[group].vertexCount += batch.vertexCount;
        _joinedBatches[group].indexCount += batch.indexCount;
    }
    // As many groups as batches means that nothing joined, and the list stays as it is.
    if (_joinedBatches.size() == _batches.size()) return;

    int vertices = 0;
    int indices = 0;
    for (Batch& group : _joinedBatches) {
        group.firstVertex = vertices;
        group.firstIndex = indices;
        vertices += group.vertexCount;
        indices += group.indexCount;
        // The totals have become starts: groups of 8 and 4 vertices begin at 0 and 8. From zero,
        // the counts now tell how much of each group has been copied.
        group.vertexCount = group.indexCount = 0;
    }
    if (_joinedVertices.size() < _vertices.size()) _joinedVertices.resize(_vertices.size());
    if (_joinedIndices.size() < _indices.size()) _joinedIndices.resize(_indices.size());
    // Within a group the batches keep their order, as they may overlap one another.
    for (size_t b = 0; b < _batches.size(); ++b) {
        const Batch& batch = _batches[b];
        Batch& group = _joinedBatches[_groupOf[b]];
        std::copy_n(&_vertices[batch.firstVertex], batch.vertexCount,
                    &_joinedVertices[group.firstVertex + group.vertexCount]);
        // Indices count from the batch's first vertex, so they shift by what the group already
        // holds: after one quad, 0, 1, 2 become 4, 5, 6. The group's count may therefore rise only
        // after this loop.
        for (int i = 0; i < batch.indexCount; ++i) {
            _joinedIndices[group.firstIndex + group.indexCount + i] =
                _indices[batch.firstIndex + i] + group.vertexCount;
        }
        group.vertexCount += batch.vertexCount;
        group.indexCount += batch.indexCount;
    }
    // Swapping keeps the old buffers for the next join. The overall vertex and index counts do not
    // change, as everything was copied once.
    std::swap(_vertices, _joinedVertices);
    std::swap(_indices, _joinedIndices);
    std::swap(_batches, _joinedBatches);
    // Should more be drawn and joined, each batch so far counts as one shape.
    _shapeStarts.clear();
    for (const Batch& batch : _batches) _shapeStarts.push_back(batch.firstVertex);
}

bool DrawList::Shows(const Rect& rect) const { return _clip.Overlaps(_toPixels.Bounds(rect)); }

// Reserves space for one shape and counts it as filled, so the caller must write all of it. The
// pointers hold only until the next call, which may move the buffers.
inline DrawList::Room DrawList::MakeRoom(Texture* texture, size_t vertices, size_t indices) {
    if (_vertexCount + vertices > _vertices.size()) [[unlikely]]
        _vertices.resize(2 * (_vertexCount + vertices));
    if (_indexCount + indices > _indices.size()) [[unlikely]]
        _indices.resize(2 * (_indexCount + indices));
    // Only the last batch is considered, which keeps the painting order.
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().clip != _clip) {
        _batches.push_back({texture, _clip, int(_vertexCount), 0, int(_indexCount), 0});
    }
    _shapeStarts.push_back(int(_vertexCount));
    Batch& batch = _batches.back();
    // Taken before the count rises, so it is the number of vertices already in the batch, which
    // the shape's indices must be offset by.
    const Room room{&_vertices[_vertexCount], &_indices[_indexCount], batch.vertexCount};
    batch.vertexCount += int(vertices);
    batch.indexCount += int(indices);
    _vertexCount += vertices;
    _indexCount += indices;
    return room;
}

// The white fill is a second shape over the first: a fill of 0.5 on a colour of alpha 0.5 adds
// white at alpha 0.25. When AddSilhouette succeeds, that coat uses the same texture with v raised
// by 1 and stays in the same batch; otherwise it takes the separate silhouette texture.
template <class Paint>
void DrawList::PaintCoats(Texture* texture, Color color, Paint paint) {
    // Written as a negation so that an alpha that is not a number is dropped too.
    if (!(color.a > 0)) return;
    paint(texture, Pack(color, _additive), 0.0f);
    if (_whiteFill > 0) [[unlikely]] {
        const uint32_t white = Pack(Color::White().WithAlpha(Clamp01(_whiteFill) * Clamp01(color.a)), _additive);
        if (texture && texture->AddSilhouette()) return paint(texture, white, 1.0f);
        paint(texture ? &texture->Silhouette() : nullptr, white, 0.0f);
    }
}

void DrawList::AddPixelQuad(Texture* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color color) {
    if (!_clip.Overlaps(BoundsOf(corners))) return;
    // True for mirrored rectangles as well, but not for those turned by a quarter, which keep the
    // clip of their batch.
    const bool upright = corners[0].x == corners[1].x && corners[2].x == corners[3].x && corners[1].y == corners[2].y &&
                         corners[0].y == corners[3].y;
    if (upright && !_outerClips.empty() && _clip != _outerClips.front()) {
        // Cut to the clip here, so that the quad needs no clip and can join the batch of its unclipped neighbours.
        const Rect inside = BoundsOf(corners).Intersection(_clip);
        // This also keeps the divisions below from dividing by zero, as a quad with an area inside
        // the clip has width and height.
        if (!(inside.Width() > 0 && inside.Height() > 0)) return;
        const auto cut = [&](Vec2 corner) { return glm::clamp(corner, inside.min, inside.max); };
        // A quad from x 0 to 100 cut at 25 starts a quarter of the way through its u range.
        const auto u = [&](float x) {
            return Lerp(uv.min.x, uv.max.x, (x - corners[0].x) / (corners[2].x - corners[0].x));
        };
        const auto v = [&](float y) {
            return Lerp(uv.min.y, uv.max.y, (y - corners[0].y) / (corners[1].y - corners[0].y));
        };
        const std::array cutCorners{cut(corners[0]), cut(corners[1]), cut(corners[2]), cut(corners[3])};
        const Rect cutUv{{u(cutCorners[0].x), v(cutCorners[0].y)}, {u(cutCorners[2].x), v(cutCorners[1].y)}};
        // Under the outermost clip the condition above is false, so the call goes one level deep.
        // The cut quad lies within both clips, so nothing more shows, and the inner clip is put
        // back for the next shape.
        const Rect clip = std::exchange(_clip, _outerClips.front());
        AddPixelQuad(texture, cutCorners, cutUv, color);
        _clip = clip;
        return;
    }
    PaintCoats(texture, color, [&](Texture* coat, uint32_t packed, float below) {
        constexpr std::array kQuad{0, 1, 2, 0, 2, 3};
        const Room room = MakeRoom(coat, corners.size(), kQuad.size());
        room.vertices[0] = {corners[0], packed, {uv.min.x, uv.min.y + below}};
        room.vertices[1] = {corners[1], packed, {uv.min.x, uv.max.y + below}};
        room.vertices[2] = {corners[2], packed, {uv.max.x, uv.max.y + below}};
        room.vertices[3] = {corners[3], packed, {uv.max.x, uv.min.y + below}};
        for (size_t i = 0; i < kQuad.size(); ++i) room.indices[i] = room.firstVertex + kQuad[i];
    });
}

void DrawList::AddQuad(Texture* texture, const std::array<Vec2, 4>& corners, const Rect& uv, Color color) {
    std::array<Vec2, 4> pixels = corners;
    for (Vec2& corner : pixels) corner = _toPixels.Point(corner);
    AddPixelQuad(texture, pixels, uv, color);
}

void DrawList::AddRect(Texture* texture, const Rect& rect, const Rect& uv, const Affine& toWorld, Color color) {
    // Corners are sums of shared parts, so without rotation the matching coordinates come out
    // exactly equal, as the upright test in AddPixelQuad requires.
    const Affine map = _toPixels * toWorld;
    const Vec2 left = map.origin + map.x * rect.min.x;
    const Vec2 right = map.origin + map.x * rect.max.x;
    const Vec2 down = map.y * rect.min.y;
    const Vec2 up = map.y * rect.max.y;
    AddPixelQuad(texture, {left + down, left + up, right + up, right + down}, uv, color);
}

void DrawList::AddSprite(const Sprite& sprite, const Affine& toWorld, Color color) {
    AddRect(sprite.GetTexture(), sprite.Bounds(), sprite.Uv(), toWorld, color);
}

void DrawList::AddSlicedSprite(const Sprite& sprite, const Rect& rect, float borderScale, const Affine& toWorld,
                               Color color) {
    const Border& border = sprite.PixelBorder();
    const Vec2 size = sprite.PixelSize();
    const auto x = Cuts(rect.min.x, rect.max.x, border.left * borderScale, border.right * borderScale);
    const auto y = Cuts(rect.min.y, rect.max.y, border.bottom * borderScale, border.top * borderScale);
    // Texture cuts follow the picture's own pixels, whatever the border scale. With 10 pixel
    // borders on a 30 pixel wide sprite, u is cut at 1/3 and 2/3; over a rectangle from 0 to 100
    // at scale 0.5, x is cut at 5 and 95.
    const auto u = Cuts(0, 1, border.left / size.x, border.right / size.x);
    const auto v = Cuts(0, 1, border.bottom / size.y, border.top / size.y);
    for (size_t row = 0; row + 1 < y.size(); ++row) {
        for (size_t column = 0; column + 1 < x.size(); ++column) {
            const Rect cell{{x[column], y[row]}, {x[column + 1], y[row + 1]}};
            // Without borders only the middle cell is left, and the sprite is drawn as one quad.
            if (cell.Width() <= 0 || cell.Height() <= 0) continue;
            const Rect uv{sprite.UvAt({u[column], v[row]}), sprite.UvAt({u[column + 1], v[row + 1]})};
            AddRect(sprite.GetTexture(), cell, uv, toWorld, color);
        }
    }
}

void DrawList::AddTriangles(Texture* texture, std::span<const MeshPoint> points, std::span<const int> indices,
                            const Affine& toWorld, Color color) {
    if (points.empty() || indices.empty()) return;
    const Affine map = _toPixels * toWorld;
    // Each index must lie within the points. The whole mesh is one shape to JoinBatches, which
    // compares its overall bounds.
    PaintCoats(texture, color, [&](Texture* coat, uint32_t packed, float below) {
        Room room = MakeRoom(coat, points.size(), indices.size());
        for (const MeshPoint& point : points)
            *room.vertices++ = {map.Point(point.position), packed, point.uv + Vec2(0, below)};
        for (const int index : indices) *room.indices++ = room.firstVertex + index;
    });
}

void DrawList::AddLine(Vec2 from, Vec2 to, float width, Color color) {
    // Square caps close the gaps where the lines of a path meet.
    const Vec2 along = Normalized(to - from) * (width / 2);
    const Vec2 across(-along.y, along.x);
    AddQuad(nullptr, {from - along - across, from - along + across, to + along + across, to + along - across}, {},
            color);
}

}  // namespace engine
