#include "engine/widgets/layout.h"

#include "engine/widgets/widget_system.h"

namespace engine {
namespace {

template <class T>
T* EnabledComponent(const Object* object) {
    T* component = object ? object->GetComponent<T>() : nullptr;
    return component && component->IsEnabled() ? component : nullptr;
}

void FitUpwards(const Object& object, Axis axis) {
    for (const Handle<Object>& child : object.Children()) {
        if (child->IsActiveSelf()) FitUpwards(*child, axis);
    }
    if (auto* fitter = EnabledComponent<ContentSizeFitter>(&object)) fitter->Fit(axis);
}

void ArrangeDownwards(const Object& object, Axis axis) {
    if (auto* group = EnabledComponent<LayoutGroup>(&object)) group->Arrange(axis);
    for (const Handle<Object>& child : object.Children()) {
        if (child->IsActiveSelf()) ArrangeDownwards(*child, axis);
    }
}

/// 0 at the left or the top, 1 at the right or the bottom.
float AlignmentAlong(TextAnchor anchor, Axis axis) {
    constexpr int kPerRow = 3;
    const int cell = static_cast<int>(anchor);
    return 0.5f * (axis == Axis::Horizontal ? cell % kPerRow : cell / kPerRow);
}

}  // namespace

void Layout::MarkDirty(const Object* object) {
    if (!object || !object->IsActive()) return;
    while (EnabledComponent<LayoutGroup>(object->Parent())) object = object->Parent();
    LayoutWidget* root = EnabledComponent<LayoutGroup>(object);
    if (!root) root = EnabledComponent<ContentSizeFitter>(object);
    if (root) Service<WidgetSystem>().QueueLayout(root->GetObject());
}

void Layout::Rebuild(Object* object) {
    if (!object) return;
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        FitUpwards(*object, axis);
        ArrangeDownwards(*object, axis);
    }
}

void Layout::Flush() { Service<WidgetSystem>().FlushLayout(); }

LayoutSize Layout::Measure(const Object* object, Axis axis) {
    LayoutSize size;
    for (const Handle<LayoutSource>& source : object->GetComponents<LayoutSource>()) {
        if (!source.As<Component>()->IsEnabled()) continue;
        const LayoutSize own = source->Measure(axis);
        size = {std::max(size.min, own.min), std::max(size.preferred, own.preferred),
                std::max(size.flexible, own.flexible)};
    }
    if (const auto* element = EnabledComponent<LayoutElement>(object)) element->Override(size, axis);
    size.preferred = std::max(size.preferred, size.min);
    return size;
}

void LayoutElement::Describe(Fields& fields) {
    fields("ignoreLayout", ignoreLayout);
    fields("minWidth", minWidth);
    fields("minHeight", minHeight);
    fields("preferredWidth", preferredWidth);
    fields("preferredHeight", preferredHeight);
    fields("flexibleWidth", flexibleWidth);
    fields("flexibleHeight", flexibleHeight);
}

void LayoutElement::Override(LayoutSize& size, Axis axis) const {
    const LayoutSize own = axis == Axis::Horizontal ? LayoutSize{minWidth, preferredWidth, flexibleWidth}
                                                    : LayoutSize{minHeight, preferredHeight, flexibleHeight};
    for (const auto figure : {&LayoutSize::min, &LayoutSize::preferred, &LayoutSize::flexible}) {
        if (own.*figure >= 0) size.*figure = own.*figure;
    }
}

void ContentSizeFitter::Describe(Fields& fields) {
    fields("horizontalFit", horizontalFit);
    fields("verticalFit", verticalFit);
}

void ContentSizeFitter::Fit(Axis axis) {
    const FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    const LayoutSize size = Layout::Measure(GetObject(), axis);
    GetRectTransform()->SetSize(axis, mode == FitMode::MinSize ? size.min : size.preferred);
}

void ContentSizeFitter::Fit() {
    Fit(Axis::Horizontal);
    Fit(Axis::Vertical);
}

void ScaleToFit::Describe(Fields& fields) { fields("margin", margin); }

void ScaleToFit::LateUpdate() {
    const Vec2 room = RectTransform::Of(GetObject()->Parent())->Size() - 2 * margin;
    const Vec2 ratio = room / glm::max(GetRect().Size(), 1.f);
    const Vec2 scale(Clamp01(std::min(ratio.x, ratio.y)));
    if (GetObject()->LocalScale() != scale) GetObject()->SetLocalScale(scale);
}

void LayoutGroup::Describe(Fields& fields) {
    fields("padding", padding);
    fields("childAlignment", childAlignment);
}

std::vector<Handle<RectTransform>> LayoutGroup::Members() const {
    std::vector<Handle<RectTransform>> members;
    for (const Object* child : GetObject()->ChildrenView()) {
        const auto* element = EnabledComponent<LayoutElement>(child);
        if (!child->IsActiveSelf() || (element && element->ignoreLayout)) continue;
        if (const auto rect = child->GetComponent<RectTransform>()) members.push_back(rect);
    }
    return members;
}

float LayoutGroup::AlignedStart(Axis axis, float size) const {
    const float edge = axis == Axis::Horizontal ? padding.left : padding.top;
    return edge + (InnerSize(axis) - size) * AlignmentAlong(childAlignment, axis);
}

void LayoutGroup::Put(RectTransform& child, Axis axis, float start, float size) {
    const Vec2 topLeft(0, 1);
    Vec2 sizes = child.AnchorMin() == child.AnchorMax() ? child.SizeDelta() : child.Size();
    sizes[Index(axis)] = size;
    Vec2 position = child.AnchoredPosition();
    const float pivot = child.Pivot()[Index(axis)];
    position[Index(axis)] = axis == Axis::Horizontal ? start + size * pivot : -start - size * (1 - pivot);

    child.SetAnchors(topLeft, topLeft);
    child.SetSizeDelta(sizes);
    child.SetAnchoredPosition(position);
}

void LineLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("spacing", spacing);
    fields("controlWidth", controlWidth);
    fields("controlHeight", controlHeight);
    fields("expandWidth", expandWidth);
    fields("expandHeight", expandHeight);
}

LayoutSize LineLayoutGroup::MeasureMember(const RectTransform& member, Axis axis) const {
    const float own = (member.AnchorMin() == member.AnchorMax() ? member.SizeDelta() : member.Size())[Index(axis)];
    LayoutSize size = Controls(axis) ? Layout::Measure(member.GetObject(), axis) : LayoutSize{own, own, 0};
    if (axis == Axis::Horizontal ? expandWidth : expandHeight) size.flexible = std::max(size.flexible, 1.f);
    return size;
}

LayoutSize LineLayoutGroup::Measure(Axis axis) {
    const auto members = Members();
    const bool isAlong = axis == _direction;
    const auto combine = [isAlong](float total, float one) { return isAlong ? total + one : std::max(total, one); };
    LayoutSize total;
    for (const auto& member : members) {
        const LayoutSize size = MeasureMember(*member, axis);
        total = {combine(total.min, size.min), combine(total.preferred, size.preferred),
                 combine(total.flexible, size.flexible)};
    }
    const float gaps = padding.Total()[Index(axis)] + (isAlong ? spacing * std::max(Count(members) - 1, 0) : 0);
    return {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LineLayoutGroup::Arrange(Axis axis) { axis == _direction ? ArrangeAlong(axis) : ArrangeAcross(axis); }

void LineLayoutGroup::ArrangeAlong(Axis axis) {
    const LayoutSize total = Measure(axis);
    const float room = GetRect().Size()[Index(axis)];
    const float towardsPreferred = InverseLerp(total.min, total.preferred, room);
    const float share = total.flexible > 0 ? std::max(room - total.preferred, 0.f) / total.flexible : 0;
    const float used = Lerp(total.min, total.preferred, towardsPreferred) + share * total.flexible;

    float start = AlignedStart(axis, used - padding.Total()[Index(axis)]);
    for (const auto& member : Members()) {
        const LayoutSize size = MeasureMember(*member, axis);
        const float cell = Lerp(size.min, size.preferred, towardsPreferred) + share * size.flexible;
        const float given = Controls(axis) ? cell : size.preferred;
        Put(*member, axis, start + (cell - given) * AlignmentAlong(childAlignment, axis), given);
        start += cell + spacing;
    }
}

void LineLayoutGroup::ArrangeAcross(Axis axis) {
    for (const auto& member : Members()) {
        const LayoutSize size = MeasureMember(*member, axis);
        const float most = size.flexible > 0 && Controls(axis) ? InnerSize(axis) : size.preferred;
        const float given = Clamp(InnerSize(axis), size.min, std::max(most, size.min));
        Put(*member, axis, AlignedStart(axis, given), given);
    }
}

void GridLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("cellSize", cellSize);
    fields("spacing", spacing);
    fields("constraint", constraint);
    fields("constraintCount", constraintCount);
}

int GridLayoutGroup::Columns(int members) const {
    constexpr float kSlack = 0.001f;
    int columns = constraintCount;
    if (constraint == Constraint::FixedRowCount) {
        columns = CeilToInt(static_cast<float>(members) / std::max(constraintCount, 1));
    } else if (constraint == Constraint::Flexible) {
        columns = FloorToInt((InnerSize(Axis::Horizontal) + spacing.x + kSlack) / (cellSize.x + spacing.x));
    }
    return Clamp(columns, 1, std::max(members, 1));
}

float GridLayoutGroup::Extent(Axis axis, int members) const {
    if (members == 0) return 0;
    const int columns = Columns(members);
    const int cells = axis == Axis::Horizontal ? columns : (members + columns - 1) / columns;
    return cells * (cellSize + spacing)[Index(axis)] - spacing[Index(axis)];
}

LayoutSize GridLayoutGroup::Measure(Axis axis) {
    const float size = Extent(axis, Count(Members())) + padding.Total()[Index(axis)];
    const bool canReflow = axis == Axis::Horizontal && constraint == Constraint::Flexible;
    return {canReflow ? std::min(size, cellSize.x + padding.Total().x) : size, size, 0};
}

void GridLayoutGroup::Arrange(Axis axis) {
    const auto members = Members();
    const int columns = Columns(Count(members));
    const float start = AlignedStart(axis, Extent(axis, Count(members)));
    for (int i = 0; i < Count(members); ++i) {
        const int cell = axis == Axis::Horizontal ? i % columns : i / columns;
        Put(*members[i], axis, start + cell * (cellSize + spacing)[Index(axis)], cellSize[Index(axis)]);
    }
}

}  // namespace engine
