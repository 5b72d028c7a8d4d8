#pragma once

#include "engine/engine.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

/// The index of an axis in a Vec2.
constexpr int Index(Axis axis) { return static_cast<int>(axis); }

/// Distances inwards from a rectangle's sides. Content writes one number, [x, y] or [left, top, right, bottom].
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};
void ReadValue(const Json& json, Insets& insets);

/// The two points of the parent's rectangle, as parts of its size, that a rectangle's corners follow. Content writes
/// [minX, minY, maxX, maxY], [x, y] or a name such as "top-left", "stretch" or "stretch-bottom".
struct Anchors {
    Vec2 min{0.5f, 0.5f}, max{0.5f, 0.5f};
};
void ReadValue(const Json& json, Anchors& anchors);

/// For components that follow the rectangle of their own object.
class RectListener {
public:
    virtual void OnRectChanged() = 0;

protected:
    ~RectListener() = default;
};

/// Gives its object a rectangle that is anchored in its parent's, with the object's position at the pivot. Moving the
/// object itself is fine too: the anchored position follows.
class RectTransform final : public Component {
public:
    /// The object's own, which is added if it has none.
    static Handle<RectTransform> Of(Object* object);

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

    // Anchors and pivot. Setting one keeps the anchored position and the size delta.
    Vec2 AnchorMin() const { return _anchors.min; }
    Vec2 AnchorMax() const { return _anchors.max; }
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, _anchors.max); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(_anchors.min, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const;
    void SetPivot(Vec2 pivot);

    // Relative to the anchors
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the space between the anchors.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 size);
    Vec2 OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
    Vec2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);

    // The rectangle that results
    /// In the object's own space.
    Rect GetRect() const { return _settled ? _rect : RectWithin(ParentRect()); }
    Vec2 Size() const { return GetRect().Size(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// These keep the anchors.
    void SetSize(Vec2 size);
    void SetSize(Axis axis, float size);
    /// Lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> WorldCorners() const;
    Rect WorldBounds() const { return GetObject()->LocalToWorld().Bounds(GetRect()); }

    // On the screen, as seen by the camera of its canvas
    Rect ScreenBounds() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const { return GetRect().Contains(ScreenToLocal(screenPoint)); }

    /// Whether it was moved or resized since the last ClearChanged.
    bool HasChanged() const { return _resized || _seenVersion != GetObject()->TransformVersion(); }
    void ClearChanged();

private:
    void OnCreate() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

    Rect ParentRect() const;
    Rect RectWithin(const Rect& parent) const;
    Vec2 AnchorPointWithin(const Rect& parent) const;
    bool WasMovedDirectly() const { return Vec2(GetObject()->LocalPosition()) != _placedAt; }
    /// Folds the margins, the default pivot and any direct move into the plain fields, ready for one to change.
    void Normalise();
    void AbsorbDirectMove();
    void Place();
    void ForEachChild(void (RectTransform::*method)());

    Anchors _anchors;
    /// Without one, the pivot lies where the anchors are.
    std::optional<Vec2> _pivot;
    Vec2 _position{0, 0};
    Vec2 _size{0, 0};
    Insets _margins;
    /// The local position that this last gave its object.
    Vec2 _placedAt{0, 0};

    Rect _rect;
    bool _settled = false;
    bool _resized = true;
    uint32_t _seenVersion = 0;
};

/// The base of components that work with their object's rectangle.
class Widget : public Component {
public:
    const Handle<RectTransform>& GetRectTransform() const {
        if (!_rectTransform) _rectTransform = RectTransform::Of(GetObject());
        return _rectTransform;
    }
    Rect GetRect() const { return GetRectTransform()->GetRect(); }

private:
    mutable Handle<RectTransform> _rectTransform;
};

}  // namespace engine
