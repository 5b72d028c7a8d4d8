/*
 * Turns anchors, pivot, position, size and margins into an object's local position and a rectangle
 * around its pivot, and passes changes on down the tree. Setters fold the current state into plain
 * fields with Normalise, change what they are asked to and end in Place. Place works from the
 * parent's rectangle and goes on to the children if its own rectangle changed. The object's local
 * position is an input as well: where it differs from _placedAt, the object was moved directly,
 * and the fields are adapted to it before they are used again.
 */
#include "engine/widgets/rect_transform.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/widget_system.h"

namespace engine {
namespace {

struct AnchorPreset {
    std::string_view name;
    Vec2 min, max;
};

const AnchorPreset kAnchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},       {"stretch", {0, 0}, {1, 1}},
    {"stretch-x", {0, 0.5f}, {1, 0.5f}},    {"stretch-y", {0.5f, 0}, {0.5f, 1}},
    {"stretch-top", {0, 1}, {1, 1}},        {"stretch-bottom", {0, 0}, {1, 0}},
    {"stretch-left", {0, 0}, {0, 1}},       {"stretch-right", {1, 0}, {1, 1}},
};

/// Two numbers stand for four by repeating them.
std::array<float, 4> ReadTwoOrFour(const Json& json) {
    const std::vector<Json>& items = json.Items();
    // An empty list must not reach the loop, where the modulo would divide by zero. [0, 1] becomes
    // 0, 1, 0, 1: as insets 0 left and right with 1 top and bottom, as anchors the single point
    // (0, 1).
    if (items.size() != 2 && items.size() != 4) json.Fail("expected two or four numbers");
    std::array<float, 4> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = items[i % items.size()].AsFloat();
    return numbers;
}

}  // namespace

void ReadValue(const Json& json, Insets& insets) {
    if (json.IsNumber()) {
        const float all = json.AsFloat();
        insets = {all, all, all, all};
        return;
    }
    const auto [left, top, right, bottom] = ReadTwoOrFour(json);
    insets = {left, top, right, bottom};
}

void ReadValue(const Json& json, Anchors& anchors) {
    if (json.IsString()) {
        const auto preset = std::ranges::find(kAnchorPresets, json.AsString(), &AnchorPreset::name);
        // The next line dereferences preset, so this relies on Fail not returning.
        if (preset == std::end(kAnchorPresets)) json.Fail("there is no anchor \"" + json.AsString() + "\"");
        anchors = {preset->min, preset->max};
        return;
    }
    const auto [minX, minY, maxX, maxY] = ReadTwoOrFour(json);
    anchors = {{minX, minY}, {maxX, maxY}};
}

Handle<RectTransform> RectTransform::Of(Object* object) {
    if (!object) ThrowMissingReference();
    const Handle<RectTransform> existing = object->GetComponent<RectTransform>();
    return existing ? existing : object->AddComponent<RectTransform>();
}

void RectTransform::Describe(Fields& fields) {
    fields("anchor", _anchors);
    fields("pivot", _pivot);
    fields("position", _position);
    fields("size", _size);
    fields("margins", _margins);
    // Not for content: a copy needs it to tell whether it has been moved since.
    fields("placedAt", _placedAt);
}

void RectTransform::OnFieldsChanged() { Place(); }

void RectTransform::OnCreate() { Place(); }

void RectTransform::OnParentChanged() { Place(); }

void RectTransform::OnChildrenChanged() {
    Service<WidgetSystem>().NoteStructureChanged();
    ForEachChild(&RectTransform::Place);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Has to run before the anchors change, because a default pivot and the effect of the margins
    // follow from the old ones. A top-left rectangle without a pivot of its own keeps (0, 1) when
    // it is then stretched, instead of slipping to (0.5, 0.5).
    Normalise();
    _anchors = {min, max};
    Place();
}

Vec2 RectTransform::Pivot() const { return _pivot.value_or((_anchors.min + _anchors.max) * 0.5f); }

void RectTransform::SetPivot(Vec2 pivot) {
    Normalise();
    _pivot = pivot;
    Place();
}

Vec2 RectTransform::AnchoredPosition() const {
    if (WasMovedDirectly()) return Vec2(GetObject()->LocalPosition()) - AnchorPointWithin(ParentRect());
    // Margins of 10 left and 30 right shift a pivot of 0.5 by 10 - 40 * 0.5 = -10. A pivot of 1 is
    // shifted by -30, which is just the right margin.
    return _position + Vec2(_margins.left, _margins.bottom) - _margins.Total() * Pivot();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Normalise();
    _position = position;
    Place();
}

Vec2 RectTransform::SizeDelta() const {
    // Each component is 1 where the anchors differ and 0 where they coincide, so margins shrink
    // the rectangle along a stretched axis and merely shift it along the other.
    const Vec2 stretched(_anchors.min.x != _anchors.max.x, _anchors.min.y != _anchors.max.y);
    return _size - _margins.Total() * stretched;
}

void RectTransform::SetSizeDelta(Vec2 size) {
    Normalise();
    _size = size;
    Place();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    Normalise();
    _size = max - min;
    // The inverse of OffsetMin: offsets of 10 and 50 with a pivot of 0.5 give a size of 40 and a
    // position of 30.
    _position = min + _size * Pivot();
    Place();
}

// With stretched anchors in a parent 200 wide, a wanted width of 160 becomes a delta of -40. Where
// the anchors coincide, the delta is the size itself.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - ParentRect().Size() * (_anchors.max - _anchors.min)); }

void RectTransform::SetSize(Axis axis, float size) {
    Vec2 delta = SizeDelta();
    delta[Index(axis)] = size - (ParentRect().Size() * (_anchors.max - _anchors.min))[Index(axis)];
    SetSizeDelta(delta);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    const auto corner = [this](float x, float y) { return GetObject()->TransformPoint({x, y, 0}); };
    return {corner(rect.min.x, rect.min.y), corner(rect.min.x, rect.max.y), corner(rect.max.x, rect.max.y),
            corner(rect.max.x, rect.min.y)};
}

Rect RectTransform::ScreenBounds() const {
    const Rect world = WorldBounds();
    const Handle<Canvas> canvas = Canvas::RootOf(GetObject());
    return canvas ? Rect{canvas->WorldToScreen(world.min), canvas->WorldToScreen(world.max)} : world;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const Handle<Canvas> canvas = Canvas::RootOf(GetObject());
    return GetObject()->LocalToWorld().Inverse().Point(canvas ? canvas->ScreenToWorld(screenPoint) : screenPoint);
}

void RectTransform::ClearChanged() {
    _resized = false;
    _seenVersion = GetObject()->TransformVersion();
}

Rect RectTransform::ParentRect() const {
    const Handle<Object> parent = GetObject()->Parent();
    const Handle<RectTransform> rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->GetRect() : Rect{};
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    const Vec2 size = parent.Size() * (_anchors.max - _anchors.min) + SizeDelta();
    // The pivot is the origin: a size of 100 with a pivot of 0.25 runs from -25 to 75.
    return {-size * Pivot(), size * (1.f - Pivot())};
}

Vec2 RectTransform::AnchorPointWithin(const Rect& parent) const {
    return parent.min + parent.Size() * (_anchors.min + (_anchors.max - _anchors.min) * Pivot());
}

void RectTransform::Normalise() {
    // The position goes first, since AnchoredPosition still needs the margins, the default pivot
    // and the old _placedAt. Clearing or updating those sooner would lose the inset or the direct
    // move.
    _position = AnchoredPosition();
    _size = SizeDelta();
    _pivot = Pivot();
    _margins = {};
    _placedAt = GetObject()->LocalPosition();
}

void RectTransform::AbsorbDirectMove() {
    if (WasMovedDirectly()) Normalise();
}

void RectTransform::Place() {
    AbsorbDirectMove();
    const Rect parent = ParentRect();
    _placedAt = AnchorPointWithin(parent) + AnchoredPosition();
    // _placedAt already holds the new target here, so the same test now tells whether the object
    // still has to go there.
    if (WasMovedDirectly()) GetObject()->SetLocalPositionXY(_placedAt);

    const Rect rect = RectWithin(parent);
    // An unchanged rectangle ends the descent, and the children are not placed again. The first
    // pass goes on whatever the result, as _settled is still false.
    if (_settled && rect == _rect) return;
    // A child's direct move was made relative to the rectangle as it is until now.
    ForEachChild(&RectTransform::AbsorbDirectMove);
    _rect = rect;
    _settled = _resized = true;
    ForEachChild(&RectTransform::Place);

    // An inactive object gets its rectangle and its children updated, but no layout mark and no
    // calls to listeners. Otherwise the listeners run last, when the children are already placed.
    if (!GetObject()->IsActive()) return;
    Layout::MarkDirty(GetObject());
    for (const Handle<RectListener>& listener : GetComponents<RectListener>()) {
        Guarded(this, "OnRectChanged", [&] { listener->OnRectChanged(); });
    }
}

void RectTransform::ForEachChild(void (RectTransform::*method)()) {
    for (const Handle<Object>& child : GetObject()->Children()) {
        // Children without a RectTransform are passed over, together with whatever lies below
        // them.
        if (RectTransform* rect = child->GetComponent<RectTransform>()) (rect->*method)();
    }
}

}  // namespace engine
