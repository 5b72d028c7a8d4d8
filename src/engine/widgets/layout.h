#pragma once

#include "engine/engine.h"
#include "engine/render/text_label.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

/// What an object asks for along one axis. `flexible` is its share of the space that is left over.
struct LayoutSize {
    float min = 0, preferred = 0, flexible = 0;
};

/// For components that know how large their object wants to be. Heights are asked for after widths are settled.
class LayoutSource {
public:
    virtual LayoutSize Measure(Axis axis) = 0;

protected:
    ~LayoutSource() = default;
};

/// Layout happens once per frame, before drawing, and only where something was marked.
namespace Layout {
/// Widgets call it themselves when their contents change; call it after changing a layout component's public fields.
void MarkDirty(const Object* object);
/// Lays out the object and all that is below it, now.
void Rebuild(Object* object);
/// Does all that was marked, now.
void Flush();
LayoutSize Measure(const Object* object, Axis axis);
}  // namespace Layout

/// The base of the components that take part in layout: any change to one marks its object.
class LayoutWidget : public Widget {
public:
    void OnFieldsChanged() override { Layout::MarkDirty(GetObject()); }

protected:
    void OnEnable() override { Layout::MarkDirty(GetObject()); }
    void OnDisable() override { Layout::MarkDirty(GetObject()); }
};

/// Overrides what its object asks for; a negative value leaves that figure alone.
class LayoutElement : public LayoutWidget {
public:
    /// The parent's group leaves this object where it is.
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void Describe(Fields& fields) override;
    void Override(LayoutSize& size, Axis axis) const;
};

/// Gives its rectangle the size that its own text, image or group asks for.
class ContentSizeFitter : public LayoutWidget {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Describe(Fields& fields) override;
    void Fit(Axis axis);
    /// Both axes, now.
    void Fit();
};

/// Scales its object down, when it must, until it fits into its parent's rectangle.
class ScaleToFit : public Widget {
public:
    float margin = 0;

    void Describe(Fields& fields) override;

private:
    void LateUpdate() override;
};

/// Arranges its active children.
class LayoutGroup : public LayoutWidget, public LayoutSource {
public:
    Insets padding;
    TextAnchor childAlignment = TextAnchor::MiddleCenter;

    void Describe(Fields& fields) override;
    virtual void Arrange(Axis axis) = 0;

protected:
    std::vector<Handle<RectTransform>> Members() const;
    /// The room inside the padding.
    float InnerSize(Axis axis) const { return GetRect().Size()[Index(axis)] - padding.Total()[Index(axis)]; }
    /// Where, from the left or the top, something of that size starts by the alignment.
    float AlignedStart(Axis axis, float size) const;
    static void Put(RectTransform& child, Axis axis, float start, float size);

private:
    void OnChildrenChanged() override { Layout::MarkDirty(GetObject()); }
};

/// Puts its children in one line. They keep their sizes, except along an axis that the group controls.
class LineLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlWidth = false, controlHeight = false;
    /// Every child takes a share of the space that is left over.
    bool expandWidth = false, expandHeight = false;

    void Describe(Fields& fields) override;
    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LineLayoutGroup(Axis direction) : _direction(direction) {}

private:
    bool Controls(Axis axis) const { return axis == Axis::Horizontal ? controlWidth : controlHeight; }
    LayoutSize MeasureMember(const RectTransform& member, Axis axis) const;
    void ArrangeAlong(Axis axis);
    void ArrangeAcross(Axis axis);

    Axis _direction;
};

class HorizontalLayoutGroup : public LineLayoutGroup {
public:
    HorizontalLayoutGroup() : LineLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public LineLayoutGroup {
public:
    VerticalLayoutGroup() : LineLayoutGroup(Axis::Vertical) {}
};

/// Puts its children in equal cells, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Describe(Fields& fields) override;
    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    int Columns(int members) const;
    float Extent(Axis axis, int members) const;
};

}  // namespace engine
